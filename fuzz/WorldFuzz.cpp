// Fuzz target: a whole try on an arbitrary stage record, from stage start through play, a miss and a
// clear to the conversation of an arbitrary script, with fuzzed buttons and all drawing.
//
// Input: one byte choosing the stage and difficulty, 600 bytes of buttons (two per frame), a stage file
// of one record, and the rest as the conversation script.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "state/GameState.h"
#include "stages/StageFiles.h"
#include "story/Script.h"

namespace {

constexpr int kPlayFrames = 300;
constexpr size_t kButtonBytes = kPlayFrames * 2;
constexpr size_t kStageBytes = sizeof(StageRecord);
constexpr int kStoryStages = 15;
constexpr int kScreenFrames = 20;

// Runs the scene set up by the caller for a few frames, with decide pressed now and then.
void RunScreen(int scene, int timer) {
  game.func_state = scene;
  game.sceneTimer = timer;
  for (int frame = 0; frame < kScreenFrames; ++frame) RunFuzzFrame(frame % 4 == 0 ? 1u << Button1 : 0u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ResetFuzzGame(data, size);
  const uint8_t choice = data[0];
  const uint8_t* buttons = data + 1;
  const size_t buttonBytes = std::min(size - 1, kButtonBytes);
  const uint8_t* rest = buttons + buttonBytes;
  const size_t restBytes = size - 1 - buttonBytes;
  const size_t stageBytes = std::min(restBytes, kStageBytes);
  PutScratchFile("stage/edit1.dat", rest, stageBytes);
  PutScratchFile("dat/csv/kaiwa.csv", rest + stageBytes, restBytes - stageBytes);
  LoadConversationScript();
  if (!ReadEditSlot(1)) return 0;

  // Bit 7 plays the record as a story stage's first screen beside that stage's other screens; else it
  // is the editor's own stage. Bit 6 is HARD.
  game.difficulty = choice & 0x40 ? 2 : 1;
  game.stageNumber = 0;
  if (choice & 0x80) {
    game.stageNumber = 1 + (choice & 0x3F) % kStoryStages;
    game.stages[game.stageScreens[game.stageNumber][0]] = game.stages[0];
  }
  game.heroine.lives = 2;
  game.func_state = kSceneStageSetup;
  RunFuzzFrames(kPlayFrames, buttons, buttonBytes);

  RunScreen(kSceneMiss, kScreenFrames / 2);
  game.func_state = kSceneStageSetup;
  RunFuzzFrame(0);
  RunScreen(kSceneStageClear, kScreenFrames / 2);
  // The clear has led into the conversation of the cleared stage; play it on.
  for (int frame = 0; frame < 60 && game.func_state == kSceneConversation; ++frame) {
    RunFuzzFrame(frame % 2 == 0 ? 1u << Button1 : 0u);
  }
  return 0;
}
