// The kit's log: lines appended to Log.txt in the player's folder (or the working folder), and file
// faults told to the player.
#include <cstdio>
#include <string>

#include "platform/files/Files.h"
#include "platform/files/Paths.h"

// The file is opened and closed for every line, so nothing is lost when the program stops abruptly.
void WriteLog(const char* utf8Text) {
  if (!utf8Text || FileWritesForbidden()) return;
  std::FILE* file = std::fopen(PathForWriting("Log.txt").c_str(), "ab");
  if (!file) return;
  std::fputs(utf8Text, file);
  std::fclose(file);
}

// Standard error gets the line too: the folder that would hold Log.txt may be the one that failed.
void ReportFileFault(const char* path, const char* what, const char* reason) {
  const std::string line =
      std::string(path ? path : "") + ": " + (what ? what : "") + ": " + (reason ? reason : "") + "\n";
  std::fputs(line.c_str(), stderr);
  WriteLog(line.c_str());
}
