// Where the game's files live: the read-only data folder, the player's own folder, and the mapping of the
// game's relative paths ("save/save.dat", "image/GAZOU/...") onto them.
#pragma once

#include <string>
#include <vector>

// The folder of the running program ("" when it cannot be told).
std::string ProgramFolder();
// The folders that may hold the game's data for a program in programFolder, first choice first: "game"
// beside the program in the build tree, then the installed data folder.
std::vector<std::string> DataFolderCandidates(const std::string& programFolder);
// The first candidate that holds the game's data, or "" when none does.
std::string FindDataFolder(const std::vector<std::string>& candidates);
// The player's folder by the desktop rule: $XDG_DATA_HOME/kaede-fuwaring, else
// $HOME/.local/share/kaede-fuwaring; "" when neither is set (a relative path counts as not set).
std::string UserFolderFor(const char* xdgDataHome, const char* home);

// Called by the runner before the kit starts, unless a working folder was given: finds the data beside the
// program and makes the player's folder, seeding it on the first start. False with a message for the
// player (naming every folder that was looked in) when either cannot be done.
bool UseFoldersBesideProgram(std::string& error);
// The same with both folders given; a first start (no player's folder yet) copies the data's save/ into it.
bool UseGameFolders(const std::string& dataFolder, const std::string& userFolder, std::string& error);
// For runs that only read (checking a replay): the data beside the program is the only folder, and every file
// write is refused (ForbidFileWrites). False with a message when there is no data there.
bool UseDataFolderOnly(std::string& error);
// While forbidden, the log, saves and replays are not written: checking or watching a replay leaves every
// file as it was.
void ForbidFileWrites(bool forbidden);
bool FileWritesForbidden();
// Back to paths relative to the working folder (the state before UseGameFolders; for tests).
void ForgetGameFolders();
// The folders in use; both "" while paths are relative to the working folder.
const std::string& DataFolder();
const std::string& UserFolder();

// The path to open to read the game's file `relative`: the player's copy when there is one, else the data
// folder's. Absolute paths, and every path while no folders are in use, come back unchanged.
std::string PathForReading(const std::string& relative);
// The path to write the game's file `relative`: always in the player's folder. Its folders are made, and a
// file that so far exists only in the data folder is copied over first, so that appending keeps it.
std::string PathForWriting(const std::string& relative);
