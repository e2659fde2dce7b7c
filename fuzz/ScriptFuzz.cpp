// Fuzz target: the conversation script file, then a conversation scene of it played line by line.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "state/GameState.h"
#include "story/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFuzzGame(data, size);
  PutScratchFile("dat/csv/kaiwa.csv", data, size);
  LoadConversationScript();
  // The scene the script's first line names, so inputs that grow a script also reach its scene.
  const int scene = size > 0 ? data[0] % kScriptScenes : 0;
  game.conversationPos = ConversationPos{scene, 0, game.conversationScript[scene][0].wait, 0};
  game.conversationReturn = kSceneTitle;
  game.func_state = kSceneConversation;
  // Decide pressed every other frame steps through the lines.
  for (int frame = 0; frame < 60 && game.func_state == kSceneConversation; ++frame) {
    RunFuzzFrame(frame % 2 == 0 ? 1u << Button1 : 0u);
  }
  return 0;
}
