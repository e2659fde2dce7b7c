// The soak run: the whole game, headless, on seeded random input and hostile stage files, for a given
// number of frames; reports the scenes visited, resident memory along the way and every bad file written.
//
//   kaede_soak --frames N --seed S --workdir DIR   (DIR: a copy of the game's data folder)
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "SoakFiles.h"
#include "SoakInput.h"
#include "app/MainLoop.h"
#include "platform/Devices.h"
#include "platform/KitCore.h"
#include "platform/Window.h"
#include "state/GameState.h"

namespace {

constexpr int kMemorySamples = 100;
// Resident memory may wander by allocator noise after the first tenth of the run, but not grow.
constexpr long kFlatToleranceKb = 16 * 1024;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = 100000;
  unsigned seed = 1;
  std::string workdir;
  CLI::App app{"Soak: the game on random input and hostile stage files"};
  app.add_option("--frames", frames)->check(CLI::PositiveNumber);
  app.add_option("--seed", seed);
  app.add_option("--workdir", workdir)->required();
  // Drawing the whole picture in software under the sanitizers costs several times a frame's logic;
  // drawing one frame in N still draws every scene the run stays in, on the state it reached.
  int drawEvery = 8;
  app.add_option("--draw-every", drawEvery, "Draw one frame in N (1: every frame)")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  if (chdir(workdir.c_str()) != 0) {
    std::cerr << "cannot change to folder '" << workdir << "'\n";
    return 2;
  }
  std::mt19937 random(seed);
  const auto before = LayHostileFiles(random);
  WriteSoakScript("soak-input.txt", frames, random);
  std::string error;
  if (!LoadInputScript("soak-input.txt", error)) {
    std::cerr << error << "\n";
    return 2;
  }

  KitSettings kit;
  kit.headless = true;
  SetKitSettings(kit);
  std::map<int, long long> sceneFrames;
  std::vector<long> memoryKb;
  const long long sampleEvery = frames / kMemorySamples > 0 ? frames / kMemorySamples : 1;
  long long ran = 0;
  LoopHooks hooks;
  hooks.afterFrame = [&] {
    ran = CurrentFrame();
    kitCore.settings.draw = (ran + 1) % drawEvery == 0;
    sceneFrames[game.func_state] += 1;
    if (CurrentFrame() % sampleEvery != 0) return;
    memoryKb.push_back(ResidentKb());
    // A line every tenth of the run, so a long run shows how far it got.
    if (memoryKb.size() % 10 == 0) {
      std::printf("frame %lld: resident %ld KB, %zu scenes seen\n", ran, memoryKb.back(), sceneFrames.size());
      std::fflush(stdout);
    }
  };
  hooks.shouldEnd = [frames] { return CurrentFrame() >= frames; };
  const int status = RunGame(hooks);

  int checked = 0;
  const std::vector<std::string> faults = CheckWrittenFiles(before, &checked);
  std::printf("seed %u: %lld of %lld frames, loop status %d\n", seed, ran, frames, status);
  std::printf("frames per scene:");
  for (const auto& [scene, count] : sceneFrames) std::printf(" %d:%lld", scene, count);
  std::printf("\n");
  bool flat = true;
  if (!memoryKb.empty()) {
    const size_t tenth = memoryKb.size() / 10;
    long later = 0;
    for (size_t i = tenth; i < memoryKb.size(); ++i) later = std::max(later, memoryKb[i]);
    flat = later - memoryKb[tenth] <= kFlatToleranceKb;
    std::printf("resident memory: first %ld KB, at 10%% %ld KB, highest after %ld KB, last %ld KB (%s)\n",
                memoryKb.front(), memoryKb[tenth], later, memoryKb.back(), flat ? "flat" : "GROWING");
  }
  std::printf("files written by the run: %d checked, %zu bad\n", checked, faults.size());
  for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
  const bool ok = status == 0 && ran >= frames && faults.empty() && flat;
  return ok ? 0 : 1;
}
