// The soak run: the whole game, headless, on seeded random input and hostile stage files, for a given
// number of frames; reports the scenes visited, resident memory along the way and every bad file written.
//
//   kaede_soak --frames N --seed S --workdir DIR   (DIR: a copy of the game's data folder)
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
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
#include "platform/devices/Devices.h"
#include "platform/internal/KitCore.h"
#include "platform/internal/SoundTable.h"
#include "platform/video/Window.h"
#include "state/GameState.h"

namespace {

constexpr int kMemorySamples = 100;
// Resident memory may wander by allocator noise once the run has seen all its scenes, but not grow.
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
  long long firstFrameOfLastNewScene = 0;
  std::vector<long> memoryKb;
  const long long sampleEvery = frames / kMemorySamples > 0 ? frames / kMemorySamples : 1;
  long long ran = 0;
  LoopHooks hooks;
  hooks.afterFrame = [&] {
    ran = CurrentFrame();
    kitCore.settings.draw = (ran + 1) % drawEvery == 0;
    // Sounds are decoded when first played, so the first play of a long one late in the run would look
    // like growth; decoding them all after the boot frame leaves only the game's own memory to watch.
    if (ran == 1) {
      for (int handle = 1; KitSound* sound = FindSound(handle); ++handle) DecodeSound(*sound);
    }
    if (sceneFrames[game.func_state]++ == 0) firstFrameOfLastNewScene = ran;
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
  // A scene entered for the first time makes what it needs once (glyphs, turned pictures, buffers), so
  // memory is watched from the first tenth after the last new scene (at the earliest from 10 %): the mean
  // of that tenth's samples against the mean of the last tenth's. Single samples move by tens of MB either
  // way with the allocator's noise (freed surfaces held back by the sanitizer, pages not handed back yet).
  bool flat = true;
  const size_t tenth = memoryKb.size() / 10;
  const size_t settled = std::max<size_t>(tenth, static_cast<size_t>(firstFrameOfLastNewScene / sampleEvery) + 1);
  const auto meanOf = [&](size_t from) {
    long sum = 0;
    for (size_t i = from; i < from + tenth; ++i) sum += memoryKb[i];
    return sum / static_cast<long>(tenth);
  };
  std::printf("last new scene first seen at frame %lld\n", firstFrameOfLastNewScene);
  if (tenth > 0 && settled + tenth <= memoryKb.size() - tenth) {
    const long early = meanOf(settled);
    const long late = meanOf(memoryKb.size() - tenth);
    flat = late - early <= kFlatToleranceKb;
    std::printf(
        "resident memory: first %ld KB, mean after the last new scene %ld KB, of the last tenth %ld KB, "
        "highest %ld KB (%s)\n",
        memoryKb.front(), early, late, *std::max_element(memoryKb.begin(), memoryKb.end()), flat ? "flat" : "GROWING");
  } else {
    std::printf("resident memory: not judged, the last new scene came too late in the run\n");
  }
  std::printf("resident MB by hundredth:");
  for (long kb : memoryKb) std::printf(" %ld", kb / 1024);
  std::printf("\n");
  std::printf("files written by the run: %d checked, %zu bad\n", checked, faults.size());
  for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
  const bool ok = status == 0 && ran >= frames && faults.empty() && flat;
  return ok ? 0 : 1;
}
