// Prints a stage code whose maker's "clear" is nothing but waiting on a stage of pacing walkers (the tests' fixture,
// tests/share/IdleClearCode.h), for the maker's clear benchmarks:
//   kaede_idle_clear_code FRAMES WALKERS [VARIED_FRAMES]
#include <cstdio>
#include <cstdlib>

#include "share/IdleClearCode.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FRAMES WALKERS [VARIED_FRAMES]\n", argv[0]);
    return 2;
  }
  const int frames = std::atoi(argv[1]);
  const int walkers = std::atoi(argv[2]);
  const int varied = argc > 3 ? std::atoi(argv[3]) : 0;
  std::printf("%s\n", CodeWithIdleClear(SafeStage(walkers), frames, varied).c_str());
  return 0;
}
