// The story stages' targets, made by the build from the stored solutions, and the medals measured against a target.
#include "play/Medals.h"

namespace {

struct StageTarget {
  int stage;
  int difficulty;
  int frames;
  const char* run;
};

#include "StageTargets.inc"

const StageTarget* FindTarget(int stage, int difficulty) {
  for (const StageTarget& target : kStageTargets) {
    if (target.stage == stage && target.difficulty == difficulty) return &target;
  }
  return nullptr;
}

// Whole frames: a clear at exactly the percent's frame count still earns the medal.
bool Within(int frames, int target, int percent) {
  return static_cast<long long>(frames) * 100 <= static_cast<long long>(target) * percent;
}

}  // namespace

int StoryStageTarget(int stage, int difficulty) {
  const StageTarget* target = FindTarget(stage, difficulty);
  return target ? target->frames : -1;
}

const char* StoryStageTargetRun(int stage, int difficulty) {
  const StageTarget* target = FindTarget(stage, difficulty);
  return target ? target->run : "";
}

Medal MedalFor(int frames, int target) {
  if (target <= 0 || frames < 0) return kNoMedal;
  if (frames < target) return kPlatinum;
  if (Within(frames, target, kGoldPercent)) return kGold;
  if (Within(frames, target, kSilverPercent)) return kSilver;
  if (Within(frames, target, kBronzePercent)) return kBronze;
  return kNoMedal;
}

const char* MedalName(Medal medal) {
  static constexpr const char* kNames[kMedalKinds] = {"メダルなし", "ブロンズ", "シルバー", "ゴールド", "プラチナ"};
  return medal >= kNoMedal && medal < kMedalKinds ? kNames[medal] : "";
}
