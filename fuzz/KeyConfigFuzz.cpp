// Fuzz target: the key configuration file, then input sampling and the key screens with those keys;
// bytes past the four records steer the screens.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "input/KeyConfig.h"
#include "state/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  PutScratchFile("save/keyconfig.dat", data, size);
  LoadKeyConfig();
  game.func_state = kSceneConfigMenu;
  RunFramesPastRecord(40, data, size, sizeof game.keyConfigs);
  return 0;
}
