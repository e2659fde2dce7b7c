// The data folder and the player's folder: where the game's relative paths are read and written.
#include "platform/files/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A null xdgDataHome or home stands for a variable that is not set, and an empty expected means
// that no folder can be named.
struct UserFolderCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

// Only an absolute data home counts; otherwise the folder goes under home's .local/share, and home
// must be absolute too. With "rel/data" and "/home/a" the result is therefore under /home/a, while
// "home" alone gives "". A slash at the end of the data home is not doubled.
const UserFolderCase kUserFolders[] = {
    {"data home wins", "/x/data", "/home/a", "/x/data/kaede-fuwaring"},
    {"home without data home", nullptr, "/home/a", "/home/a/.local/share/kaede-fuwaring"},
    {"empty data home is unset", "", "/home/a", "/home/a/.local/share/kaede-fuwaring"},
    {"relative data home is ignored", "rel/data", "/home/a", "/home/a/.local/share/kaede-fuwaring"},
    {"trailing slash", "/x/data/", nullptr, "/x/data/kaede-fuwaring"},
    {"neither", nullptr, nullptr, ""},
    {"relative home only", nullptr, "home", ""},
};

TEST(UserFolder, FollowsTheDesktopRule) {
  for (const UserFolderCase& c : kUserFolders) {
    EXPECT_EQ(UserFolderFor(c.xdgDataHome, c.home), c.expected) << c.name;
  }
}

TEST(DataFolder, IsTheFirstCandidateHoldingTheScript) {
  TempDir root;
  // This one has the folders but no kaiwa.csv, so a bare dat/csv does not make a candidate count.
  fs::create_directories(root / "empty/dat/csv");
  fs::create_directories(root / "full/dat/csv");
  // A second valid folder, listed after "full": getting "full" back shows that the order of the
  // list decides.
  fs::create_directories(root / "also/dat/csv");
  WriteText(root / "full/dat/csv/kaiwa.csv", "x");
  WriteText(root / "also/dat/csv/kaiwa.csv", "x");
  EXPECT_EQ(FindDataFolder({root / "missing", root / "empty", root / "full", root / "also"}), root / "full");
  EXPECT_EQ(FindDataFolder({root / "missing", root / "empty"}), "");
}

TEST(DataFolder, CandidatesStartBesideTheProgram) {
  const std::vector<std::string> candidates = DataFolderCandidates("/opt/kaede/bin");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/kaede/bin/game");
  // With start position 0, rfind matches only at the very beginning, so npos means the path does
  // not start with the program's folder. An unresolved "/opt/kaede/bin/../game" would fail here.
  EXPECT_EQ(candidates[1].rfind("/opt/kaede/bin/", 0), std::string::npos) << "normalised: " << candidates[1];
}

// The test program has no data beside it, so the message must say where it looked.
TEST(DataFolder, MissingDataNamesEveryFolderLookedIn) {
  std::string error;
  EXPECT_FALSE(UseFoldersBesideProgram(error));
  // On Linux this link leads to the running executable, so the expected folder does not depend on
  // where the tests were started.
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_NE(error.find(program + "/game"), std::string::npos) << error;
  EXPECT_NE(error.find("--workdir"), std::string::npos) << error;
  // A failed search leaves no player's folder set.
  EXPECT_EQ(UserFolder(), "");
}

// A data folder as installed (with a shipped save and log) and a player's folder not made yet.
class GameFolders : public testing::Test {
 protected:
  // Each test gets a new root and begins just after a first start, with the seeding already done.
  void SetUp() override {
    fs::create_directories(root / "data/save");
    fs::create_directories(root / "data/stage");
    WriteText(root / "data/save/save.dat", "shipped progress");
    WriteText(root / "data/stage/stage1.dat", "shipped stage");
    WriteText(root / "data/Log.txt", "shipped log\n");
    std::string error;
    ASSERT_TRUE(UseGameFolders(data(), user(), error)) << error;
  }
  // The chosen folders outlive the fixture object; without this call a later test would still have
  // its paths resolved into this test's root.
  void TearDown() override { ForgetGameFolders(); }
  std::string data() const { return root / "data"; }
  std::string user() const { return root / "home/kaede"; }

  TempDir root;
};

TEST_F(GameFolders, FirstStartSeedsThePlayersSaveFolder) {
  EXPECT_EQ(ReadBytes(user() + "/save/save.dat"), ReadBytes(data() + "/save/save.dat"));
  // Only the save folder is seeded; a shipped stage stays in the data folder until it is written.
  EXPECT_FALSE(FileExists(user() + "/stage/stage1.dat"));
}

TEST_F(GameFolders, LaterStartsDoNotSeedAgain) {
  // A save removed after the first start must stay gone, though the shipped one is still there to
  // copy.
  fs::remove(user() + "/save/save.dat");
  std::string error;
  ASSERT_TRUE(UseGameFolders(data(), user(), error)) << error;
  EXPECT_FALSE(FileExists(user() + "/save/save.dat"));
}

TEST_F(GameFolders, ReadsThePlayersCopyElseTheData) {
  EXPECT_EQ(PathForReading("stage/stage1.dat"), data() + "/stage/stage1.dat");
  EXPECT_EQ(PathForReading("save/save.dat"), user() + "/save/save.dat");
  // A file found in neither folder resolves to the data folder. Absolute paths, as in the next
  // check, are not redirected at all.
  EXPECT_EQ(PathForReading("image/none.bmp"), data() + "/image/none.bmp");
  EXPECT_EQ(PathForReading("/abs/file.dat"), "/abs/file.dat");
}

TEST_F(GameFolders, WritesOnlyIntoThePlayersFolder) {
  // The 4 is the byte count of "mine", without the terminating zero.
  ASSERT_TRUE(SaveTextRecord("stage/stage1.dat", "mine", 4));
  EXPECT_EQ(ReadBytes(user() + "/stage/stage1.dat"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
  // The shipped file keeps its 13 bytes; had the record gone to the data folder, it would have 4.
  EXPECT_EQ(ReadBytes(data() + "/stage/stage1.dat").size(), std::string("shipped stage").size());
  EXPECT_EQ(PathForReading("stage/stage1.dat"), user() + "/stage/stage1.dat");
}

TEST_F(GameFolders, WritingAShippedFileCopiesItFirst) {
  // Asking for the path is enough to make the copy, before a byte is written, so text appended
  // there follows the shipped log.
  EXPECT_EQ(PathForWriting("Log.txt"), user() + "/Log.txt");
  EXPECT_EQ(ReadBytes(user() + "/Log.txt"), ReadBytes(data() + "/Log.txt"));
}

TEST_F(GameFolders, WritingMakesTheFoldersOnTheWay) {
  // Nothing is shipped under this name, so there is no file to copy and only the folder is made.
  EXPECT_EQ(PathForWriting("screenshots/shot.png"), user() + "/screenshots/shot.png");
  EXPECT_TRUE(fs::is_directory(user() + "/screenshots"));
}

TEST_F(GameFolders, ForgettingThemGivesPathsBackUnchanged) {
  ForgetGameFolders();
  EXPECT_EQ(PathForReading("save/save.dat"), "save/save.dat");
  EXPECT_EQ(PathForWriting("Log.txt"), "Log.txt");
}

TEST(GameFoldersFault, APlayersFolderThatCannotBeMadeIsReported) {
  TempDir root;
  // A regular file stands where a parent folder is needed, so making "file/kaede" fails whatever
  // the user's permissions.
  WriteText(root / "file", "in the way");
  std::string error;
  EXPECT_FALSE(UseGameFolders(root.path(), root / "file/kaede", error));
  EXPECT_NE(error.find(root / "file/kaede"), std::string::npos) << error;
  EXPECT_EQ(UserFolder(), "");
}

}  // namespace
