// The runner: turns command-line options into kit settings and loop hooks, and writes traces and dumps.
#include "app/Runner.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/LanguageChoice.h"
#include "app/MainLoop.h"
#include "app/SettingsFile.h"
#include "app/StateJson.h"
#include "app/VerifyReplay.h"
#include "platform/Devices.h"
#include "platform/Paths.h"
#include "platform/Language.h"
#include "platform/Window.h"
#include "play/PlayRows.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/Watch.h"
#include "share/SharedStageFiles.h"
#include "stages/EditorRows.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

constexpr const char* kVersion = "kaede 0.1.0";

struct Options {
  bool headless = false;
  std::string workdir;
  int frames = 0;
  std::string inputScript;
  std::vector<std::string> screenshots;
  std::string dumpState;
  std::string trace;
  std::string frameCpu;
  std::string drawLog;
  int stage = 0;
  int difficulty = kDifficultyNormal;
  bool editor = false;
  std::string language;
  bool noDraw = false;
  int scale = 0;
  std::optional<bool> fullscreen;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::string record;
  std::string replay;
  std::string verifyReplay;
  std::string open;
  int stageCode = 0;
};

// A stage from --open, set up on the boot frame.
SharedStage openedStage;

// The command line's choices go on top of the settings file's values, and are kept for the next start.
void ApplyWindowOptions(const Options& o, Settings& settings) {
  if (o.scale > 0) {
    settings.windowWidth = kScreenWidth * o.scale;
    settings.windowHeight = kScreenHeight * o.scale;
  }
  if (o.fullscreen) settings.fullscreen = *o.fullscreen;
  if (o.volume) settings.volume = *o.volume;
  if (o.mute) settings.mute = *o.mute;
}

void CopyToKit(const Settings& settings, KitSettings& kit) {
  kit.windowWidth = settings.windowWidth;
  kit.windowHeight = settings.windowHeight;
  kit.fullscreen = settings.fullscreen;
  kit.volume = settings.volume;
  kit.mute = settings.mute;
}

// The window as the player left it goes back into the file for the next start.
void RememberWindow(Settings settings) {
  const KitSettings& kit = GetKitSettings();
  settings.windowWidth = kit.windowWidth;
  settings.windowHeight = kit.windowHeight;
  settings.fullscreen = kit.fullscreen;
  WriteSettingsFile(kSettingsPath, settings);
}

// Paths given on the command line are taken from the folder the program was started in.
std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  return std::filesystem::absolute(path).string();
}

bool ParseScreenshot(const std::string& frameAndFile, std::pair<int, std::string>& out) {
  const size_t colon = frameAndFile.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == frameAndFile.size()) return false;
  try {
    size_t used = 0;
    const int frame = std::stoi(frameAndFile.substr(0, colon), &used);
    if (used != colon || frame < 1) return false;
    out = {frame, Absolute(frameAndFile.substr(colon + 1))};
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// --open: the stage goes into record 0 only, never into a slot, and is test-played as the editor plays it; the
// slot screen it ends on knows the player's slots. Its maker's clear is checked first and said.
void OpenStageToPlay(const Options& o) {
  if (!openedStage.replay.empty()) {
    const MakersClear clear = CheckMakersClear(openedStage.replay);
    if (clear.verified) {
      std::cout << "cleared by its maker in " << FormatTime(clear.playFrames) << "\n";
    } else {
      std::cout << "its maker's clear does not replay: " << clear.why << "\n";
    }
  } else {
    std::cout << "not cleared by its maker (the code has no replay)\n";
  }
  EditSlotProbe();
  game.stages[0] = openedStage.record;
  game.difficulty = o.difficulty;
  StartTestPlay();
}

// --stage-code: the slot's code on standard output.
int PrintStageCode(int slot) {
  std::string code;
  if (!EditSlotCode(slot, code)) {
    std::cerr << "edit slot " << slot << " holds no stage\n";
    return 2;
  }
  std::cout << code << "\n";
  return 0;
}

// After the boot frame: start a game where the title's START would, open the editor, or a shared stage.
void ApplyStartingPoint(const Options& o) {
  if (o.stage > 0) {
    game.stageNumber = o.stage;
    game.difficulty = o.difficulty;
    StartStoryGame();
  } else if (o.editor) {
    game.func_state = kSceneEditorEntry;
  } else if (!o.open.empty()) {
    OpenStageToPlay(o);
  }
}

// Without --workdir the game reads its data from beside the program and keeps the player's files in the
// player's own folder; a player who started it from a menu sees why it stops in a message box too.
bool FindGameFolders(bool headless) {
  std::string error;
  if (UseFoldersBesideProgram(error)) return true;
  std::cerr << error;
  if (!headless) ShowErrorBox("かえでフワリング", error.c_str());
  return false;
}

// A windowed start with nowhere to show the window stops at once instead of playing on unseen.
bool DisplayReady() {
  std::string reason;
  if (DisplayAvailable(reason)) return true;
  std::cerr << "No display to open the game's window on: " << reason
            << ".\nTo run the game without a window, start it with --headless.\n";
  return false;
}

// Called once the folders are known: the catalogues lie in the data folder's locale folder, settings.txt in
// the player's folder.
void ChooseAndUseLanguage(const Options& o, const Settings& settings) {
  const Language language = ChooseLanguage(o.language, settings.language, ReadLocaleEnvironment());
  const std::string localeDir = DataFolder().empty() ? Absolute("locale") : DataFolder() + "/locale";
  if (!UseLanguage(language, localeDir.c_str())) {
    std::cerr << "the English texts are missing (" << localeDir << "/en/LC_MESSAGES/kaede.mo); playing in Japanese\n";
  }
}

// --replay: the replay is the run's input script, and its frame 1 sets up what it recorded. Watching keeps
// no file.
bool LoadReplayToWatch(const std::string& path) {
  std::string text, error;
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  if (!ReadReplayFile(path, text, error) || ReadReplay(text, header, checks, error) != ReplayRead::kOk ||
      !LoadInputScriptText(text, error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  ForbidFileWrites(true);
  WatchFromFirstFrame(header);
  return true;
}

// Opens a file the run writes as it goes, when one was asked for; false, with the reason said, when it cannot be
// written.
bool OpenOutput(std::ofstream& out, const std::string& path, const char* what) {
  if (path.empty()) return true;
  out.open(path, std::ios::trunc);
  if (!out) std::cerr << "cannot write " << what << " '" << path << "'\n";
  return static_cast<bool>(out);
}

}  // namespace

int RunFromCommandLine(int argc, char** argv) {
  Options o;
  CLI::App app{"かえでフワリング - float on balloons, carry your partner, land on the goal."};
  app.set_version_flag("--version", kVersion);
  auto* headless =
      app.add_flag("--headless", o.headless, "No window, no audio device, offscreen drawing, virtual clock");
  app.add_option("--workdir", o.workdir,
                 "Change to this folder before anything else and keep every file there (by default the data "
                 "is read from beside the program and saves go to $XDG_DATA_HOME/kaede-fuwaring)");
  // CLI11's own range check would print the largest double as the upper bound.
  const CLI::Validator frameCount(
      [](const std::string& text) {
        int value = 0;
        return CLI::detail::lexical_cast(text, value) && value >= 0 ? std::string()
                                                                    : "a number of frames ≥ 0, not " + text;
      },
      "N");
  app.add_option("--frames", o.frames, "End after N frames (frame 1 is the boot frame)")->check(frameCount);
  auto* input = app.add_option("--input", o.inputScript, "Scripted input: lines 'COUNT [INPUT ...]'");
  auto* screenshot =
      app.add_option("--screenshot", o.screenshots, "N:FILE - save the picture of frame N as PNG (repeatable)");
  app.add_option("--dump-state", o.dumpState, "Write the game state as JSON at exit");
  app.add_option("--trace", o.trace, "Write the game state as JSON after every frame (JSON Lines)");
  app.add_option("--frame-cpu", o.frameCpu,
                 "Write each frame's CPU time on the main thread: lines 'FRAME MICROSECONDS' (for benchmarks)");
  auto* drawLog = app.add_option("--draw-log", o.drawLog, "Write one JSON line per drawing call");
  app.add_flag("--no-draw", o.noDraw, "With --headless: run the game's logic only, drawing no pixels")
      ->needs(headless)
      ->excludes(screenshot)
      ->excludes(drawLog);
  auto* stage = app.add_option("--stage", o.stage, "Start a game at this stage after booting")
                    ->check(CLI::Range(1, kLastStageWithRecords));
  app.add_option("--difficulty", o.difficulty, "1 NORMAL, 2 HARD (with --stage or --open)")->check(CLI::Range(1, 2));
  app.add_flag("--editor", o.editor, "Open the stage editor after booting")->excludes(stage);
  app.add_option("--lang", o.language, "ja or en (otherwise settings.txt, then the locale)")
      ->check(CLI::IsMember({"ja", "en"}));
  app.add_option("--scale", o.scale, "Open the window at N times 640 x 480")->check(CLI::Range(1, 16));
  // Flag pairs are read into plain bools: CLI11 fills an optional<bool> with false when neither flag is given,
  // which would overwrite the remembered choice at every start.
  bool fullscreen = false, mute = false;
  auto* fullscreenFlag =
      app.add_flag("--fullscreen,!--windowed", fullscreen, "Start in fullscreen (or in a window); remembered");
  app.add_option("--volume", o.volume, "Master volume 0-100; remembered")->check(CLI::Range(0, 100));
  auto* muteFlag = app.add_flag("--mute,!--unmute", mute, "No sound (or sound again); remembered");
  app.add_option("--record", o.record, "Write the replay of the whole run to FILE as well");
  auto* replay = app.add_option("--replay", o.replay, "Watch a replay (any key but Escape leaves it)")
                     ->excludes(stage)
                     ->excludes(input)
                     ->excludes("--editor");
  app.add_option("--verify-replay", o.verifyReplay,
                 "Check a replay headless: 0 when it plays as recorded, 1 naming the first frame that differs, 2 "
                 "for a damaged file or other stages")
      ->excludes(replay)
      ->excludes(stage)
      ->excludes(input);
  auto* open = app.add_option("--open", o.open,
                              "Test-play a shared stage: its code, a link holding one, or a .kfstage file "
                              "(no edit slot is changed)")
                   ->excludes(stage)
                   ->excludes(replay)
                   ->excludes("--editor")
                   ->excludes("--verify-replay");
  // A file manager starts the game with the stage file it opens: `kaede FILE` is `kaede --open FILE`.
  std::string openFile;
  app.add_option("file", openFile, "A .kfstage file to test-play, as --open FILE")->excludes(open);
  app.add_option("--stage-code", o.stageCode, "Print the code of edit slot N (1-20) and end")
      ->check(CLI::Range(1, kEditSlots))
      ->excludes(open)
      ->excludes(stage)
      ->excludes(replay);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (o.open.empty()) o.open = openFile;
  if (fullscreenFlag->count() > 0) o.fullscreen = fullscreen;
  if (muteFlag->count() > 0) o.mute = mute;

  KitSettings kit;
  kit.headless = o.headless;
  kit.draw = !o.noDraw;
  kit.drawLogPath = Absolute(o.drawLog);
  for (const std::string& frameAndFile : o.screenshots) {
    std::pair<int, std::string> shot;
    if (!ParseScreenshot(frameAndFile, shot)) {
      std::cerr << "--screenshot takes N:FILE with N >= 1, not '" << frameAndFile << "'\n";
      return 2;
    }
    kit.screenshots.push_back(shot);
  }
  const std::string inputScript = Absolute(o.inputScript);
  const std::string replayPath = Absolute(o.replay);
  RecordRunTo(Absolute(o.record));
  NoteRunStartingPoint(o.stage, o.difficulty, o.editor);
  const std::string tracePath = Absolute(o.trace);
  const std::string frameCpuPath = Absolute(o.frameCpu);
  const std::string dumpPath = Absolute(o.dumpState);

  const std::string verifyPath = Absolute(o.verifyReplay);
  // A file named by --open is found from the folder the program was started in; a code is taken as it is.
  std::error_code noFile;
  const std::string openText = std::filesystem::is_regular_file(o.open, noFile) ? Absolute(o.open) : o.open;
  if (!o.workdir.empty() && chdir(o.workdir.c_str()) != 0) {
    std::cerr << "cannot change to folder '" << o.workdir << "'\n";
    return 2;
  }
  SetRecordedGameVersion(kVersion);
  if (!o.verifyReplay.empty()) return VerifyReplay(verifyPath, !o.workdir.empty(), kVersion);
  if (o.workdir.empty() && !FindGameFolders(o.headless || o.stageCode > 0)) return 1;
  if (o.stageCode > 0) return PrintStageCode(o.stageCode);
  if (!o.open.empty()) {
    std::string error;
    if (!ReadSharedStage(openText, openedStage, error)) {
      std::cerr << "cannot open the stage: " << error << "\n";
      return 2;
    }
  }
  if (!o.headless && !DisplayReady()) return 1;
  Settings settings = ReadSettingsFile(PathForReading(kSettingsPath));
  ChooseAndUseLanguage(o, settings);
  if (!inputScript.empty()) {
    std::string error;
    if (!LoadInputScript(inputScript, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }

  if (!replayPath.empty() && !LoadReplayToWatch(replayPath)) return 2;

  std::ofstream trace, frameCpu;
  if (!OpenOutput(trace, tracePath, "trace file") || !OpenOutput(frameCpu, frameCpuPath, "frame times file")) return 2;

  // Headless runs leave the window and sound settings alone: the same run gives the same result on every
  // machine.
  if (!o.headless) {
    ApplyWindowOptions(o, settings);
    CopyToKit(settings, kit);
  }
  SetKitSettings(kit);
  LoopHooks hooks;
  hooks.afterScene = [&o] {
    if (CurrentFrame() == 1) ApplyStartingPoint(o);
  };
  int lastFrame = 0;
  long long lastCpu = ThreadCpuMicros();
  hooks.afterFrame = [&trace, &lastFrame, &frameCpu, &lastCpu] {
    lastFrame = CurrentFrame();
    // From one frame's end to the next: the frame's work and the last one's presenting, never the pacer's sleep.
    if (frameCpu.is_open()) {
      const long long cpu = ThreadCpuMicros();
      frameCpu << lastFrame << ' ' << cpu - lastCpu << '\n';
      lastCpu = cpu;
    }
    // Flushed every frame so that a program watching a real-window run sees each frame as it ends.
    if (trace.is_open()) trace << GameStateJson(lastFrame).dump() << '\n' << std::flush;
  };
  if (o.frames > 0) {
    hooks.shouldEnd = [&o] { return CurrentFrame() >= o.frames; };
  }

  const int status = RunGame(hooks);
  if (!o.record.empty() && !RunRecordingWritten()) std::cerr << "cannot write the replay '" << o.record << "'\n";
  if (!o.headless && status == 0 && replayPath.empty()) RememberWindow(settings);
  if (status == 0 && !dumpPath.empty()) {
    std::ofstream dump(dumpPath, std::ios::trunc);
    dump << GameStateJson(lastFrame).dump(2) << '\n';
  }
  return status;
}
