// Benchmarks of the per-frame work on the largest stage the game can hold: four full screens and
// 200 characters, motion and contacts alone, and the whole play frame with drawing in headless mode.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/Startup.h"
#include "assets/Assets.h"
#include "platform/video/Window.h"
#include "play/Characters.h"
#include "play/Motion.h"
#include "play/NearbyCells.h"
#include "play/Render.h"
#include "play/Rules.h"
#include "play/StageStart.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// Stage 15 (four screens): a floor on every screen, blocks scattered over every column,
// and walkers filling all 200 character slots.
void BuildBusiestStage() {
  ResetGameState();
  FillStageTables();
  FillBlockTypes();
  game.stageNumber = 15;
  game.difficulty = kDifficultyNormal;
  for (int p = 0; p < game.stageScreenCount[15]; ++p) {
    StageRecord& r = game.stages[game.stageScreens[15][p]];
    for (int c = 0; c < kStageColumns; ++c) {
      for (int row = 0; row < kStageRows; ++row) {
        r.hosei[c][row] = {-1, 0, 0};
        r.block[c][row] = {(row == 14 || (c + row) % 5 == 0) ? 1 : -1, 0, 0};
        r.chara[c][row] = {(row == 3 || row == 8) ? 3 : -1, c % 4, 0};
      }
    }
    if (p == 0) r.chara[10][12] = {0, 0, 0};
  }
  StartStage();
}

// Argument 0: the nearby-cell scan the game uses; 1: every cell of the stage, for reference.
void BM_MotionAndContactsBusiestStage(benchmark::State& state) {
  BuildBusiestStage();
  UseFullCellScan(state.range(0) == 1);
  const Actor heroine = game.heroine;
  Actor actors[kActorCount];
  std::memcpy(actors, game.actors, sizeof actors);
  for (auto _ : state) {
    ControlHeroine();
    MoveActor(game.heroine);
    UpdateCharacters();
    for (const Actor& a : game.actors) benchmark::DoNotOptimize(a.active && Touches(game.heroine, a));
    state.PauseTiming();
    game.heroine = heroine;
    std::memcpy(game.actors, actors, sizeof actors);
    state.ResumeTiming();
  }
  UseFullCellScan(false);
}
BENCHMARK(BM_MotionAndContactsBusiestStage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawPlaySceneBusiestStage(benchmark::State& state) {
  KitSettings settings;
  settings.headless = true;
  SetKitSettings(settings);
  StartKit();
  BuildBusiestStage();
  LoadAssets();  // from the working folder: run the benchmark in build/game to draw the real pictures
  for (auto _ : state) {
    ClearScreen();
    DrawPlayScene();
  }
  StopKit();
}
BENCHMARK(BM_DrawPlaySceneBusiestStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
