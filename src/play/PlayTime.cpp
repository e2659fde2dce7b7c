// Play time as players read it, on the clear screen, the records screen and the runner's reports.
#include "play/PlayTime.h"

#include <cstdio>

std::string FormatTime(int frames) {
  const int hundredths = static_cast<int>(frames * 100LL / 60);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}
