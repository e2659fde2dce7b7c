// The records screen, reached from the title.
#include "menu/Records.h"

#include "input/Input.h"
#include "input/MenuTap.h"
#include "menu/EditorHint.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/devices/Mouse.h"
#include "platform/system/Log.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "play/Medals.h"
#include "play/PlayTime.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/Watch.h"
#include "state/GameState.h"

namespace {

// The table's height, the cursor's wrap and the tap area all follow this count; the medal counts
// move down with it, while the hints stay at their fixed heights.
constexpr int kStages = kLastStageWithRecords;
constexpr int kTop = 76, kRowHeight = 21;
constexpr int kStageX = 120, kNormalX = 300, kHardX = 460;
// A best's medal stands after its time.
constexpr int kMedalOffset = 68;
// Under the table, one line per difficulty: how many of each medal its bests hold.
constexpr int kCountsX = 40, kCountsY = kTop + kStages * kRowHeight + 2, kCountsHeight = 18;
constexpr int kHintY = 460;
constexpr int kHintX = 440;  // the hints' column, a little to the left of their text

// Best times in frames, -1 where there is none; row 0 unused.
int bestFrames[kStages + 1][2];
int cursorStage = 1;
int cursorDifficulty = 0;  // 0 NORMAL, 1 HARD

// Fills the table that the drawing, the medal counts and WatchChosenBest share. Column d stands
// for difficulty d + kDifficultyNormal, so HARD must be the value right after NORMAL.
void ReadBestTimes() {
  for (int stage = 1; stage <= kStages; ++stage) {
    for (int d = 0; d < 2; ++d) bestFrames[stage][d] = StoredBestFrames(stage, d + kDifficultyNormal);
  }
}

// The medal of a stage's best on one difficulty (0 NORMAL, 1 HARD); kNoMedal without a best.
Medal BestMedal(int stage, int d) {
  const int frames = bestFrames[stage][d];
  return frames < 0 ? kNoMedal : MedalFor(frames, StoryStageTarget(stage, d + kDifficultyNormal));
}

void DrawMedalCounts(int d, int y, int font) {
  int counts[kMedalKinds] = {};
  // A stage without a best is counted under kNoMedal, so that value too must be a valid index
  // below kMedalKinds; its count is not drawn.
  for (int stage = 1; stage <= kStages; ++stage) ++counts[BestMedal(stage, d)];
  // A translation must keep one %s and four %d in this order, or the numbers land beside the wrong
  // medals.
  DrawFormattedText(kCountsX, y, kInkOnSky, font, Translate("%s　プラチナ %d　ゴールド %d　シルバー %d　ブロンズ %d"),
                    Translate(d == 0 ? "ＮＯＲＭＡＬ" : "ＨＡＲＤ"), counts[kPlatinum], counts[kGold], counts[kSilver],
                    counts[kBronze]);
}

void WatchChosenBest() {
  if (bestFrames[cursorStage][cursorDifficulty] < 0) return;
  std::string text;
  ReadWholeFile(PathForReading(StageReplayPath(cursorStage, cursorDifficulty + kDifficultyNormal, "best")), text);
  std::string error;
  // A replay that cannot be started leaves its reason in the log only.
  if (!StartWatching(text, kSceneRecords, error)) WriteLog(("replay: " + error + "\n").c_str());
}

// A tap on a time chooses it, a second watches its replay; the hint lines under the table are buttons.
void FollowTaps() {
  // The HARD column is taken to be as wide as the NORMAL one: 460 + (460 - 300) puts the right
  // edge at 620.
  const TapLine table{kNormalX, kTop, kHardX + (kHardX - kNormalX), kTop + kStages * kRowHeight};
  if (TappedLine(&table, 1) == 0) {
    const MouseState mouse = ReadMouse();
    // The hit test above keeps this within 1 to kStages: y = 100 gives (100 - 76) / 21 + 1 = 2.
    const int stage = (mouse.y - kTop) / kRowHeight + 1;
    const int difficulty = mouse.x < kHardX ? 0 : 1;
    // Compared before the cursor moves, since afterwards every first tap would count as a second
    // one. RunRecordsRow picks the press up later in the same frame.
    if (stage == cursorStage && difficulty == cursorDifficulty) PressForThisFrame(Button1);
    cursorStage = stage;
    cursorDifficulty = difficulty;
    return;
  }
  // These strips match the two hints DrawRecords puts at 440 and 460, each 20 high.
  if (!TapPresses({kHintX, kHintY - 20, kScreenWidth, kHintY}, Button1)) {
    TapPresses({kHintX, kHintY, kScreenWidth, kHintY + 20}, Button3);
  }
}

void DrawRecords() {
  DrawBox(0, 0, kScreenWidth, kScreenHeight, ColourFromRgb(kSkyRed, kSkyGreen, kSkyBlue), 1);
  DrawTextWithFont(kStageX, 20, Translate("きろく"), kInkOnSky, game.fonts[kFont32]);
  const int font = game.fonts[kFont16];
  DrawTextWithFont(kNormalX, kTop - kRowHeight, Translate("ＮＯＲＭＡＬ"), kInkOnSky, font);
  DrawTextWithFont(kHardX, kTop - kRowHeight, Translate("ＨＡＲＤ"), kInkOnSky, font);
  for (int stage = 1; stage <= kStages; ++stage) {
    const int y = kTop + (stage - 1) * kRowHeight;
    DrawFormattedText(kStageX, y, kInkOnSky, font, Translate("ＳＴＡＧＥ　%d"), stage);
    for (int d = 0; d < 2; ++d) {
      const bool chosen = stage == cursorStage && d == cursorDifficulty;
      const int frames = bestFrames[stage][d];
      const std::string time = frames < 0 ? "-:--.--" : FormatTime(frames);
      const unsigned int ink = chosen ? kChosenInkOnSky : kFaintInkOnSky;
      const int x = d == 0 ? kNormalX : kHardX;
      DrawTextWithFont(x, y, time.c_str(), ink, font);
      const Medal medal = BestMedal(stage, d);
      if (medal != kNoMedal) DrawTextWithFont(x + kMedalOffset, y, Translate(MedalName(medal)), ink, font);
    }
  }
  for (int d = 0; d < 2; ++d) DrawMedalCounts(d, kCountsY + d * kCountsHeight, font);
  DrawKeyHint(kHintY - 20, Button1, "%s：リプレイをみる");
  DrawKeyHint(kHintY, Button3, "%s：もどる");
}

}  // namespace

void OpenRecordsOnButton2() {
  // The scene is checked too, so a title handler that has already chosen another scene in this
  // frame is not overruled.
  if (!NewlyPressed(Button2) || game.func_state != kSceneTitle) return;
  ReadBestTimes();
  game.func_state = kSceneRecords;
}

void RunRecordsRow() {
  // Taps come first because they become button presses that the checks below read.
  FollowTaps();
  // The step is taken only on a press: Up on stage 1 reaches 0 and wraps to the last stage.
  if (NewlyPressed(Up) && --cursorStage < 1) cursorStage = kStages;
  if (NewlyPressed(Down) && ++cursorStage > kStages) cursorStage = 1;
  // With two columns either direction is the same flip, and both pressed together still flip once.
  if (NewlyPressed(Left) || NewlyPressed(Right)) cursorDifficulty = 1 - cursorDifficulty;
  DrawRecords();
  // Going back wins over decide when both are pressed in one frame.
  if (NewlyPressed(Button2) || NewlyPressed(Button3)) {
    game.func_state = kSceneTitle;
  } else if (NewlyPressed(Button1)) {
    WatchChosenBest();
  }
}

// Sits in the title's stack of hints, 20 apart: settings at 400, this at 420, decide at 440,
// editor at 460.
void DrawRecordsHint() { DrawKeyHint(420, Button2, "%s：きろく"); }
