// The runner's command line: what each option asks of the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/GameState.h"

constexpr const char* kGameVersion = "kaede 0.1.0";

struct RunOptions {
  bool headless = false;
  std::string workdir;
  int frames = 0;
  std::string inputScript;
  std::vector<std::string> screenshots;
  std::string dumpState;
  std::string trace;
  std::string frameCpu;
  std::string drawLog;
  std::string clipboard;  // a file whose text a headless run's clipboard starts with
  int stage = 0;
  int difficulty = kDifficultyNormal;
  bool editor = false;
  std::string language;
  bool noDraw = false;
  int scale = 0;
  std::optional<bool> fullscreen;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<int> speed;  // assist: the game's speed in percent
  bool noMisses = false;     // assist: a miss costs no life
  std::optional<int> ghost;  // a GhostChoice
  std::string record;
  std::string replay;
  std::string verifyReplay;
  std::string open;  // a code, a link or a file; also the lone FILE argument
  int stageCode = 0;
};

// Reads the command line into o: -1 when the run goes on, otherwise the exit status (0 after --help or --version, 2
// for bad options, with CLI11's message said).
int ParseRunOptions(int argc, char** argv, RunOptions& o);
