// The kit's files: text-mode records with their line-end translation, and the byte reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Files.h"
#include "support/TestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Checks two ways of reading files: text files, where a stored CR LF pair stands for one line
// feed, and byte files, which hand out each stored byte untouched. The table of record and stored
// forms drives both directions, so saving and reading are held to the same translation. Files are
// opened first, read through the returned pointer or handle, and closed by the caller.
struct TranslationCase {
  const char* name;
  Bytes record;  // what the game writes and reads
  Bytes stored;  // what the file holds
};

// Only a line feed is translated. In the third case the record 0D 0A is stored as 0D 0D 0A, and
// reading must drop just one of the two carriage returns.
const TranslationCase kTranslations[] = {
    {"line feed gains a carriage return", {0x41, 0x0A, 0x42}, {0x41, 0x0D, 0x0A, 0x42}},
    {"lone carriage return is data", {0x0D, 0x00, 0x0D}, {0x0D, 0x00, 0x0D}},
    {"carriage return before a line feed", {0x0D, 0x0A}, {0x0D, 0x0D, 0x0A}},
    {"end-of-file byte is data", {0x1A, 0x00, 0x1A}, {0x1A, 0x00, 0x1A}},
    {"line feed last", {0x0A}, {0x0D, 0x0A}},
    {"nothing", {}, {}},
};

TEST(TextFiles, SavingStoresEachLineFeedAsCarriageReturnLineFeed) {
  TempDir folder;
  for (const TranslationCase& c : kTranslations) {
    const std::string path = folder / "record.dat";
    // The empty record must succeed as well, although data() of an empty vector may be null.
    ASSERT_TRUE(SaveTextRecord(path.c_str(), c.record.data(), c.record.size())) << c.name;
    EXPECT_EQ(ReadBytes(path), c.stored) << c.name;
  }
}

TEST(TextFiles, ReadingGivesTheRecordBack) {
  TempDir folder;
  for (const TranslationCase& c : kTranslations) {
    const std::string path = folder / "record.dat";
    WriteBytes(path, c.stored);
    TextFile* file = OpenTextFile(path.c_str());
    ASSERT_NE(file, nullptr) << c.name;
    // Four bytes of spare room let a missing translation show in the count: 41 0D 0A 42 must read
    // as 3 bytes, not 4.
    Bytes read(c.record.size() + 4, 0xEE);
    EXPECT_EQ(ReadTextBlock(file, read.data(), read.size()), c.record.size()) << c.name;
    read.resize(c.record.size());
    EXPECT_EQ(read, c.record) << c.name;
    CloseTextFile(file);
  }
}

TEST(TextFiles, PairSplitBetweenTwoReadsIsStillOneLineFeed) {
  TempDir folder;
  const std::string path = folder / "record.dat";
  WriteBytes(path, {0x41, 0x0D, 0x0A, 0x42});
  TextFile* file = OpenTextFile(path.c_str());
  ASSERT_NE(file, nullptr);
  unsigned char first[2] = {}, second[4] = {};
  // The size counts translated bytes: two bytes out use up three stored ones, 41 and the pair 0D
  // 0A. The next read must therefore start at 42 and not deliver the line feed again.
  EXPECT_EQ(ReadTextBlock(file, first, 2), 2u);
  EXPECT_EQ(ReadTextBlock(file, second, 4), 1u);
  CloseTextFile(file);
  EXPECT_EQ(Bytes(first, first + 2), (Bytes{0x41, 0x0A}));
  EXPECT_EQ(second[0], 0x42);
}

TEST(TextFiles, MissingFileOrAFolderCannotBeRead) {
  TempDir folder;
  EXPECT_EQ(OpenTextFile((folder / "none.dat").c_str()), nullptr);
  EXPECT_FALSE(FileExists(folder / "none.dat"));
  // On Linux fopen can open a folder for reading, so a successful open alone does not prove there
  // is a file.
  std::filesystem::create_directory(folder / "edit1.dat");
  EXPECT_EQ(OpenTextFile((folder / "edit1.dat").c_str()), nullptr);
}

TEST(ByteFiles, ReadsEveryByteThenFFAtTheEnd) {
  TempDir folder;
  const std::string path = folder / "kaiwa.csv";
  WriteBytes(path, {0x00, 0x41, 0x0D, 0x0A, 0x1A});
  const int handle = OpenByteFile(path.c_str());
  ASSERT_GT(handle, 0);
  // CR LF arrives as two bytes and 1A does not end the file. Reading past the end keeps giving FF.
  for (int expected : {0x00, 0x41, 0x0D, 0x0A, 0x1A, 0xFF, 0xFF}) EXPECT_EQ(ReadByteFrom(handle), expected);
  CloseByteFile(handle);
}

TEST(ByteFiles, HandlesAreSmallIndependentAndReused) {
  TempDir folder;
  WriteBytes(folder / "a", {1, 2});
  WriteBytes(folder / "b", {3, 4});
  // 0 means the open failed, which is why valid handles are checked to be above 0.
  EXPECT_EQ(OpenByteFile((folder / "none").c_str()), 0);
  const int a = OpenByteFile((folder / "a").c_str());
  const int b = OpenByteFile((folder / "b").c_str());
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(ReadByteFrom(a), 1);
  EXPECT_EQ(ReadByteFrom(b), 3);
  // Continues after the 1 read earlier, although b was read in between: each handle keeps its own
  // position.
  EXPECT_EQ(ReadByteFrom(a), 2);
  CloseByteFile(a);
  EXPECT_EQ(ReadByteFrom(a), 0xFF) << "a closed handle reads as the end";
  // The number freed by closing a is handed out again while b is still open.
  EXPECT_EQ(OpenByteFile((folder / "a").c_str()), a);
  CloseByteFile(a);
  CloseByteFile(b);
  EXPECT_EQ(ReadByteFrom(0), 0xFF);
  EXPECT_EQ(ReadByteFrom(-1), 0xFF);
}

}  // namespace
