// Time attack: each story stage's target (the play time of its stored solution) and the medals a clear earns
// against a target.
#pragma once

// Slowest to fastest, so that a better medal is a larger value.
enum Medal { kNoMedal, kBronze, kSilver, kGold, kPlatinum, kMedalKinds };

// A clear within these percent of the target earns the medal; platinum goes to a clear faster than the target itself.
// Why these: README, "Medals and the ghost".
constexpr int kBronzePercent = 250;
constexpr int kSilverPercent = 160;
constexpr int kGoldPercent = 125;

// A story stage's target on one difficulty, in frames of play; -1 for a stage without a stored solution.
int StoryStageTarget(int stage, int difficulty);
// The input lines of that solution's play, from its first frame of play (an input script); "" when there is none.
const char* StoryStageTargetRun(int stage, int difficulty);
// The medal a clear of `frames` frames of play earns against `target` (kNoMedal without a target).
Medal MedalFor(int frames, int target);
// The medal's name as the game shows it (a message id: pass it through Translate).
const char* MedalName(Medal medal);
