// Fuzz target: the progress file, then the title acting on it; bytes past the record steer the title.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "app/Startup.h"
#include "state/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame();
  PutScratchFile("save/save.dat", data, size);
  LoadProgress();
  constexpr size_t kRecordBytes = sizeof game.progress;
  game.func_state = kSceneTitle;
  if (size > kRecordBytes) {
    RunFuzzFrames(40, data + kRecordBytes, size - kRecordBytes);
  } else {
    RunFuzzFrames(1, nullptr, 0);
  }
  return 0;
}
