// The --verify-replay run.
#include "app/VerifyReplay.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/MainLoop.h"
#include "platform/devices/Devices.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/video/Window.h"
#include "play/PlayTime.h"
#include "replay/PlayState.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"

namespace {

// Plays a recorded run again through the normal game loop and compares it with what its file
// claims. The file's text is used twice, once for the header and check lines and once as the input
// script, and both must load before RunGame starts. The loop hooks share the local verdict by
// reference: the first failure fills it, which ends the loop and decides the exit status. Only a
// run without such a failure goes on to have its final outcome compared.
struct Verdict {
  int status = 0;
  std::string message;
};

}  // namespace

// The size is asked first, so that a huge file is never read into memory.
bool ReadReplayFile(const std::string& path, std::string& text, std::string& error) {
  // With an error_code the size query reports failure here instead of throwing.
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  // On failure the size comes back as the largest possible value, so without the test of failed a
  // missing file would be reported as too big.
  if (!failed && size > static_cast<std::uintmax_t>(kMostReplayBytes)) {
    error = "'" + path + "' is too big to be a replay";
    return false;
  }
  if (failed || !ReadWholeFile(path, text)) {
    error = "cannot open '" + path + "'";
    return false;
  }
  return true;
}

namespace {

std::string Describe(const std::string& outcome, int frame, int playFrames) {
  return outcome + " on its frame " + std::to_string(frame) + " in " + FormatTime(playFrames);
}

}  // namespace

int VerifyReplay(const std::string& path, bool inWorkdir, const std::string& version) {
  std::string text, error;
  ReplayHeader header;
  std::vector<PlayCheck> checks;
  if (!ReadReplayFile(path, text, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  if (ReadReplay(text, header, checks, error) != ReplayRead::kOk) {
    std::cerr << path << ": " << error << "\n";
    return 2;
  }
  if (inWorkdir) {
    ForbidFileWrites(true);
  } else if (!UseDataFolderOnly(error)) {
    std::cerr << error;
    return 2;
  }
  // The same text now supplies the recorded input, after the header and checks have been taken
  // from it.
  if (!LoadInputScriptText(text, error)) {
    std::cerr << path << ": " << error << "\n";
    return 2;
  }
  KitSettings kit;
  kit.headless = true;
  kit.draw = false;
  SetKitSettings(kit);
  SetRecordedGameVersion(version);
  KeepTries(false);

  std::map<int, PlayCheck> expected;
  // Keyed by frame for the lookup after each frame; if two check lines name the same frame, the
  // later one replaces the earlier.
  for (const PlayCheck& check : checks) expected[check.frame] = check;
  Verdict verdict;
  int lastMatched = 0;
  LoopHooks hooks;
  // The pace is timed over the frames after the first, which boots the game (loading its data) and sets up
  // the replay; stopping the kit afterwards is left out too.
  std::chrono::steady_clock::time_point booted, finished;
  hooks.afterScene = [&] {
    // Runs in frame 1, once the scene has booted the game. A failed set-up gives status 2, which
    // also stops the comparisons and ends the loop.
    if (CurrentFrame() == 1 && !SetUpReplay(header, error)) verdict = {2, path + ": " + error};
  };
  hooks.afterFrame = [&] {
    const int frame = CurrentFrame();
    if (frame == 1) booted = std::chrono::steady_clock::now();
    // Overwritten after every frame, so it ends up holding the time of the last one, while booted
    // keeps that of frame 1.
    finished = std::chrono::steady_clock::now();
    const auto want = expected.find(frame);
    // Frames without a check line pass unexamined, and once a verdict stands no later difference
    // can replace it.
    if (verdict.status != 0 || want == expected.end()) return;
    const PlayCheck got = CurrentPlayCheck(frame);
    if (got == want->second) {
      lastMatched = frame;
      return;
    }
    // The change can lie anywhere after the last matching check. With checks at frames 60 and 120,
    // a match at 60 and a difference at 120 give the range 61-120; if the very first check
    // differs, the range starts at 1.
    verdict = {1, "frame " + std::to_string(frame) + " differs: " + CheckDifference(want->second, got) +
                      " (the play state last matched at frame " + std::to_string(lastMatched) +
                      ", so the first change lies in frames " + std::to_string(lastMatched + 1) + "-" +
                      std::to_string(frame) + ")"};
  };
  hooks.shouldEnd = [&] { return verdict.status != 0 || CurrentFrame() >= header.frames; };
  const int ran = RunGame(hooks);
  const double seconds = std::chrono::duration<double>(finished - booted).count();
  // A failure of the loop itself outranks any verdict, and the outcome is not compared.
  if (ran != 0) return 2;
  if (verdict.status != 0) {
    std::cerr << verdict.message << "\n";
    return verdict.status;
  }
  const TryResult& got = LastTry();
  // The check lines cover only their own frames, so the result, the frame it fell on and the play
  // time must also match exactly.
  if (got.outcome != header.outcome || got.frame != header.outcomeFrame || got.playFrames != header.playFrames) {
    std::cerr << "the outcome differs: the file says "
              << Describe(header.outcome, header.outcomeFrame, header.playFrames) << ", the replay gives "
              << Describe(got.outcome, got.frame, got.playFrames) << "\n";
    return 1;
  }
  std::cout << path << ": verified, " << header.frames << " frames, " << header.outcome;
  if (header.outcome == "clear") std::cout << " in " << FormatTime(header.playFrames);
  char pace[64];
  // The clock starts after frame 1, so one frame fewer is counted: 601 frames with 2 seconds
  // between the two times give 300 frames/s. The test for zero avoids a division by zero.
  std::snprintf(pace, sizeof pace, " (checked at %.0f frames/s)", seconds > 0 ? (header.frames - 1) / seconds : 0.0);
  std::cout << pace << "\n";
  return 0;
}
