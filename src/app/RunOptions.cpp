// The runner's command line: every option, its help line and the checks between options.
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "replay/ReplayFile.h"
#include "state/Settings.h"

// Binds each option to a field of RunOptions, lets CLI11 parse and check them together, then
// finishes the values that first need a local: the lone file argument, the two flag pairs and the
// ghost word. Fields whose option is absent keep their defaults, which the runner reads as not
// asked for. Options are declared in an order that matters, since the pointers and names given to
// needs and excludes must belong to options already added.
int ParseRunOptions(int argc, char** argv, RunOptions& o) {
  CLI::App app{"かえでフワリング - float on balloons, carry your partner, land on the goal."};
  app.set_version_flag("--version", kGameVersion);
  auto* headless =
      app.add_flag("--headless", o.headless, "No window, no audio device, offscreen drawing, virtual clock");
  app.add_option("--workdir", o.workdir,
                 "Change to this folder before anything else and keep every file there (by default the data "
                 "is read from beside the program and saves go to $XDG_DATA_HOME/kaede-fuwaring)");
  // CLI11's own range check would print the largest double as the upper bound.
  const CLI::Validator frameCount(
      [](const std::string& text) {
        // An empty string tells CLI11 the value is accepted; other text becomes the error. The
        // cast to int fails for a number too large for one, so it is refused here. 0 passes and
        // sets no limit, as the runner adds its end test only above 0.
        int value = 0;
        return CLI::detail::lexical_cast(text, value) && value >= 0 ? std::string()
                                                                    : "a number of frames ≥ 0, not " + text;
      },
      "N");
  app.add_option("--frames", o.frames, "End after N frames (frame 1 is the boot frame)")->check(frameCount);
  auto* input = app.add_option("--input", o.inputScript, "Scripted input: lines 'COUNT [INPUT ...]'");
  // One N:FILE each time it is given, so a stage file that follows is the file argument, not a second shot.
  auto* screenshot =
      app.add_option("--screenshot", o.screenshots, "N:FILE - save the picture of frame N as PNG (repeatable)")
          ->allow_extra_args(false);
  app.add_option("--dump-state", o.dumpState, "Write the game state as JSON at exit");
  app.add_option("--trace", o.trace, "Write the game state as JSON after every frame (JSON Lines)");
  app.add_option("--frame-cpu", o.frameCpu,
                 "Write each frame's CPU time on the main thread: lines 'FRAME MICROSECONDS' (for benchmarks)");
  auto* drawLog = app.add_option("--draw-log", o.drawLog, "Write one JSON line per drawing call");
  app.add_option("--clipboard", o.clipboard, "With --headless: the clipboard starts holding FILE's text (Ctrl+V)")
      ->needs(headless);
  // CLI11 applies an exclusion both ways, so the order of the two options on the command line
  // makes no difference.
  app.add_flag("--no-draw", o.noDraw, "With --headless: run the game's logic only, drawing no pixels")
      ->needs(headless)
      ->excludes(screenshot)
      ->excludes(drawLog);
  // The range starts at 1 because the runner takes the default 0 to mean that no stage was asked
  // for.
  auto* stage = app.add_option("--stage", o.stage, "Start a game at this stage after booting")
                    ->check(CLI::Range(1, kLastStageWithRecords));
  app.add_option("--difficulty", o.difficulty, "1 NORMAL, 2 HARD (with --stage or --open)")->check(CLI::Range(1, 2));
  app.add_flag("--editor", o.editor, "Open the stage editor after booting")->excludes(stage);
  app.add_option("--lang", o.language, "ja or en (otherwise settings.txt, then the locale)")
      ->check(CLI::IsMember({"ja", "en"}));
  // 0 stays for an absent option and leaves the saved window size alone; 2 opens the window at
  // 1280 x 960.
  app.add_option("--scale", o.scale, "Open the window at N times 640 x 480 for this run")->check(CLI::Range(1, 16));
  // Flag pairs are read into plain bools: CLI11 fills an optional<bool> with false when neither flag is given,
  // which would overwrite the remembered choice at every start.
  bool fullscreen = false, mute = false;
  // The leading ! makes --windowed store false, while either name raises the flag's count, which
  // is tested after parsing.
  auto* fullscreenFlag = app.add_flag("--fullscreen,!--windowed", fullscreen,
                                      "Start in fullscreen (or in a window); settings.txt keeps its own choice");
  app.add_option("--volume", o.volume, "Master volume 0-100 for this run")->check(CLI::Range(0, 100));
  auto* muteFlag = app.add_flag("--mute,!--unmute", mute, "No sound (or sound again) for this run");
  const CLI::Validator speedStep(
      [](const std::string& text) {
        // The cast comes first so that the range and step tests see a real number: 70 passes, 75
        // leaves a remainder of 5 and is refused.
        int value = 0;
        return CLI::detail::lexical_cast(text, value) && value >= kSlowestSpeed && value <= 100 &&
                       value % kSpeedStep == 0
                   ? std::string()
                   : "50, 60, 70, 80, 90 or 100, not " + text;
      },
      "PERCENT");
  app.add_option("--speed", o.speed, "Assist: the game runs at this percent of its speed, 50-100 in steps of 10")
      ->check(speedStep);
  // This flag can only turn the assist on: without it the runner keeps the choice from
  // settings.txt.
  app.add_flag("--no-misses", o.noMisses, "Assist: a miss puts her back without costing a life");
  // Read as a word and turned into the choice after parsing: CLI11's transformers would take the choice's number too.
  std::string ghost;
  // As a transform, the check also replaces the typed word with the list's own spelling, so BEST
  // arrives as best and the exact comparison after parsing finds it.
  auto* ghostOption = app.add_option("--ghost", ghost,
                                     "Race a ghost this run: off, best (your best clear) or target (the target's run)")
                          ->transform(CLI::IsMember(kGhostWords, CLI::ignore_case));
  app.add_option("--record", o.record, "Write the replay of the whole run to FILE as well");
  // An option named by text is looked up at once and CLI11 throws if it is unknown, so --editor
  // has to be added before this.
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
  // A name without dashes makes this a positional argument. Excluding --open means at most one of
  // the two strings is filled, so joining them below loses nothing.
  app.add_option("file", openFile, "A .kfstage file to test-play, as --open FILE")->excludes(open);
  app.add_option("--stage-code", o.stageCode, "Print the code of edit slot N (1-20) and end")
      ->check(CLI::Range(1, kEditSlots))
      ->excludes(open)
      ->excludes(stage)
      ->excludes(replay);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help and version requests arrive as exceptions too. Success derives from ParseError, so it
    // has to be caught first or they would end with status 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; CLI11's own exit code is dropped in favour of 2.
    app.exit(e);
    return 2;
  }
  if (o.open.empty()) o.open = openFile;
  // With --windowed the count is 1 and the bool false, so the optional holds false and overrides
  // the saved choice; with neither flag it stays empty.
  if (fullscreenFlag->count() > 0) o.fullscreen = fullscreen;
  if (muteFlag->count() > 0) o.mute = mute;
  // The word's position in kGhostWords is the stored choice. Without --ghost the loop does not run
  // and the optional stays empty, leaving the saved choice in force.
  for (int choice = 0; choice < kGhostChoices && ghostOption->count() > 0; ++choice) {
    if (ghost == kGhostWords[choice]) o.ghost = choice;
  }

  return -1;
}
