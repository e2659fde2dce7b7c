// Fuzz target: the stage code reader. A code it accepts must write back to a code that reads to the same stage,
// and its maker's replay, if any, is checked by playing it in the game as a pasted code would be: a slice at a time,
// as the editor does, and at once, as --open does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzGame.h"
#include "share/MakersClear.h"
#include "share/StageCode.h"

namespace {

// Frames a slice: small, so that the game state goes out and back in many times during a check.
constexpr int kSliceFrames = 97;

}  // namespace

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
  if (stage.replay.empty()) return 0;
  // Checking is bounded by the code's header alone: no code plays more frames than the longest clear that is played.
  StartMakersClearCheck(stage.replay);
  int played = 0;
  while (!ContinueMakersClearCheck(kSliceFrames)) {
    played += kSliceFrames;
    if (played > kMostCheckedClearFrames) __builtin_trap();
  }
  const MakersClear sliced = MakersClearResult();
  const MakersClear whole = CheckMakersClear(stage.replay);
  if (sliced.verified != whole.verified || sliced.playFrames != whole.playFrames || sliced.why != whole.why) {
    __builtin_trap();
  }
  return 0;
}
