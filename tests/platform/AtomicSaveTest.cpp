// Saving whole or not at all: kills in the middle of a save, a full disk, read-only and missing folders.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr uid_t kNobody = 65534;

// Two versions of a slot file that differ in every byte and in length, so any mix of them shows.
const Bytes kOld(10804, 0x11);
const Bytes kNew(6000, 0x22);

bool Save(const std::string& path, const Bytes& bytes) {
  return SaveFileAtomically(path.c_str(), bytes.data(), bytes.size());
}

// Everything in the folder but the file itself: what a failed save may have left behind.
std::vector<std::string> Leftovers(const std::string& folder, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != keep && name != "Log.txt") names.push_back(name);
  }
  return names;
}

// The machine's faults, made in a child process so that the test process keeps its limits and user.
enum class Fault { kNone, kDiskFull, kDiskFullPartway, kReadOnlyFolder };

struct ChildResult {
  bool succeeded;      // the job said so and the child ended normally
  std::string errors;  // what it wrote to standard error
};

// Runs job in a child under the fault, with folder as its working folder.
ChildResult InChild(Fault fault, const std::string& folder, const std::function<bool()>& job) {
  int errors[2];
  if (pipe(errors) != 0) return {false, "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(errors[0]);
    dup2(errors[1], 2);
    if (chdir(folder.c_str()) != 0) _exit(2);
    if (fault == Fault::kDiskFull || fault == Fault::kDiskFullPartway) {
      // A file may not grow past the limit; with SIGXFSZ ignored the write fails as on a full disk.
      signal(SIGXFSZ, SIG_IGN);
      const rlim_t limit = fault == Fault::kDiskFull ? 0 : 4096;
      const rlimit size{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(3);
    }
    // Root writes into any folder, so it gives up its rights first; other users meet the folder's mode.
    if (fault == Fault::kReadOnlyFolder && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(4);
    }
    _exit(job() ? 0 : 1);
  }
  close(errors[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, text};
}

std::string Text(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(AtomicSave, ReplacesTheWholeFileAndLeavesNothingElse) {
  TempDir folder;
  const std::string path = folder / "edit1.dat";
  ASSERT_TRUE(Save(path, kOld));
  ASSERT_TRUE(Save(path, kNew));
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_TRUE(Leftovers(folder.path(), "edit1.dat").empty());
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_read, fs::perms::owner_read);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(AtomicSave, MakesAMissingFolderOneLevelDeepOnly) {
  TempDir folder;
  EXPECT_TRUE(Save(folder / "save/save.dat", kNew));
  EXPECT_EQ(ReadBytes(folder / "save/save.dat"), kNew);
  EXPECT_FALSE(Save(folder / "a/b/c.dat", kNew));
  EXPECT_FALSE(fs::exists(folder / "a"));
}

// The program is killed at random moments of a loop of saves that switch between two versions; after
// every kill the file is one of them, whole.
TEST(AtomicSave, KilledAtAnyMomentTheFileIsTheOldOrTheNewVersion) {
  TempDir folder;
  const std::string path = folder / "edit1.dat";
  ASSERT_TRUE(Save(path, kOld));
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  constexpr int kKills = 250;
  int oldSeen = 0, newSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    if (child == 0) {
      for (unsigned n = 0;; ++n) Save(path, n % 2 == 0 ? kNew : kOld);
    }
    usleep(delayMicroseconds(random));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const Bytes now = ReadBytes(path);
    ASSERT_TRUE(now == kOld || now == kNew) << "after kill " << kill << ": " << now.size() << " bytes";
    (now == kOld ? oldSeen : newSeen)++;
  }
  // Both versions were found, and temporary files were left by kills that fell inside a save, between
  // making the temporary file and renaming it: the kills hit every part of the loop.
  const size_t insideASave = Leftovers(folder.path(), "edit1.dat").size();
  std::cout << "kills: " << kKills << ", old version found " << oldSeen << ", new " << newSeen << ", inside a save "
            << insideASave << "\n";
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  EXPECT_GT(insideASave, 0u);
}

struct FaultCase {
  const char* name;
  Fault fault;
  const char* reason;  // in the reported line
};

class AtomicSaveFaults : public testing::TestWithParam<FaultCase> {};

// Whatever stops the save, the old file stays as it was, no temporary file is left, the call says it
// failed and one line names the file and the reason.
TEST_P(AtomicSaveFaults, OldFileStaysWholeAndTheFaultIsReported) {
  TempDir folder;
  fs::permissions(folder.path(), fs::perms::all);  // the child may have given up root
  const std::string save = folder / "save";
  fs::create_directory(save);
  ASSERT_TRUE(Save(save + "/edit1.dat", kOld));
  if (GetParam().fault == Fault::kReadOnlyFolder) {
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  const ChildResult result = InChild(GetParam().fault, folder.path(), [] { return Save("save/edit1.dat", kNew); });
  EXPECT_FALSE(result.succeeded);
  fs::permissions(save, fs::perms::all);
  EXPECT_EQ(ReadBytes(save + "/edit1.dat"), kOld);
  EXPECT_TRUE(Leftovers(save, "edit1.dat").empty());
  const std::string line = "save/edit1.dat: cannot save: " + std::string(GetParam().reason) + "\n";
  EXPECT_EQ(result.errors, line);
  // With no room at all, Log.txt cannot grow either; standard error still tells.
  if (GetParam().fault != Fault::kDiskFull) {
    EXPECT_EQ(Text(folder / "Log.txt"), line);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, AtomicSaveFaults,
                         testing::Values(FaultCase{"DiskFull", Fault::kDiskFull, "File too large"},
                                         FaultCase{"DiskFullPartway", Fault::kDiskFullPartway, "File too large"},
                                         FaultCase{"ReadOnlyFolder", Fault::kReadOnlyFolder, "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder where the file should be cannot be replaced; it stays, and the save says it failed.
TEST(AtomicSave, FolderInThePlaceOfTheFileStays) {
  TempDir folder;
  fs::create_directory(folder / "edit1.dat");
  const ChildResult result = InChild(Fault::kNone, folder.path(), [] { return !Save("edit1.dat", kNew); });
  EXPECT_TRUE(result.succeeded);
  EXPECT_TRUE(fs::is_directory(folder / "edit1.dat"));
  EXPECT_EQ(result.errors.rfind("edit1.dat: cannot save: ", 0), 0u) << result.errors;
}

}  // namespace
