// The boot row: the first frame loads everything the run needs, then the title follows.
#include "app/BootRow.h"
#include "app/Startup.h"
#include "assets/Assets.h"
#include "input/Input.h"
#include "platform/system/Page.h"
#include "state/GameState.h"
#include "story/Script.h"

#include <cstring>

void RunBootRow() {
  LoadAssets();
  LoadStartupSettings();
  LoadConversationScript();
  game.titleCursor = 0;
  game.configMenuCursor = 0;
  game.configDevice = kConfigPad1;
  // A page started by a tap has a player on touch: the title's first hints name the touch buttons, not keys.
  if (PageStartedByTouch()) game.lastInputDevice = static_cast<int>(InputDevice::kTouch);
  std::memset(&game.heroine, 0, sizeof game.heroine);
  game.func_state = kSceneTitle;
}
