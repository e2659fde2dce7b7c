// The data folder, the player's folder, and the mapping of the game's relative paths onto them.
#include "platform/files/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef KAEDE_INSTALLED_DATA
#define KAEDE_INSTALLED_DATA "../share/kaede"
#endif

namespace {

constexpr const char* kBuildTreeData = "game";
// A folder holds the game's data when it holds the conversation script, the one file every start reads.
constexpr const char* kDataMarker = "dat/csv/kaiwa.csv";
// Not "kaede": installed under the prefix ~/.local, the data folder is already ~/.local/share/kaede.
constexpr const char* kUserFolderName = "kaede-fuwaring";
// What the data folder may bring for the player's first start.
constexpr const char* kSeededFolder = "save";

std::string dataFolder;
std::string userFolder;
bool writesForbidden = false;

bool InUse() { return !userFolder.empty(); }

bool IsRelativeGamePath(const std::string& path) { return !path.empty() && fs::path(path).is_relative(); }

std::string Join(const std::string& folder, const std::string& relative) {
  return (fs::path(folder) / relative).lexically_normal().string();
}

// Copies the data's save/ into a new player's folder; a file that cannot be copied is simply made again by
// the game later, as on any first start.
void SeedUserFolder(const std::string& data, const std::string& user) {
  std::error_code ignored;
  const fs::path from = fs::path(data) / kSeededFolder;
  if (!fs::is_directory(from, ignored)) return;
  fs::copy(from, fs::path(user) / kSeededFolder, fs::copy_options::recursive | fs::copy_options::skip_existing,
           ignored);
}

}  // namespace

std::string ProgramFolder() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : program.parent_path().string();
}

std::vector<std::string> DataFolderCandidates(const std::string& programFolder) {
  return {Join(programFolder, kBuildTreeData), Join(programFolder, KAEDE_INSTALLED_DATA)};
}

std::string FindDataFolder(const std::vector<std::string>& candidates) {
  std::error_code ignored;
  for (const std::string& folder : candidates) {
    if (fs::is_regular_file(fs::path(folder) / kDataMarker, ignored)) return folder;
  }
  return {};
}

std::string UserFolderFor(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return Join(xdgDataHome, kUserFolderName);
  if (home && fs::path(home).is_absolute()) return Join(home, std::string(".local/share/") + kUserFolderName);
  return {};
}

bool UseFoldersBesideProgram(std::string& error) {
  const std::vector<std::string> candidates = DataFolderCandidates(ProgramFolder());
  const std::string data = FindDataFolder(candidates);
  if (data.empty()) {
    error = "The game's data (pictures, sounds, stages) was not found. Looked in:\n";
    for (const std::string& folder : candidates) error += "  " + folder + "\n";
    error +=
        "Build the game (scripts/play.sh) or install it again, or give the folder that holds the data with "
        "--workdir FOLDER.\n";
    return false;
  }
  const std::string user = UserFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (user.empty()) {
    error = "No folder for saves: neither XDG_DATA_HOME nor HOME is set to an absolute path.\n";
    return false;
  }
  return UseGameFolders(data, user, error);
}

bool UseDataFolderOnly(std::string& error) {
  const std::vector<std::string> candidates = DataFolderCandidates(ProgramFolder());
  const std::string data = FindDataFolder(candidates);
  if (data.empty()) {
    error = "The game's data (stages) was not found beside the program; give its folder with --workdir FOLDER.\n";
    return false;
  }
  // Reading looks in the player's folder first: here that is the data folder itself, and nothing is written.
  dataFolder = data;
  userFolder = data;
  writesForbidden = true;
  return true;
}

void ForbidFileWrites(bool forbidden) { writesForbidden = forbidden; }
bool FileWritesForbidden() { return writesForbidden; }

bool UseGameFolders(const std::string& data, const std::string& user, std::string& error) {
  std::error_code failed;
  const bool firstStart = !fs::exists(user, failed);
  fs::create_directories(user, failed);
  if (failed || !fs::is_directory(user, failed)) {
    error = "Cannot make the folder for saves " + user + (failed ? ": " + failed.message() : "") + "\n";
    return false;
  }
  if (firstStart) SeedUserFolder(data, user);
  dataFolder = data;
  userFolder = user;
  return true;
}

void ForgetGameFolders() {
  dataFolder.clear();
  userFolder.clear();
}

const std::string& DataFolder() { return dataFolder; }
const std::string& UserFolder() { return userFolder; }

std::string PathForReading(const std::string& relative) {
  if (!InUse() || !IsRelativeGamePath(relative)) return relative;
  const std::string mine = Join(userFolder, relative);
  std::error_code ignored;
  if (fs::exists(mine, ignored)) return mine;
  return Join(dataFolder, relative);
}

std::string PathForWriting(const std::string& relative) {
  if (!InUse() || !IsRelativeGamePath(relative)) return relative;
  const fs::path mine = Join(userFolder, relative);
  std::error_code ignored;
  fs::create_directories(mine.parent_path(), ignored);
  const fs::path shipped = Join(dataFolder, relative);
  if (!fs::exists(mine, ignored) && fs::is_regular_file(shipped, ignored)) fs::copy_file(shipped, mine, ignored);
  return mine.string();
}
