// The records screen, reached from the title.
#include "menu/Records.h"

#include "input/Input.h"
#include "menu/EditorHint.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/system/Log.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "play/PlayTime.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/Watch.h"
#include "state/GameState.h"

namespace {

constexpr int kStages = kLastStageWithRecords;
constexpr int kTop = 80, kRowHeight = 24;
constexpr int kStageX = 120, kNormalX = 300, kHardX = 460;
constexpr int kHintY = 460;

// Best times in frames, -1 where there is none; row 0 unused.
int bestFrames[kStages + 1][2];
int cursorStage = 1;
int cursorDifficulty = 0;  // 0 NORMAL, 1 HARD

void ReadBestTimes() {
  for (int stage = 1; stage <= kStages; ++stage) {
    for (int d = 0; d < 2; ++d) bestFrames[stage][d] = StoredBestFrames(stage, d + kDifficultyNormal);
  }
}

void WatchChosenBest() {
  if (bestFrames[cursorStage][cursorDifficulty] < 0) return;
  std::string text;
  ReadWholeFile(PathForReading(StageReplayPath(cursorStage, cursorDifficulty + kDifficultyNormal, "best")), text);
  std::string error;
  if (!StartWatching(text, kSceneRecords, error)) WriteLog(("replay: " + error + "\n").c_str());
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
      DrawTextWithFont(d == 0 ? kNormalX : kHardX, y, time.c_str(), chosen ? kChosenInkOnSky : kFaintInkOnSky, font);
    }
  }
  DrawKeyHint(kHintY - 20, game.keyConfigs[kConfigKeyboard1].button1, "%s：リプレイをみる");
  DrawKeyHint(kHintY, game.keyConfigs[kConfigKeyboard1].button3, "%s：もどる");
}

}  // namespace

void OpenRecordsOnButton2() {
  if (!NewlyPressed(Button2) || game.func_state != kSceneTitle) return;
  ReadBestTimes();
  game.func_state = kSceneRecords;
}

void RunRecordsRow() {
  if (NewlyPressed(Up) && --cursorStage < 1) cursorStage = kStages;
  if (NewlyPressed(Down) && ++cursorStage > kStages) cursorStage = 1;
  if (NewlyPressed(Left) || NewlyPressed(Right)) cursorDifficulty = 1 - cursorDifficulty;
  DrawRecords();
  if (NewlyPressed(Button2) || NewlyPressed(Button3)) {
    game.func_state = kSceneTitle;
  } else if (NewlyPressed(Button1)) {
    WatchChosenBest();
  }
}

void DrawRecordsHint() { DrawKeyHint(420, game.keyConfigs[kConfigKeyboard1].button2, "%s：きろく"); }
