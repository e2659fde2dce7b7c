// Fuzz target: the key configuration file, then input sampling and the key screens with those keys;
// bytes past the four records steer the screens.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "input/KeyConfig.h"
#include "state/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame();
  PutScratchFile("save/keyconfig.dat", data, size);
  LoadKeyConfig();
  constexpr size_t kRecordBytes = sizeof game.keyConfigs;
  game.func_state = kSceneConfigMenu;
  if (size > kRecordBytes) {
    RunFuzzFrames(40, data + kRecordBytes, size - kRecordBytes);
  } else {
    RunFuzzFrames(1, nullptr, 0);
  }
  return 0;
}
