// The recorder: every try is kept as a replay while it runs; a clear faster than the stored best replaces the
// best, and every try's end replaces the stage's last. A whole run can be kept too (--record).
#pragma once

#include <string>

// Called once per frame by the main loop, after the scene and the runner's hooks: notes the frame's
// buttons, starts and ends tries as the scene changes, and keeps a check line every 60 frames.
void RecordFrame();
// Called when the loop has ended: a try still running is kept as the last (it ended by quitting), and the
// whole run goes to the --record file.
void FinishRecording();
// The whole run from frame 1 goes to path at the end ("" for none); false when the file cannot be written.
void RecordRunTo(const std::string& path);
bool RunRecordingWritten();
// The runner's starting point of the run (--stage N --difficulty D, or --editor), for the run's replay.
void NoteRunStartingPoint(int stage, int difficulty, bool editor);
// Whether tries are kept in replays/ (off while a replay is checked or watched).
void KeepTries(bool keep);
// The game version the replays name.
void SetRecordedGameVersion(const std::string& version);
const std::string& RecordedGameVersion();

// The try that ended last: where it ended (frame of its own replay), its time, and whether it was a new best.
struct TryResult {
  std::string outcome = "none";
  int frame = 0;
  int playFrames = 0;
  bool newBest = false;
};
const TryResult& LastTry();
// Forgets the try being recorded without keeping it (a watched replay ends).
void ForgetRunningTry();
// Forgets everything recorded (tests and a new replay).
void ResetRecorder();

// The path of a stage's best or last replay, relative to the player's folder ("replays/stage03-hard-best.txt").
std::string StageReplayPath(int stage, int difficulty, const char* kind);
// Whether a scene belongs to a try (its intro, set-up, play and pause): a try ends when its scene is none of these.
bool IsTryScene(int scene);
// The path of the fastest clear of the editor's stage with this stage-sha256, relative to the player's folder:
// the maker's clear a shared code carries.
std::string MakersClearPath(const std::string& stageHash);
// The time of the stored best of a stage, in frames; -1 when there is none that reads.
int StoredBestFrames(int stage, int difficulty);
// The target of a stage's clears, in frames of play: a story stage's solution, or for the editor's stage (0) its
// maker's clear, the one its code carries; -1 when there is none.
int TryTarget(int stage, int difficulty, const std::string& stageHash);
