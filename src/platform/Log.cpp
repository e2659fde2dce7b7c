// The kit's log: lines appended to Log.txt in the working folder.
#include <cstdio>

#include "platform/Window.h"

// The file is opened and closed for every line, so nothing is lost when the program stops abruptly.
void WriteLog(const char* utf8Text) {
  if (!utf8Text) return;
  std::FILE* file = std::fopen("Log.txt", "ab");
  if (!file) return;
  std::fputs(utf8Text, file);
  std::fclose(file);
}
