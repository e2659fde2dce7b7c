// The settings screen's lines on a headless kit: what Left and Right change in the running game and the kit, where the
// numbers stop, the sound of each volume step, each change saved at once, and leaving by cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/SettingsFile.h"
#include "menu/SettingsLines.h"
#include "menu/SettingsScreen.h"
#include "platform/audio/Sound.h"
#include "platform/text/Language.h"
#include "platform/video/Window.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    KeepSavedSettings(Settings{});
    game.func_state = kSceneSettings;
  }
  void TearDown() override { UseLanguage(Language::kJapanese, nullptr); }

  // One frame of the screen with one button newly pressed, then one with nothing held.
  static void Press(ButtonId button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      game.buttons[0][button] = 1;
      RunSettingsRow();
      game.buttons[0][button] = 0;
      RunSettingsRow();
    }
  }
  static void OnLine(int line) { game.settingsCursor = line; }

  HeadlessKit kit_;
  // Every change is saved at once: into a folder of the test's own.
  TempDir dir_;
  ScopedWorkdir in_{dir_.path()};
};

TEST_F(SettingsScreen, LanguageSwitchesAtOnceAndIsKept) {
  ASSERT_TRUE(UseLanguage(Language::kJapanese, (BuiltGameDir() + "/locale").c_str()));
  OnLine(kLanguageLine);
  Press(Right);
  EXPECT_EQ(CurrentLanguage(), Language::kEnglish);
  EXPECT_STREQ(SettingsLineLabel(kLanguageLine), "Language");
  EXPECT_STREQ(SettingsLineValue(kLanguageLine), "English");
  EXPECT_EQ(SavedSettings().language, "en");
  Press(Left);
  EXPECT_EQ(CurrentLanguage(), Language::kJapanese);
  EXPECT_EQ(SavedSettings().language, "ja");
}

TEST_F(SettingsScreen, VolumeStepsTheKitsMasterVolumeAndEachStepIsHeard) {
  game.sounds[kSoundPoka] = LoadSoundFile((BuiltGameDir() + "/sound/poka.mp3").c_str(), 3);
  ASSERT_GT(game.sounds[kSoundPoka], 0);
  OnLine(kVolumeLine);
  ASSERT_EQ(GetKitSettings().volume, 100);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundPoka]), 0);
  Press(Left);
  EXPECT_EQ(GetKitSettings().volume, 90);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundPoka]), 1) << "the step is not heard";
  EXPECT_EQ(SavedSettings().volume, 90);
  // The loudest and silence are the ends: a step past them stays.
  Press(Right, 3);
  EXPECT_EQ(GetKitSettings().volume, 100);
  Press(Left, 12);
  EXPECT_EQ(GetKitSettings().volume, 0);
  EXPECT_EQ(SavedSettings().volume, 0);
}

TEST_F(SettingsScreen, MuteKeepsTheVolumeUnderIt) {
  OnLine(kMuteLine);
  Press(Right);
  EXPECT_TRUE(GetKitSettings().mute);
  EXPECT_EQ(GetKitSettings().volume, 100);
  EXPECT_TRUE(SavedSettings().mute);
  Press(Left);
  EXPECT_FALSE(GetKitSettings().mute);
}

TEST_F(SettingsScreen, AssistSpeedStepsByTenDownToHalfAndNoMissesFlips) {
  OnLine(kSpeedLine);
  EXPECT_EQ(GameSpeedPercent(), 100);
  Press(Left);
  EXPECT_EQ(game.gameSpeed, 90);
  Press(Left, 7);
  EXPECT_EQ(game.gameSpeed, 50);
  EXPECT_EQ(SavedSettings().speed, 50);
  Press(Right);
  EXPECT_EQ(game.gameSpeed, 60);
  OnLine(kNoMissesLine);
  Press(Right);
  EXPECT_TRUE(game.noMisses);
  EXPECT_TRUE(SavedSettings().noMisses);
  Press(Right);
  EXPECT_FALSE(game.noMisses);
}

// The ghost goes round its three choices either way, each shown in the language in use and kept at once.
TEST_F(SettingsScreen, GhostGoesRoundOffBestAndTargetAndIsKept) {
  OnLine(kGhostLine);
  struct Step {
    ButtonId button;
    int ghost;
    const char* shown;
  };
  const Step steps[] = {{Right, kGhostBest, "ベスト"},
                        {Right, kGhostTarget, "もくひょう"},
                        {Right, kGhostOff, "オフ"},
                        {Left, kGhostTarget, "もくひょう"},
                        {Left, kGhostBest, "ベスト"}};
  for (const Step& step : steps) {
    Press(step.button);
    EXPECT_EQ(game.ghost, step.ghost);
    EXPECT_STREQ(SettingsLineValue(kGhostLine), step.shown);
    EXPECT_EQ(SavedSettings().ghost, step.ghost);
  }
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "settings.txt");
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("ghost=best\n"), std::string::npos);
}

// Without a desktop window there is no screen to hold a bigger one: the size stays at 1x.
TEST_F(SettingsScreen, FullscreenIsNotedAndTheWindowStaysOneTimesWithoutAWindow) {
  OnLine(kFullscreenLine);
  Press(Right);
  EXPECT_TRUE(GetKitSettings().fullscreen);
  EXPECT_TRUE(SavedSettings().fullscreen);
  OnLine(kWindowSizeLine);
  Press(Right, 2);
  EXPECT_STREQ(SettingsLineValue(kWindowSizeLine), "1×");
  EXPECT_EQ(SavedSettings().windowWidth, 640);
}

TEST_F(SettingsScreen, UpAndDownGoRoundTheLines) {
  OnLine(kLanguageLine);
  Press(Up);
  EXPECT_EQ(game.settingsCursor, kBackLine);
  Press(Down);
  EXPECT_EQ(game.settingsCursor, kLanguageLine);
}

// Each change is in settings.txt at once (a page may be reloaded on this screen); cancel leaves from any line.
TEST_F(SettingsScreen, EachChangeIsSavedAtOnceAndCancelGoesBackToTheTitle) {
  OnLine(kSpeedLine);
  Press(Left, 2);
  EXPECT_EQ(ReadSettingsFile(dir_ / "settings.txt").speed, 80);
  EXPECT_EQ(game.func_state, kSceneSettings);
  Press(Button3);
  EXPECT_EQ(game.func_state, kSceneTitle);
}

}  // namespace
