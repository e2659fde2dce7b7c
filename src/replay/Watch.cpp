// Watching a replay in the game or from the command line.
#include "replay/Watch.h"

#include "assets/Music.h"
#include "platform/devices/Devices.h"
#include "platform/system/Log.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Window.h"
#include "replay/PlayState.h"
#include "replay/Recorder.h"
#include "state/GameState.h"

namespace {

// After the replay's last frame its outcome stays on the screen this long.
constexpr int kTailFrames = 90;
constexpr int kMarkMargin = 6;  // from the top right corner

// What a replay watched inside the game changes, to be put back when it ends.
struct KeptState {
  KeyConfig keyConfigs[kKeyConfigCount];
  int stageNumber, difficulty, titleCursor;
  int32_t progress[kProgressEntries];
  int gameSpeed;
  bool noMisses;
  int lastInputDevice;  // the replay's presses are not the player's: the help lines go on naming the player's device
};

bool watching = false;
bool setUpPending = false;
ReplayHeader watched;
int firstFrame = 0;  // the kit frame that is the replay's frame 1
int returnTo = -1;
KeptState kept;

void Keep() {
  for (int i = 0; i < kKeyConfigCount; ++i) kept.keyConfigs[i] = game.keyConfigs[i];
  kept.stageNumber = game.stageNumber;
  kept.difficulty = game.difficulty;
  kept.titleCursor = game.titleCursor;
  for (int i = 0; i < kProgressEntries; ++i) kept.progress[i] = game.progress[i];
  kept.gameSpeed = game.gameSpeed;
  kept.noMisses = game.noMisses;
  kept.lastInputDevice = game.lastInputDevice;
}

void PutBack() {
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = kept.keyConfigs[i];
  game.stageNumber = kept.stageNumber;
  game.difficulty = kept.difficulty;
  game.titleCursor = kept.titleCursor;
  for (int i = 0; i < kProgressEntries; ++i) game.progress[i] = kept.progress[i];
  game.gameSpeed = kept.gameSpeed;
  game.noMisses = kept.noMisses;
  game.lastInputDevice = kept.lastInputDevice;
}

bool KeyLeaves(bool& escape) {
  unsigned char down[256];
  ReadKeysWentDown(down);
  escape = down[kKeyEscape] != 0;
  for (int k = 0; k < 256; ++k) {
    if (k != kKeyEscape && down[k]) return true;
  }
  return false;
}

// Ends watching; true when the program must end.
bool Stop() {
  watching = false;
  if (returnTo < 0) return true;
  StopInputScript();
  ForgetRunningTry();
  KeepTries(true);
  StopMusic(kSoundStage);
  PutBack();
  game.func_state = returnTo;
  return false;
}

}  // namespace

bool StartWatching(const std::string& text, int returnScene, std::string& error) {
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  if (ReadReplay(text, header, checks, error) != ReplayRead::kOk) return false;
  if (header.start != ReplayStart::Try) {
    error = "only a try can be watched inside the game";
    return false;
  }
  Keep();
  // The script is in place first: setting the try up reads the focus of the replay's frame 1.
  if (!LoadInputScriptText(text, error)) return false;
  StartInputScriptAfter(CurrentFrame() - 1);
  LetInputScriptHoldFocus();
  if (!SetUpReplay(header, error)) {
    StopInputScript();
    PutBack();
    game.func_state = returnScene;
    return false;
  }
  ForgetRunningTry();
  KeepTries(false);
  watched = header;
  firstFrame = CurrentFrame();
  returnTo = returnScene;
  watching = true;
  return true;
}

void WatchFromFirstFrame(const ReplayHeader& header) {
  watched = header;
  firstFrame = 1;
  returnTo = -1;
  watching = true;
  setUpPending = true;
  LetInputScriptHoldFocus();
  KeepTries(false);
}

bool Watching() { return watching; }

bool WatchFrame() {
  if (!watching) return false;
  if (setUpPending && CurrentFrame() == firstFrame) {
    setUpPending = false;
    std::string error;
    if (!SetUpReplay(watched, error)) {
      WriteLog(("replay: " + error + "\n").c_str());
      return Stop();
    }
  }
  const char* mark = Translate("ＲＥＰＬＡＹ");
  DrawTextWithFont(kScreenWidth - kMarkMargin - GetTextWidth(mark, game.fonts[kFont16]), kMarkMargin, mark,
                   game.colours[kRed], game.fonts[kFont16]);
  bool escape = false;
  const bool leave = KeyLeaves(escape);
  if (escape) return true;
  if (leave || CurrentFrame() - firstFrame + 1 >= watched.frames + kTailFrames) return Stop();
  return false;
}
