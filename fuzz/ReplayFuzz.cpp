// Fuzz target: the replay reader. A file it accepts is also loaded as the input script and, for a try, set up
// in the game (its stage records may be hostile cells of the editor's stage) and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "platform/devices/Devices.h"
#include "replay/PlayState.h"
#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  std::string error;
  if (ReadReplay(text, header, checks, error) != ReplayRead::kOk) return 0;
  // What was read writes back as it was read.
  for (const PlayCheck& check : checks) {
    PlayCheck again;
    if (!ParseCheck(FormatCheck(check), again) || !(again == check)) __builtin_trap();
  }
  if (!LoadInputScriptText(text, error)) return 0;
  if (header.start == ReplayStart::Try && SetUpReplayTry(header, error)) {
    for (int frame = 0; frame < 20; ++frame) RunFuzzFrame(0);
  }
  StopInputScript();
  return 0;
}
