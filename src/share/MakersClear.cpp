// Checking a maker's clear in place: the try is played frame by frame as the main loop would play it, nothing drawn
// or heard, all at once or a slice at a time, and the game state put back after every slice.
#include "share/MakersClear.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "input/Input.h"
#include "platform/devices/Devices.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/files/Sha256.h"
#include "platform/video/Window.h"
#include "replay/PlayState.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"

namespace {

SceneStep runScene = nullptr;

// A check between its slices: the try's own game and how far it has come. The game's own state is kept aside while
// the try's frames run, and the try's while the game's do; the two are made at the first check and kept, since a
// fresh game state's first filling costs far more than copying into one already filled.
struct Check {
  bool running = false;
  ReplayHeader header;
  std::map<int, PlayCheck> expected;
  std::unique_ptr<GameState> tryState = nullptr;
  std::unique_ptr<GameState> kept = nullptr;
  int frame = 1;  // the try's last frame played
  int sceneBefore = 0;
  int playFrames = 0;
  MakersClear result;
};
Check check;

// The try's next frame; false once the check has ended (the try ended, differed, or ran out of frames).
bool PlayNextFrame() {
  MakersClear& result = check.result;
  if (check.frame >= check.header.frames) {
    result.why = "the try has not ended by its last frame";
    return false;
  }
  const int frame = ++check.frame;
  StepQuietFrame();
  RunInputAndScene(runScene);
  if (check.sceneBefore == kScenePlay) ++check.playFrames;
  const int scene = game.func_state;
  const auto want = check.expected.find(frame);
  if (want != check.expected.end() && !(CurrentPlayCheck(frame) == want->second)) {
    result.why =
        "frame " + std::to_string(frame) + " differs: " + CheckDifference(want->second, CurrentPlayCheck(frame));
    return false;
  }
  if (!IsTryScene(scene)) {
    const ReplayHeader& header = check.header;
    const bool clear =
        scene == kSceneStageClear && frame == header.outcomeFrame && check.playFrames == header.playFrames;
    if (!clear) result.why = "the try does not clear as its file says";
    result.playFrames = check.playFrames;
    result.verified = clear;
    return false;
  }
  check.sceneBefore = scene;
  return true;
}

// What the header alone refuses: a replay that does not read, is no clear of the editor's stage, or lasts longer
// than any clear that is played.
bool RefusedByHeader(const std::string& replay, std::vector<PlayCheck>& checks) {
  MakersClear& result = check.result;
  if (runScene == nullptr) {
    result.why = "the game is not running";
    return true;
  }
  ReplayHeader& header = check.header;
  if (ReadReplay(replay, header, checks, result.why) != ReplayRead::kOk) return true;
  if (header.start != ReplayStart::Try || header.stage != 0 || header.outcome != "clear") {
    result.why = "it is not a clear of the stage";
    return true;
  }
  const int frames = std::max(header.frames, header.playFrames);
  if (frames > kMostCheckedClearFrames) {
    result.why = "it lasts " + std::to_string(frames) + " frames, more than the " +
                 std::to_string(kMostCheckedClearFrames) + " (half an hour) that are played to check a clear";
    return true;
  }
  return false;
}

}  // namespace

void UseSceneStep(SceneStep step) { runScene = step; }

SceneStep UsedSceneStep() { return runScene; }

std::string StoredMakersClear(const StageRecord& record) {
  const std::string hash = Sha256Hex(&record, sizeof record);
  std::string text;
  if (!ReadWholeFile(PathForReading(MakersClearPath(hash)), text)) return {};
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  std::string error;
  if (ReadReplay(text, header, checks, error) != ReplayRead::kOk || header.stageHash != hash ||
      header.outcome != "clear") {
    return {};
  }
  return text;
}

void StartMakersClearCheck(const std::string& replay) {
  StopMakersClearCheck();
  check.result = MakersClear{};
  std::vector<PlayCheck> checks;
  if (RefusedByHeader(replay, checks)) return;
  if (!check.kept) {
    check.kept = std::make_unique<GameState>();
    check.tryState = std::make_unique<GameState>();
  }
  *check.kept = game;
  BeginQuietFrames();
  // Frame 1 of a try's replay is the frame whose end set the try up; its input holds nothing.
  StepQuietFrame();
  std::string& why = check.result.why;
  if (!LoadInputScriptText(replay, why)) {
    EndQuietFrames();
  } else {
    StartInputScriptAfter(CurrentFrame() - 1);
    if (!SetUpReplayTry(check.header, why)) {
      EndQuietFrames();
    } else {
      check.expected.clear();
      for (const PlayCheck& c : checks) check.expected[c.frame] = c;
      check.frame = 1;
      check.sceneBefore = game.func_state;
      check.playFrames = 0;
      *check.tryState = game;
      check.running = true;
      PauseQuietFrames();
    }
  }
  game = *check.kept;
}

bool ContinueMakersClearCheck(int frames) {
  if (!check.running) return true;
  *check.kept = game;
  game = *check.tryState;
  ResumeQuietFrames();
  bool going = true;
  for (int i = 0; i < frames && going; ++i) going = PlayNextFrame();
  if (going) {
    *check.tryState = game;
    PauseQuietFrames();
  } else {
    EndQuietFrames();
    check.running = false;
  }
  game = *check.kept;
  return !going;
}

bool MakersClearChecking() { return check.running; }

int MakersClearCheckPercent() {
  if (!check.running || check.header.frames <= 0) return 100;
  return static_cast<int>(100LL * check.frame / check.header.frames);
}

const MakersClear& MakersClearResult() { return check.result; }

void StopMakersClearCheck() {
  if (!check.running) return;
  ResumeQuietFrames();
  EndQuietFrames();
  check.running = false;
  check.result = MakersClear{};
}

MakersClear CheckMakersClear(const std::string& replay) {
  StartMakersClearCheck(replay);
  while (!ContinueMakersClearCheck(kMostCheckedClearFrames)) {
  }
  return check.result;
}
