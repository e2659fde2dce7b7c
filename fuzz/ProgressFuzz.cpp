// Fuzz target: the progress file, then the title acting on it; bytes past the record steer the title.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "stages/Progress.h"
#include "state/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  PutScratchFile("save/save.dat", data, size);
  LoadProgress();
  game.func_state = kSceneTitle;
  RunFramesPastRecord(40, data, size, sizeof game.progress);
  return 0;
}
