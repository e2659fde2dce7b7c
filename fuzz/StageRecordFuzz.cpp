// Fuzz target: a stage file read as a story stage, the start-up stage and an edit slot, then shown in the editor.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {
// Right and down held, then place: the editor's cursor walks over the cells and opens the lift screen.
constexpr uint16_t kEditorPresses[] = {0x0A, 0x0A, 0x10, 0x00, 0x10, 0x00, 0x40, 0x00, 0x80, 0x00, 0x10};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  PutScratchFile("stage/stage1.dat", data, size);
  PutScratchFile("stage/edit1.dat", data, size);
  LoadStartupStage();
  LoadStoryStages();
  EditSlotProbe();
  if (ReadEditSlot(1)) {
    game.func_state = kSceneEditSelect;
    for (uint16_t pressed : kEditorPresses) RunFuzzFrame(pressed);
  }
  return 0;
}
