// The kit's log: lines appended to Log.txt in the player's folder (or the working folder).
#include <cstdio>

#include "platform/Paths.h"
#include "platform/Window.h"

// The file is opened and closed for every line, so nothing is lost when the program stops abruptly.
void WriteLog(const char* utf8Text) {
  if (!utf8Text) return;
  std::FILE* file = std::fopen(PathForWriting("Log.txt").c_str(), "ab");
  if (!file) return;
  std::fputs(utf8Text, file);
  std::fclose(file);
}
