// "Can it be cleared?": the stage solver searches a run of the stage in hand in the background while the editor goes
// on; S starts it (and stops it), a time limit ends it, and a run it found can be watched as a replay with W.
#pragma once

constexpr int kSolveSeconds = 20;       // the longest search, in seconds of real time
constexpr int kSolveMostFrames = 3600;  // the longest run searched for: a minute of play

enum class SolveState { kIdle, kSearching, kClearable, kNoWay, kStopped, kUnavailable };

struct SolveStatus {
  SolveState state = SolveState::kIdle;
  int seconds = 0;         // while searching: seconds so far
  int searchedFrames = 0;  // while searching: how far into the run the search has come
  int runFrames = 0;       // clearable: the frames of play of the run found
};

// Each frame of scenes 52-54, after the rest of the row: the keys, the search's progress, and a result that no
// longer belongs to the stage in hand (it was changed since) forgotten.
void RunEditorSolve();
const SolveStatus& EditorSolveStatus();
// Stops a search and forgets the result: the editor's entry, when the stage in hand is left.
void ResetEditorSolve();
