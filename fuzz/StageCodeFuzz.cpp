// Fuzz target: the stage code reader. A code it accepts must write back to a code that reads to the same stage,
// and its maker's replay, if any, is checked by playing it in the game as a pasted code would be.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzGame.h"
#include "share/MakersClear.h"
#include "share/StageCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  SharedStage stage;
  std::string error;
  if (DecodeStageCode(text, stage, error) != CodeFault::kNone) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  SharedStage again;
  if (DecodeStageCode(EncodeStageCode(stage.record, stage.replay), again, error) != CodeFault::kNone ||
      std::memcmp(&again.record, &stage.record, sizeof stage.record) != 0 || again.replay != stage.replay) {
    __builtin_trap();
  }
  if (!stage.replay.empty()) CheckMakersClear(stage.replay);
  return 0;
}
