// CPU per frame of the game's scenes against the drawing floor, measured side by side in one run, and the
// game logic alone on the worst case. Run in the game's folder: kaede_frame_bench SOLUTIONS_DIR [ROUNDS].
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FloorRenderer.h"
#include "app/MainLoop.h"
#include "app/SceneTable.h"
#include "input/Input.h"
#include "platform/devices/Devices.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "platform/video/Window.h"
#include "play/NearbyCells.h"
#include "play/StageStart.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

constexpr int kFramesPerRound = 50;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Frames an input script holds input for: the sum of its COUNT fields.
int ScriptFrames(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return 0;
  int total = 0;
  char line[512];
  while (std::fgets(line, sizeof line, file)) {
    int count = 0;
    if (line[0] != '#' && std::sscanf(line, "%d", &count) == 1) total += count;
  }
  std::fclose(file);
  return total;
}

// One whole frame as the main loop runs it, ending when its pixels are on the back buffer.
void GameFrame() {
  BeginFrame();
  RunInputAndScene(RunScene);
  ReadPixel(0, 0);
  PresentFrame();
}

struct Figures {
  double median = 0, p99 = 0;
};

Figures Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return {};
  return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 99 / 100)]};
}

// A scene reached from a fresh start: how to get there, and then each measured frame stays in it.
struct Scenario {
  const char* name;
  std::function<bool()> reach;  // runs frames until the scene is there; false when it cannot be reached
};

void StartKitIn(bool draw) {
  StopKit();
  KitSettings settings;
  settings.headless = true;
  settings.draw = draw;
  SetKitSettings(settings);
  StartKit();
  SelectBackBuffer();
  // Each scenario boots afresh: the boot frame loads the pictures into the new kit.
  ResetGameState();
  game.func_state = kSceneBoot;
}

// After the boot frame: a game at the stage, as the title's START begins one.
void StartGameAt(int stage, int difficulty) {
  game.stageNumber = stage;
  game.difficulty = difficulty;
  game.checkpointReached = false;
  game.quitTarget = kSceneTitle;
  LoadStoryStages();
  game.func_state = kSceneGameStart;
}

// Boots, then starts a game at the stage with the stored solution as input, up to the first play frame.
bool ReachStage(const std::string& solutions, int stage, int difficulty) {
  char name[64];
  std::snprintf(name, sizeof name, "/stage%02d-%s.txt", stage, difficulty == 2 ? "hard" : "normal");
  std::string error;
  if (!LoadInputScript(solutions + name, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  GameFrame();
  StartGameAt(stage, difficulty);
  for (int frame = 0; frame < 5000 && game.func_state != kScenePlay; ++frame) GameFrame();
  // Some way into the stage, where the characters are busy.
  for (int frame = 0; frame < 60 && game.func_state == kScenePlay; ++frame) GameFrame();
  return game.func_state == kScenePlay;
}

// Four screens whose every cell is a live block, and 200 walkers among them.
void BuildWorstCase() {
  game.stageNumber = 15;
  game.difficulty = 1;
  int walkers = 0;
  for (int screen = 0; screen < StageScreenCount(); ++screen) {
    StageRecord& record = *StageScreen(screen);
    for (int column = 0; column < kStageColumns; ++column) {
      for (int row = 0; row < kStageRows; ++row) {
        record.hosei[column][row] = {-1, 0, 0};
        record.block[column][row] = {1, 0, 0};
        // The heroine stands in the first columns, away from the walkers, so the try goes on.
        const bool walker = row % 3 == 1 && walkers < kActorCount && (screen > 0 || column > 4);
        record.chara[column][row] = {walker ? 3 : -1, 0, 0};
        walkers += walker;
      }
    }
    if (screen == 0) record.chara[1][8] = {0, 0, 0};
  }
  game.scroll[0] = 0;
  game.scroll[1] = 0;
  StartStage();
  game.func_state = kScenePlay;
}

bool ReachWorstCase() {
  GameFrame();
  BuildWorstCase();
  for (int frame = 0; frame < 10; ++frame) GameFrame();
  return game.func_state == kScenePlay;
}

// Game frames and floor frames in alternating rounds, so both see the same load on the machine.
void MeasureScene(const Scenario& scenario, int rounds) {
  StartKitIn(true);
  if (!scenario.reach()) {
    std::printf("%-22s could not be reached\n", scenario.name);
    return;
  }
  CaptureDrawCalls(true);
  ClearCapturedDrawCalls();
  GameFrame();
  FloorRenderer floor;
  floor.Prepare(CapturedDrawCalls());
  const size_t calls = floor.Calls();
  CaptureDrawCalls(false);
  ClearCapturedDrawCalls();

  std::vector<double> gameMs, floorMs;
  for (int round = 0; round < rounds; ++round) {
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
      const double start = ThreadCpuMs();
      GameFrame();
      gameMs.push_back(ThreadCpuMs() - start);
    }
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
      const double start = ThreadCpuMs();
      floor.DrawFrame();
      floorMs.push_back(ThreadCpuMs() - start);
    }
  }
  const Figures g = Summarise(gameMs), f = Summarise(floorMs);
  std::printf("%-22s %5zu calls  game %7.3f / %7.3f ms  floor %7.3f / %7.3f ms  ratio %5.2f / %5.2f\n", scenario.name,
              calls, g.median, g.p99, f.median, f.p99, g.median / f.median, g.p99 / f.p99);
  StopKit();
}

// The play frame without drawing, with the nearby-cell scan and with the full scan as reference.
void MeasureLogic(int rounds) {
  std::vector<double> nearMs, fullMs;
  for (bool full : {false, true}) {
    StartKitIn(false);
    ReachWorstCase();
    UseFullCellScan(full);
    std::vector<double>& samples = full ? fullMs : nearMs;
    for (int frame = 0; frame < rounds * kFramesPerRound; ++frame) {
      const double start = ThreadCpuMs();
      GameFrame();
      samples.push_back(ThreadCpuMs() - start);
    }
    UseFullCellScan(false);
    StopKit();
  }
  const Figures n = Summarise(nearMs), f = Summarise(fullMs);
  std::printf("%-22s logic only: nearby cells %7.4f / %7.4f ms  full scan %7.4f / %7.4f ms  ratio %5.2f\n",
              "worst case", n.median, n.p99, f.median, f.p99, n.median / f.median);
}

// A stored solution replayed to its last frame, timed after the boot frame (the kit's start and the loading
// of the data are left out): frames per second of wall time, logic only and drawn.
void MeasureReplay(const std::string& solutions, int stage, int difficulty, const char* name) {
  double perSecond[2] = {};
  int frames = 0;
  for (bool draw : {false, true}) {
    StartKitIn(draw);
    std::string error;
    if (!LoadInputScript(solutions + "/" + name, error)) {
      std::printf("%s\n", error.c_str());
      return;
    }
    frames = ScriptFrames(solutions + "/" + name);
    GameFrame();  // the boot frame, loading the data, belongs to the start-up
    const auto start = std::chrono::steady_clock::now();
    StartGameAt(stage, difficulty);
    for (int frame = 2; frame <= frames; ++frame) GameFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    perSecond[draw] = (frames - 1) / seconds;
    StopKit();
  }
  std::printf("replay %-20s %5d frames: logic only %8.0f frames/s, drawn %6.0f frames/s, ratio %5.1f\n", name, frames,
              perSecond[0], perSecond[1], perSecond[0] / perSecond[1]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: (in the game folder) kaede_frame_bench SOLUTIONS_DIR [ROUNDS]\n");
    return 2;
  }
  const std::string solutions = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const Scenario scenarios[] = {
      {"title",
       [] {
         for (int frame = 0; frame < 30; ++frame) GameFrame();
         return game.func_state == kSceneTitle;
       }},
      {"conversation",
       [] {
         GameFrame();
         game.stageNumber = 1;
         game.difficulty = 1;
         LoadStoryStages();
         game.func_state = kSceneGameStart;
         for (int frame = 0; frame < 120; ++frame) GameFrame();
         return game.func_state == kSceneConversation;
       }},
      {"stage 1 play", [&solutions] { return ReachStage(solutions, 1, 1); }},
      {"stage 15 play (HARD)", [&solutions] { return ReachStage(solutions, 15, 2); }},
      {"worst case", ReachWorstCase},
  };
  std::printf("CPU per frame, median / 99th percentile, %d rounds of %d frames each side\n", rounds, kFramesPerRound);
  for (const Scenario& scenario : scenarios) MeasureScene(scenario, rounds);
  MeasureLogic(rounds);
  for (int repeat = 0; repeat < 3; ++repeat) {
    MeasureReplay(solutions, 1, 1, "stage01-normal.txt");
    MeasureReplay(solutions, 15, 2, "stage15-hard.txt");
  }
  return 0;
}
