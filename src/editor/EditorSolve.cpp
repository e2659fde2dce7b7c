// The solver runs as its own program beside the game (kaede_solver): it keeps the whole game state of its own, which
// a thread inside the game could not, and the game only reads its progress lines and its result script.
#include "editor/EditorSolve.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/Input.h"
#include "platform/files/Paths.h"
#include "platform/system/ChildProgram.h"
#include "platform/system/Log.h"
#include "play/Rules.h"
#include "replay/PlayState.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/Watch.h"
#include "state/GameState.h"

namespace {

constexpr int kKeySolve = kKeyS;
constexpr int kKeyWatch = kKeyW;
constexpr const char* kStageFile = "solver/stage.dat";
constexpr const char* kRunFile = "solver/run.txt";
// A try's replay begins on the frame that sets up the intro; the intro and the stage set-up come before play.
constexpr int kFramesBeforePlay = kIntroFrames + 2;
// The pad bits a replay holds for the default pad: left, right and rise.
constexpr uint16_t kPadLeft = 1 << 1, kPadRight = 1 << 2, kPadRise = 1 << 4;

struct Search {
  SolveStatus status;
  StageRecord asked{};  // the stage as it was when the search was asked for
  int difficulty = 1;
  std::vector<FrameInput> run;  // the run found, its frames of play
  std::string output;           // the solver's lines not yet read whole
};
Search search;

std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

// "frame N: ..." lines tell how far the search has come.
void ReadProgress() {
  search.output += TakeChildProgramOutput();
  for (size_t end; (end = search.output.find('\n')) != std::string::npos;) {
    const std::string line = search.output.substr(0, end);
    search.output.erase(0, end + 1);
    int frame = 0;
    if (std::sscanf(line.c_str(), "frame %d:", &frame) == 1) search.status.searchedFrames = frame;
  }
}

// The play frames of the solver's script: the lines after "# play".
std::vector<FrameInput> ReadRun(const std::string& path) {
  std::ifstream in(path);
  std::vector<FrameInput> run;
  bool play = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "# play") play = true;
    if (!play || line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int count = 0;
    words >> count;
    FrameInput input;
    for (std::string key; words >> key;) {
      if (key == "LEFT") input.pads[0] |= kPadLeft;
      if (key == "RIGHT") input.pads[0] |= kPadRight;
      if (key == "C") input.pads[0] |= kPadRise;
    }
    for (int i = 0; i < count && static_cast<int>(run.size()) < kMostReplayFrames; ++i) run.push_back(input);
  }
  return run;
}

void Start() {
  search = Search{};
  search.asked = game.stages[0];
  search.difficulty = game.difficulty;
  const std::string solver = ProgramBesideGame("kaede_solver");
  const std::string stagePath = PathForWriting(kStageFile);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(stagePath).parent_path(), ignored);
  std::ofstream file(stagePath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(&search.asked), sizeof search.asked);
  file.close();
  std::string error;
  const std::string data = DataFolder().empty() ? "." : DataFolder();
  const std::vector<std::string> args = {solver,
                                         "--game",
                                         Absolute(data),
                                         "--stage",
                                         "0",
                                         "--cells",
                                         Absolute(stagePath),
                                         "--difficulty",
                                         std::to_string(search.difficulty),
                                         "--max-frames",
                                         std::to_string(kSolveMostFrames),
                                         "--out",
                                         Absolute(PathForWriting(kRunFile))};
  const bool started = !solver.empty() && file && StartChildProgram(args, error);
  search.status.state = started ? SolveState::kSearching : SolveState::kUnavailable;
}

void Follow() {
  ReadProgress();
  search.status.seconds = static_cast<int>(ChildProgramSeconds());
  if (ChildProgramRunning()) {
    if (ChildProgramSeconds() >= kSolveSeconds) {
      StopChildProgram();
      search.status.state = SolveState::kNoWay;
    }
    return;
  }
  ReadProgress();
  const int status = ChildProgramExitStatus();
  if (status == 0) search.run = ReadRun(PathForReading(kRunFile));
  if (status == 0 && !search.run.empty()) {
    search.status.state = SolveState::kClearable;
    search.status.runFrames = static_cast<int>(search.run.size());
  } else {
    search.status.state = status == 1 ? SolveState::kNoWay : SolveState::kUnavailable;
  }
}

// The run found, as a replay of a try of the editor's stage.
std::string RunAsReplay() {
  ReplayHeader header;
  header.game = RecordedGameVersion();
  header.start = ReplayStart::Try;
  header.stage = 0;
  header.difficulty = search.difficulty;
  header.lives = kStartingLives;
  const int stageNumber = game.stageNumber;
  game.stageNumber = 0;
  header.stageHash = CurrentStageHash();
  game.stageNumber = stageNumber;
  std::vector<FrameInput> frames(kFramesBeforePlay);
  frames.insert(frames.end(), search.run.begin(), search.run.end());
  header.frames = static_cast<int>(frames.size());
  header.playFrames = static_cast<int>(search.run.size());
  header.outcome = "clear";
  header.outcomeFrame = header.frames;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&search.asked);
  header.cells.assign(bytes, bytes + sizeof search.asked);
  return FormatReplay(header, frames, {});
}

}  // namespace

void RunEditorSolve() {
  // A result speaks of the stage as it was asked about; a change makes it (and a search for it) void.
  if (search.status.state != SolveState::kIdle && std::memcmp(&search.asked, &game.stages[0], sizeof search.asked)) {
    ResetEditorSolve();
  }
  // The page's one touch button asks, stops, and watches a run once one is found.
  const bool touchAsked = TouchActionNewlyPressed(kTouchSolve);
  const bool watch = search.status.state == SolveState::kClearable && (KeyNewlyPressed(kKeyWatch) || touchAsked);
  if (KeyNewlyPressed(kKeySolve) || (touchAsked && !watch)) {
    if (search.status.state == SolveState::kSearching) {
      StopChildProgram();
      search.status.state = SolveState::kStopped;
    } else {
      Start();
    }
    return;
  }
  if (search.status.state == SolveState::kSearching) Follow();
  if (watch) {
    std::string error;
    if (!StartWatching(RunAsReplay(), game.func_state, error)) WriteLog(("solver run: " + error + "\n").c_str());
  }
}

const SolveStatus& EditorSolveStatus() { return search.status; }

void ResetEditorSolve() {
  if (search.status.state == SolveState::kSearching) StopChildProgram();
  search = Search{};
}
