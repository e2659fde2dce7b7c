// Fuzz target: the runner's input script, then frames whose keyboard and pads it plays.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "platform/devices/Devices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  PutScratchFile("input.txt", data, size);
  std::string error;
  if (LoadInputScript("input.txt", error)) {
    for (int frame = 0; frame < 20; ++frame) RunFuzzFrame(0);
    StopInputScript();
  }
  return 0;
}
