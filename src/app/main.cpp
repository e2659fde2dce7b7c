// Entry point of かえでフワリング.
#include <clocale>

#include "app/Runner.h"

int main(int argc, char** argv) {
  // The window system reads the title through the character locale; only LC_CTYPE is taken from the
  // environment, so number formatting stays the same everywhere.
  std::setlocale(LC_CTYPE, "");
  return RunFromCommandLine(argc, argv);
}
