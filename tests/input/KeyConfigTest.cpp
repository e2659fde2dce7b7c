// The key-configuration file: defaults, exact bytes, the line-end translation and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "input/KeyConfig.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

std::vector<unsigned char> LittleEndian(const std::vector<int>& values) {
  std::vector<unsigned char> bytes;
  for (int v : values) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
  }
  return bytes;
}

const std::vector<int> kDefaultFields = {
    1,   3,   2,   0,   4,  5,  11, 13, 6,  // 1P pad
    203, 200, 205, 208, 46, 45, 2,  3,  4,  // 1P keyboard
    1,   3,   2,   0,   4,  5,  11, 13, 6,  // 2P pad
    33,  20,  35,  34,  47, 48, 5,  6,  7,  // 2P keyboard
};

class KeyConfigFile : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::filesystem::create_directory(dir_ / "save");
  }
  std::string Path() const { return dir_ / "save/keyconfig.dat"; }
  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
};

TEST_F(KeyConfigFile, MissingFileIsCreatedWithTheDefaults) {
  LoadKeyConfig();
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(kDefaultFields));
  EXPECT_EQ(game.keyConfigs[1].button1, 46);
  EXPECT_EQ(game.keyConfigs[3].left, 33);
}

TEST_F(KeyConfigFile, ExistingFileIsReadAsItIs) {
  std::vector<int> fields = kDefaultFields;
  fields[9 + 4] = 44;  // 1P keyboard button1 = Z
  WriteBytes(Path(), LittleEndian(fields));
  LoadKeyConfig();
  EXPECT_EQ(game.keyConfigs[1].button1, 44);
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(fields)) << "reading must not rewrite the file";
}

struct SpecialByteCase {
  const char* name;
  int keyCode;
  size_t fileSize;
};

void PrintTo(const SpecialByteCase& c, std::ostream* out) { *out << c.name; }

class KeyConfigSpecialBytes : public KeyConfigFile, public testing::WithParamInterface<SpecialByteCase> {};

// 0x0A is stored as 0x0D 0x0A; 0x1A and 0x0D are ordinary bytes.
TEST_P(KeyConfigSpecialBytes, SaveAndLoadRoundTrip) {
  SetDefaultKeyConfig();
  game.keyConfigs[1].button5 = GetParam().keyCode;
  SaveKeyConfig();
  const std::vector<unsigned char> bytes = ReadBytes(Path());
  EXPECT_EQ(bytes.size(), GetParam().fileSize);
  const KeyConfig saved[4] = {game.keyConfigs[0], game.keyConfigs[1], game.keyConfigs[2], game.keyConfigs[3]};
  std::memset(game.keyConfigs, 0, sizeof game.keyConfigs);
  LoadKeyConfig();
  EXPECT_EQ(std::memcmp(saved, game.keyConfigs, sizeof saved), 0);
}

INSTANTIATE_TEST_SUITE_P(KeyConfig, KeyConfigSpecialBytes,
                         testing::Values(SpecialByteCase{"LineFeed", 10, 145}, SpecialByteCase{"CtrlZ", 26, 144},
                                         SpecialByteCase{"CarriageReturn", 13, 144}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyConfigFile, LineFeedIsPrecededByCarriageReturnOnDisk) {
  SetDefaultKeyConfig();
  game.keyConfigs[0].left = 10;
  SaveKeyConfig();
  const std::vector<unsigned char> bytes = ReadBytes(Path());
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0x0D);
  EXPECT_EQ(bytes[1], 0x0A);
  EXPECT_EQ(bytes[2], 0x00);
}

struct DamagedCase {
  const char* name;
  std::vector<unsigned char> bytes;
};

std::vector<unsigned char> WithField(int index, int value) {
  std::vector<int> fields = kDefaultFields;
  fields[index] = value;
  return LittleEndian(fields);
}

std::vector<unsigned char> Plus(std::vector<unsigned char> bytes, unsigned char extra) {
  bytes.push_back(extra);
  return bytes;
}

// Each of these would leave inputs that no key or button can reach; the defaults take their place,
// in memory and on disk, and Log.txt says why.
TEST_F(KeyConfigFile, DamagedFileIsReplacedByTheDefaults) {
  const std::vector<unsigned char> defaults = LittleEndian(kDefaultFields);
  const DamagedCase cases[] = {
      {"empty", {}},
      {"one record and a half", std::vector<unsigned char>(defaults.begin(), defaults.begin() + 14 * 4)},
      {"one byte short", std::vector<unsigned char>(defaults.begin(), defaults.end() - 1)},
      {"a byte too many", Plus(defaults, 0)},
      {"all zero: every key is code 0", std::vector<unsigned char>(144, 0)},
      {"pad bit 16", WithField(4, 16)},
      {"pad bit -1", WithField(18 + 2, -1)},
      {"key code 256", WithField(9 + 4, 256)},
      {"key code -5", WithField(27 + 8, -5)},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("Log.txt");
    WriteBytes(Path(), c.bytes);
    std::memset(game.keyConfigs, 0x55, sizeof game.keyConfigs);
    LoadKeyConfig();
    EXPECT_EQ(game.keyConfigs[1].button1, 46);
    EXPECT_EQ(game.keyConfigs[2].button4, 13);
    EXPECT_EQ(ReadBytes(Path()), defaults);
    const std::vector<unsigned char> log = ReadBytes("Log.txt");
    EXPECT_NE(std::string(log.begin(), log.end()).find("save/keyconfig.dat"), std::string::npos);
  }
}

TEST_F(KeyConfigFile, EveryKeyAndPadBitAtTheEndsOfTheirRangesIsKept) {
  std::vector<int> fields = kDefaultFields;
  fields[0] = 15;      // the last pad bit
  fields[9] = 255;     // the last key code
  fields[27 + 8] = 1;  // the first key code
  fields[18 + 3] = 0;  // the first pad bit
  WriteBytes(Path(), LittleEndian(fields));
  LoadKeyConfig();
  EXPECT_EQ(game.keyConfigs[0].left, 15);
  EXPECT_EQ(game.keyConfigs[1].left, 255);
  EXPECT_EQ(game.keyConfigs[3].button5, 1);
  EXPECT_EQ(game.keyConfigs[2].down, 0);
  EXPECT_FALSE(FileExists("Log.txt"));
}

TEST_F(KeyConfigFile, MissingSaveFolderIsCreatedSoSettingsAreKept) {
  std::filesystem::remove(dir_ / "save");
  LoadKeyConfig();
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(kDefaultFields));
}

}  // namespace
