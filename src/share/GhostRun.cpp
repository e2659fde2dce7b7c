// The ghost's run played in quiet frames beside the game: the player's best, a story stage's solution or an editor
// stage's maker's clear, set up as a try and played as the main loop would play it, nothing drawn or heard.
#include "share/GhostRun.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "input/Input.h"
#include "platform/devices/Devices.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/video/Window.h"
#include "play/Ghost.h"
#include "play/Medals.h"
#include "play/Rules.h"
#include "replay/PlayState.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "share/MakersClear.h"
#include "state/Settings.h"

namespace {

// What a try's frames change of the game state: all of it but the stage records and the read buffer, which the run
// shares with the game (it is set up on the records the game holds, read again from no file), and the conversation
// script, which no frame of a try reads. Only these are kept aside and put back, 2 % of the state, so that a slice
// costs a little more than the frames it plays.
constexpr size_t kStagesBegin = offsetof(GameState, stages);
constexpr size_t kStagesEnd = offsetof(GameState, stageScreenCount);
constexpr size_t kScriptBegin = offsetof(GameState, conversationScript);
constexpr size_t kScriptEnd = offsetof(GameState, conversationText);

struct TryParts {
  unsigned char head[kStagesBegin];
  unsigned char middle[kScriptBegin - kStagesEnd];
  unsigned char tail[sizeof(GameState) - kScriptEnd];
};

void KeepParts(TryParts& parts) {
  const auto* state = reinterpret_cast<const unsigned char*>(&game);
  std::memcpy(parts.head, state, sizeof parts.head);
  std::memcpy(parts.middle, state + kStagesEnd, sizeof parts.middle);
  std::memcpy(parts.tail, state + kScriptEnd, sizeof parts.tail);
}

void PutParts(const TryParts& parts) {
  auto* state = reinterpret_cast<unsigned char*>(&game);
  std::memcpy(state, parts.head, sizeof parts.head);
  std::memcpy(state + kStagesEnd, parts.middle, sizeof parts.middle);
  std::memcpy(state + kScriptEnd, parts.tail, sizeof parts.tail);
}

// The game's own state is kept aside while the run's frames play, and the run's while the game's do.
struct Making {
  bool waiting = false;  // chosen when the try began, set up in the frame after
  bool running = false;
  ReplayHeader header;
  std::string script;
  TryParts runState;
  TryParts kept;
  int frame = 1;
  int sceneBefore = 0;
};
Making making;
std::string madeFrom;  // the script and header of the path last made, so a retry keeps it
int sceneBefore = kSceneBoot;

std::string FileText(const std::string& path) {
  std::string text;
  ReadWholeFile(PathForReading(path), text);
  return text;
}

// A clear stored as a replay: its header, and its text as the run's script; false when it is none.
bool StoredClear(const std::string& path, ReplayHeader& header, std::string& script) {
  script = FileText(path);
  std::vector<PlayCheck> checks;
  std::string error;
  return !script.empty() && ReadReplay(script, header, checks, error) == ReplayRead::kOk &&
         header.start == ReplayStart::Try && header.outcome == "clear";
}

// A story stage's solution as a try: a new game's heroine and lives, nothing held through the try's first frame, the
// intro and the set-up, then the solution's play.
bool SolutionRun(ReplayHeader& header, std::string& script) {
  const char* run = StoryStageTargetRun(game.stageNumber, game.difficulty);
  if (run[0] == '\0') return false;
  header = ReplayHeader{};
  header.stage = game.stageNumber;
  header.difficulty = game.difficulty;
  header.lives = kStartingLives;
  header.heroine.known = true;
  header.stageHash = CurrentStageHash();
  header.playFrames = StoryStageTarget(game.stageNumber, game.difficulty);
  header.frames = kIntroFrames + 2 + header.playFrames;
  script = std::to_string(kIntroFrames + 2) + "\n" + run;
  return true;
}

// The run the player chose for this try; false when there is none (no ghost).
bool ChosenRun(ReplayHeader& header, std::string& script) {
  const bool story = game.stageNumber >= 1 && game.stageNumber <= kLastStageWithRecords;
  if (!story) return game.stageNumber == 0 && StoredClear(MakersClearPath(CurrentStageHash()), header, script);
  if (game.ghost == kGhostTarget) return SolutionRun(header, script);
  return StoredClear(StageReplayPath(game.stageNumber, game.difficulty, "best"), header, script);
}

// The run's next frame; false once its try has ended, its frames have run out or the path is full.
bool PlayNextFrame() {
  if (making.frame >= making.header.frames) return false;
  ++making.frame;
  StepQuietFrame();
  RunInputAndScene(UsedSceneStep());
  if (making.sceneBefore == kScenePlay && !AddGhostPose(game.heroine)) return false;
  making.sceneBefore = game.func_state;
  return IsTryScene(game.func_state);
}

void StartMaking() {
  making.waiting = false;
  KeepParts(making.kept);
  BeginQuietFrames();
  // Frame 1 of a try is the frame whose end set it up: its script line holds nothing.
  StepQuietFrame();
  std::string error;
  if (LoadInputScriptText(making.script, error)) {
    StartInputScriptAfter(CurrentFrame() - 1);
    if (SetUpTryOnRecords(making.header, error)) {
      making.frame = 1;
      making.sceneBefore = game.func_state;
      KeepParts(making.runState);
      making.running = true;
      PauseQuietFrames();
    }
  }
  if (!making.running) EndQuietFrames();
  PutParts(making.kept);
}

void ContinueMaking() {
  KeepParts(making.kept);
  PutParts(making.runState);
  ResumeQuietFrames();
  bool going = true;
  for (int i = 0; i < kGhostFramesPerSlice && going; ++i) going = PlayNextFrame();
  if (going) {
    KeepParts(making.runState);
    PauseQuietFrames();
  } else {
    EndQuietFrames();
    making.running = false;
  }
  PutParts(making.kept);
}

void StopMaking() {
  making.waiting = false;
  if (!making.running) return;
  ResumeQuietFrames();
  EndQuietFrames();
  making.running = false;
}

// A try begins: the chosen run's path, kept when it is the one made last. Its set-up waits for the next frame, so that
// no frame both begins the try and sets the run up.
void BeginGhostForTry() {
  RestartGhost();
  ReplayHeader header;
  std::string script;
  // A maker's clear being checked has the quiet frames; the try goes without a ghost.
  const bool chosen =
      game.ghost != kGhostOff && UsedSceneStep() != nullptr && !MakersClearChecking() && ChosenRun(header, script);
  const std::string from = chosen ? header.stageHash + "\n" + script : "";
  if (from == madeFrom) return;
  StopMaking();
  ClearGhostPath();
  madeFrom = from;
  if (!chosen) return;
  making.header = header;
  making.script = script;
  making.waiting = true;
}

}  // namespace

void RunGhostStep() {
  const int scene = game.func_state;
  if (sceneBefore == kScenePlay) AdvanceGhost();
  if (scene == kSceneStageIntro && sceneBefore != kSceneStageIntro) {
    BeginGhostForTry();
  } else if (scene < kSceneConversation) {
    // Back in the menus or the editor (the play scenes are numbered from the conversation up), a path left unmade is
    // dropped: the quiet frames are free for a maker's clear to be checked.
    if (making.waiting || making.running) madeFrom.clear();
    StopMaking();
  } else if (making.waiting) {
    StartMaking();
  } else if (making.running) {
    ContinueMaking();
  }
  sceneBefore = scene;
}
