// Recording tries and runs frame by frame, and keeping each stage's best and last try in replays/.
#include "replay/Recorder.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "input/Input.h"
#include "input/KeyConfig.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/video/Window.h"
#include "play/AssistMark.h"
#include "play/Medals.h"
#include "replay/PlayState.h"
#include "replay/ReplayFile.h"
#include "state/GameState.h"

namespace {

struct Recording {
  ReplayHeader header;
  std::vector<FrameInput> frames;
  std::vector<PlayCheck> checks;
};

bool keepTries = true;
std::string gameVersion = "kaede";
std::string runPath;
bool runWritten = false;
Recording run;
int runFrames = 0;
bool tryRunning = false;
Recording current;
TryResult lastTry;
int sceneBefore = kSceneBoot;  // the scene the frame started in: the one the last frame ended in

// The buttons each player holds, as pad bits of the default pad configuration, and a focus loss. Frame 1 loads
// the keys after reading the devices, so its buttons are read again with the keys it loaded: a key held from the
// first frame has counted two frames on the second, and the title tells a press from a hold.
FrameInput CaptureInput(int frame) {
  FrameInput in;
  in.focusLost = FocusLostThisFrame();
  for (int p = 0; p < kPlayers; ++p) {
    const KeyConfig& pad = DefaultKeyConfig(2 * p);
    for (int b = 0; b < kButtonCount; ++b) {
      const bool held = frame <= 1 ? ButtonHeldAsConfigured(p, static_cast<ButtonId>(b)) : game.buttons[p][b] >= 1;
      if (held) in.pads[p] |= static_cast<uint16_t>(1 << (pad.*kButtonFields[b]));
    }
  }
  in.space = game.KeyPressCount[kKeySpace] != 0;
  in.escape = game.KeyPressCount[kKeyEscape] != 0;
  return in;
}

void NoteFrame(Recording& r, const FrameInput& in) {
  r.frames.push_back(in);
  const int frame = static_cast<int>(r.frames.size());
  if (frame % kCheckEvery == 0) r.checks.push_back(CurrentPlayCheck(frame));
}

// The assist the try or run starts with; the settings screen, where it changes, lies outside every try.
void NoteAssist(ReplayHeader& h) {
  h.speed = GameSpeedPercent();
  h.noMisses = game.noMisses;
}

void FillSettings(ReplayHeader& h) {
  h.game = gameVersion;
  for (int i = 0; i < 3; ++i) h.progress[i] = game.progress[i];
}

// The try's first frame is the one whose end showed the stage's intro; in its replay that frame is the boot
// frame, which holds nothing.
void BeginTry() {
  current = Recording{};
  ReplayHeader& h = current.header;
  h.start = ReplayStart::Try;
  h.stage = game.stageNumber;
  h.difficulty = game.difficulty;
  h.lives = game.heroine.lives;
  h.checkpoint = game.checkpointReached;
  h.heroine = CarriedFrom(game.heroine);
  h.pauseChoice = game.pauseChoice;
  h.slots = SlotLeftovers();
  h.stageHash = CurrentStageHash();
  NoteAssist(h);
  if (h.stage == 0) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&game.stages[0]);
    h.cells.assign(bytes, bytes + sizeof(StageRecord));
  }
  FillSettings(h);
  // The try's frame 1 holds nothing but a focus lost on the way into it, which pauses its first play frame.
  FrameInput first;
  first.focusLost = game.focusLostInTry;
  current.frames.push_back(first);
  tryRunning = true;
}

// The file's bytes, or nothing when it cannot be read.
std::string FileText(const std::string& path) {
  std::string text;
  ReadWholeFile(path, text);
  return text;
}

bool WriteReplay(const std::string& relative, const Recording& r) {
  const std::string text = FormatReplay(r.header, r.frames, r.checks);
  return SaveFileAtomically(relative.c_str(), text.data(), text.size());
}

bool IsStoryStage(int stage) { return stage >= 1 && stage <= kLastStageWithRecords; }

// A best recorded on other stage records can no longer be watched, so any clear replaces it.
bool FasterThanKept(const ReplayHeader& h, const std::string& path) {
  const std::string text = FileText(PathForReading(path));
  ReplayHeader best;
  std::vector<PlayCheck> checks;
  std::string error;
  if (text.empty() || ReadReplay(text, best, checks, error) != ReplayRead::kOk) return true;
  return best.stageHash != h.stageHash || h.playFrames < best.playFrames;
}

// The play frames of the clear stored at path; -1 when there is none that reads.
int StoredClearFrames(const std::string& path) {
  const std::string text = FileText(PathForReading(path));
  ReplayHeader clear;
  std::vector<PlayCheck> checks;
  std::string error;
  if (text.empty() || ReadReplay(text, clear, checks, error) != ReplayRead::kOk) return -1;
  return clear.playFrames;
}

// The medal of a clear without help, and whether it beats the medal of the best it replaces; read before the clear is
// kept, since an editor stage's clear may become its maker's clear and so its target.
void NoteMedal(const ReplayHeader& h, bool kept) {
  const int target = TryTarget(h.stage, h.difficulty, h.stageHash);
  if (target <= 0) return;
  const Medal medal = MedalFor(h.playFrames, target);
  game.lastTryTarget = target;
  game.lastTryMedal = medal;
  if (!kept || !IsStoryStage(h.stage)) return;
  const int best = StoredBestFrames(h.stage, h.difficulty);
  game.lastTryNewMedal = medal > (best < 0 ? kNoMedal : MedalFor(best, target));
}

void EndTry(const char* outcome) {
  tryRunning = false;
  ReplayHeader& h = current.header;
  h.frames = static_cast<int>(current.frames.size());
  h.outcome = outcome;
  h.outcomeFrame = h.frames;
  // The last frame is always checked: the state the outcome left.
  if (current.checks.empty() || current.checks.back().frame != h.frames) {
    PlayCheck last = CurrentPlayCheck(h.frames);
    current.checks.push_back(last);
  }
  lastTry = TryResult{outcome, h.frames, h.playFrames, false};
  game.lastTryFrames = h.playFrames;
  game.lastTryNewBest = false;
  game.lastTryTarget = 0;
  game.lastTryMedal = kNoMedal;
  game.lastTryNewMedal = false;
  // An assisted clear is kept as the last try only: best times, medals and the maker's clear are for clears without
  // help.
  const bool keeping = keepTries && !FileWritesForbidden();
  const bool bestKept = h.outcome == std::string("clear") && !AssistOn();
  if (bestKept) NoteMedal(h, keeping);
  if (!keeping) return;
  if (IsStoryStage(h.stage)) {
    if (bestKept && FasterThanKept(h, StageReplayPath(h.stage, h.difficulty, "best"))) {
      lastTry.newBest = WriteReplay(StageReplayPath(h.stage, h.difficulty, "best"), current);
      game.lastTryNewBest = lastTry.newBest;
    }
    WriteReplay(StageReplayPath(h.stage, h.difficulty, "last"), current);
  } else {
    WriteReplay("replays/edit-last.txt", current);
    // The maker's clear of this very stage, which its code carries when it is shared.
    const std::string clear = MakersClearPath(h.stageHash);
    if (bestKept && FasterThanKept(h, clear)) WriteReplay(clear, current);
  }
}

const char* OutcomeOfLeaving(int scene) {
  if (scene == kSceneStageClear) return "clear";
  if (scene == kSceneMiss) return game.heroine.lives <= 0 && !game.noMisses ? "game-over" : "miss";
  return "give-up";
}

}  // namespace

void RecordFrame() {
  const int frame = ++runFrames;
  const FrameInput in = CaptureInput(frame);
  const int scene = game.func_state;
  if (frame == 1) NoteAssist(run.header);
  if (!runPath.empty()) NoteFrame(run, in);
  if (tryRunning) {
    NoteFrame(current, in);
    if (sceneBefore == kScenePlay) ++current.header.playFrames;
    if (!IsTryScene(scene)) EndTry(OutcomeOfLeaving(scene));
  }
  if (!tryRunning && scene == kSceneStageIntro && sceneBefore != kSceneStageIntro) BeginTry();
  sceneBefore = scene;
}

void FinishRecording() {
  if (tryRunning) EndTry("quit");
  if (runPath.empty()) return;
  ReplayHeader& h = run.header;
  h.start = ReplayStart::Boot;
  h.frames = static_cast<int>(run.frames.size());
  h.stageHash = StoryStagesHash();
  h.outcome = lastTry.outcome;
  h.outcomeFrame = lastTry.frame;
  h.playFrames = lastTry.playFrames;
  FillSettings(h);
  if (run.checks.empty() || run.checks.back().frame != h.frames) run.checks.push_back(CurrentPlayCheck(h.frames));
  const std::string text = FormatReplay(h, run.frames, run.checks);
  std::ofstream file(runPath, std::ios::binary | std::ios::trunc);
  file << text;
  runWritten = static_cast<bool>(file);
}

void RecordRunTo(const std::string& path) { runPath = path; }

void NoteRunStartingPoint(int stage, int difficulty, bool editor) {
  run.header.stage = stage;
  run.header.difficulty = difficulty;
  run.header.editor = editor;
}
bool RunRecordingWritten() { return runWritten; }
void KeepTries(bool keep) { keepTries = keep; }
void SetRecordedGameVersion(const std::string& version) { gameVersion = version; }
const std::string& RecordedGameVersion() { return gameVersion; }
const TryResult& LastTry() { return lastTry; }

void ForgetRunningTry() { tryRunning = false; }

void ResetRecorder() {
  run = Recording{};
  runFrames = 0;
  current = Recording{};
  tryRunning = false;
  lastTry = TryResult{};
  sceneBefore = kSceneBoot;
  runWritten = false;
}

std::string StageReplayPath(int stage, int difficulty, const char* kind) {
  char name[64];
  std::snprintf(name, sizeof name, "replays/stage%02d-%s-%s.txt", stage,
                difficulty == kDifficultyHard ? "hard" : "normal", kind);
  return name;
}

bool IsTryScene(int scene) {
  return scene == kSceneStageIntro || scene == kSceneStageSetup || scene == kScenePlay || scene == kScenePause;
}

std::string MakersClearPath(const std::string& stageHash) {
  return "replays/edit-clear-" + stageHash.substr(0, 16) + ".txt";
}

int StoredBestFrames(int stage, int difficulty) {
  return StoredClearFrames(StageReplayPath(stage, difficulty, "best"));
}

int TryTarget(int stage, int difficulty, const std::string& stageHash) {
  if (stage == 0) return StoredClearFrames(MakersClearPath(stageHash));
  return StoryStageTarget(stage, difficulty);
}
