// Checking a maker's clear in place: the try is played frame by frame as the main loop would play it,
// nothing drawn or heard, and the game state put back afterwards.
#include "share/MakersClear.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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

// The try's frames after its first: true with the play frames when it clears where and when the file says.
bool PlayTry(const ReplayHeader& header, const std::vector<PlayCheck>& checks, MakersClear& result) {
  std::map<int, PlayCheck> expected;
  for (const PlayCheck& check : checks) expected[check.frame] = check;
  int sceneBefore = game.func_state;
  int playFrames = 0;
  for (int frame = 2; frame <= header.frames; ++frame) {
    StepQuietFrame();
    RunInputAndScene(runScene);
    if (sceneBefore == kScenePlay) ++playFrames;
    const int scene = game.func_state;
    const auto want = expected.find(frame);
    if (want != expected.end() && !(CurrentPlayCheck(frame) == want->second)) {
      result.why =
          "frame " + std::to_string(frame) + " differs: " + CheckDifference(want->second, CurrentPlayCheck(frame));
      return false;
    }
    if (!IsTryScene(scene)) {
      const bool clear = scene == kSceneStageClear && frame == header.outcomeFrame && playFrames == header.playFrames;
      if (!clear) result.why = "the try does not clear as its file says";
      result.playFrames = playFrames;
      return clear;
    }
    sceneBefore = scene;
  }
  result.why = "the try has not ended by its last frame";
  return false;
}

}  // namespace

void UseSceneStep(SceneStep step) { runScene = step; }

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

MakersClear CheckMakersClear(const std::string& replay) {
  MakersClear result;
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  if (runScene == nullptr) {
    result.why = "the game is not running";
    return result;
  }
  if (ReadReplay(replay, header, checks, result.why) != ReplayRead::kOk) return result;
  if (header.start != ReplayStart::Try || header.stage != 0 || header.outcome != "clear") {
    result.why = "it is not a clear of the stage";
    return result;
  }
  const auto kept = std::make_unique<GameState>(game);
  BeginQuietFrames();
  // Frame 1 of a try's replay is the frame whose end set the try up; its input holds nothing.
  StepQuietFrame();
  if (LoadInputScriptText(replay, result.why)) {
    StartInputScriptAfter(CurrentFrame() - 1);
    if (SetUpReplayTry(header, result.why)) result.verified = PlayTry(header, checks, result);
  }
  EndQuietFrames();
  game = *kept;
  return result;
}
