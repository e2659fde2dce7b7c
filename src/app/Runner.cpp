// The runner: turns command-line options into kit settings and loop hooks, and writes traces and dumps.
#include "app/Runner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/LanguageChoice.h"
#include "app/MainLoop.h"
#include "app/RunOptions.h"
#include "app/StateJson.h"
#include "app/VerifyReplay.h"
#include "editor/EditorRows.h"
#include "editor/OpenedStage.h"
#include "menu/SettingsFile.h"
#include "menu/SettingsLines.h"
#include "platform/devices/Devices.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/system/Clipboard.h"
#include "platform/system/Clock.h"
#include "platform/text/Language.h"
#include "platform/video/Window.h"
#include "play/PlayRows.h"
#include "play/PlayTime.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/Watch.h"
#include "share/SharedStageFiles.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// A stage from --open, set up on the boot frame.
SharedStage openedStage;

// The command line's choices go on top of the settings file's values for this run only.
void ApplyWindowOptions(const RunOptions& o, Settings& settings) {
  if (o.scale > 0) {
    settings.windowWidth = kScreenWidth * o.scale;
    settings.windowHeight = kScreenHeight * o.scale;
  }
  if (o.fullscreen) settings.fullscreen = *o.fullscreen;
  if (o.volume) settings.volume = *o.volume;
  if (o.mute) settings.mute = *o.mute;
}

void ApplyAssistOptions(const RunOptions& o, Settings& settings) {
  if (o.speed) settings.speed = *o.speed;
  if (o.noMisses) settings.noMisses = true;
  if (o.ghost) settings.ghost = *o.ghost;
}

void CopyToKit(const Settings& settings, KitSettings& kit) {
  kit.windowWidth = settings.windowWidth;
  kit.windowHeight = settings.windowHeight;
  kit.fullscreen = settings.fullscreen;
  kit.volume = settings.volume;
  kit.mute = settings.mute;
}

// The window as the player left it goes back into the file for the next start, with what the settings screen changed.
// A size or fullscreen the command line chose for this run is kept only when the player changed it in the game.
void RememberWindow(const KitSettings& atStart) {
  Settings settings = SavedSettings();
  const KitSettings& kit = GetKitSettings();
  if (kit.windowWidth != atStart.windowWidth || kit.windowHeight != atStart.windowHeight) {
    settings.windowWidth = kit.windowWidth;
    settings.windowHeight = kit.windowHeight;
  }
  if (kit.fullscreen != atStart.fullscreen) settings.fullscreen = kit.fullscreen;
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

// --open: the stage is shown on the opened stage's screen, where the player plays it or keeps it in a slot; its maker's
// clear is checked first and said.
void OpenStageToPlay(const RunOptions& o) {
  MakersClear clear;
  if (!openedStage.replay.empty()) {
    clear = CheckMakersClear(openedStage.replay);
    if (clear.verified) {
      std::cout << "cleared by its maker in " << FormatTime(clear.playFrames) << "\n";
    } else {
      std::cout << "its maker's clear does not replay: " << clear.why << "\n";
    }
  } else {
    std::cout << "not cleared by its maker (the code has no replay)\n";
  }
  game.difficulty = o.difficulty;
  OpenSharedStage(openedStage, &clear);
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
void ApplyStartingPoint(const RunOptions& o) {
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
void ChooseAndUseLanguage(const RunOptions& o, const Settings& settings) {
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

// The kit's settings that the options decide: headless, drawing, the draw log and the screenshots; false, with the
// reason said, for a --screenshot that is not N:FILE.
bool KitSettingsFromOptions(const RunOptions& o, KitSettings& kit) {
  kit.headless = o.headless;
  kit.draw = !o.noDraw;
  kit.drawLogPath = Absolute(o.drawLog);
  for (const std::string& frameAndFile : o.screenshots) {
    std::pair<int, std::string> shot;
    if (!ParseScreenshot(frameAndFile, shot)) {
      std::cerr << "--screenshot takes N:FILE with N >= 1, not '" << frameAndFile << "'\n";
      return false;
    }
    kit.screenshots.push_back(shot);
  }
  return true;
}

// The files the run reads and writes, named from the folder the program was started in before --workdir moves it.
struct RunPaths {
  std::string inputScript, replay, trace, frameCpu, dump, verify, open, clipboard;
};

RunPaths AbsolutePaths(const RunOptions& o) {
  RunPaths paths;
  paths.inputScript = Absolute(o.inputScript);
  paths.replay = Absolute(o.replay);
  paths.trace = Absolute(o.trace);
  paths.frameCpu = Absolute(o.frameCpu);
  paths.dump = Absolute(o.dumpState);
  paths.verify = Absolute(o.verifyReplay);
  paths.clipboard = Absolute(o.clipboard);
  // A file named by --open is found from the folder the program was started in; a code is taken as it is.
  std::error_code noFile;
  paths.open = std::filesystem::is_regular_file(o.open, noFile) ? Absolute(o.open) : o.open;
  return paths;
}

// Once the folders are known: the language, the input script and the replay to watch. -1 when the loop may start,
// otherwise the exit status.
int PrepareRun(const RunOptions& o, const RunPaths& paths, const Settings& settings) {
  ChooseAndUseLanguage(o, settings);
  if (!paths.inputScript.empty()) {
    std::string error;
    if (!LoadInputScript(paths.inputScript, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  if (!paths.replay.empty() && !LoadReplayToWatch(paths.replay)) return 2;
  if (!paths.clipboard.empty()) {
    std::string text;
    if (!ReadWholeFile(paths.clipboard, text)) {
      std::cerr << "cannot read the clipboard's text from '" << paths.clipboard << "'\n";
      return 2;
    }
    CopyToClipboard(text);
  }
  return -1;
}

// The loop with the runner's hooks: the starting point on the boot frame, the trace and the frame times after each
// frame, the end after --frames. The window as the player left it and the state dump are written after it.
int RunLoop(const RunOptions& o, const RunPaths& paths, const KitSettings& kitAtStart) {
  std::ofstream trace, frameCpu;
  if (!OpenOutput(trace, paths.trace, "trace file") || !OpenOutput(frameCpu, paths.frameCpu, "frame times file")) {
    return 2;
  }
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
  if (!o.headless && status == 0 && paths.replay.empty()) RememberWindow(kitAtStart);
  if (status == 0 && !paths.dump.empty()) {
    std::ofstream dump(paths.dump, std::ios::trunc);
    dump << GameStateJson(lastFrame).dump(2) << '\n';
  }
  return status;
}

int RunWithOptions(const RunOptions& o, KitSettings kit) {
  const RunPaths paths = AbsolutePaths(o);
  RecordRunTo(Absolute(o.record));
  NoteRunStartingPoint(o.stage, o.difficulty, o.editor);
  if (!o.workdir.empty() && chdir(o.workdir.c_str()) != 0) {
    std::cerr << "cannot change to folder '" << o.workdir << "'\n";
    return 2;
  }
  SetRecordedGameVersion(kGameVersion);
  if (!o.verifyReplay.empty()) return VerifyReplay(paths.verify, !o.workdir.empty(), kGameVersion);
  if (o.workdir.empty() && !FindGameFolders(o.headless || o.stageCode > 0)) return 1;
  if (o.stageCode > 0) return PrintStageCode(o.stageCode);
  if (!o.open.empty()) {
    std::string error;
    if (!ReadSharedStage(paths.open, openedStage, error)) {
      std::cerr << "cannot open the stage: " << error << "\n";
      return 2;
    }
  }
  if (!o.headless && !DisplayReady()) return 1;
  Settings settings = ReadSettingsFile(PathForReading(kSettingsPath));
  KeepSavedSettings(settings);
  const int prepared = PrepareRun(o, paths, settings);
  if (prepared >= 0) return prepared;
  ApplyAssistOptions(o, settings);
  UseAssist(settings);
  // Headless runs leave the window and sound settings alone: the same run gives the same result on every
  // machine.
  if (!o.headless) {
    ApplyWindowOptions(o, settings);
    CopyToKit(settings, kit);
  }
  SetKitSettings(kit);
  return RunLoop(o, paths, kit);
}
}  // namespace

int RunFromCommandLine(int argc, char** argv) {
  RunOptions o;
  const int parsed = ParseRunOptions(argc, argv, o);
  if (parsed >= 0) return parsed;
  KitSettings kit;
  if (!KitSettingsFromOptions(o, kit)) return 2;
  return RunWithOptions(o, kit);
}
