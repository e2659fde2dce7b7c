// The title's hint lines: which key decides, and that Button5 opens the editor, each naming player 1's keyboard key for
// it.
#include "menu/EditorHint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/Input.h"
#include "input/KeyConfig.h"
#include "menu/TitleRow.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

class EditorHint : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    SetDefaultKeyConfig();
    game.fonts[kFont16] = CreateFontHandle("ＭＳ ゴシック", 16, 8);
    game.colours[kWhite] = ColourFromRgb(255, 255, 255);
    game.func_state = kSceneTitle;
    ClearCapturedDrawCalls();
    CaptureDrawCalls(true);
  }
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  static std::vector<DrawCall> Texts() {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : CapturedDrawCalls()) {
      if (call.op == "text") texts.push_back(call);
    }
    return texts;
  }

  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
  HeadlessKit kit_;
};

TEST_F(EditorHint, NamesPlayerOneKeyboardButton5AndLeavesTheKeyScreensAlone) {
  game.configDevice = 2;
  std::strcpy(game.keyNameLines[8], "ボタン３");
  DrawEditorHint();
  const std::vector<DrawCall> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "３：ステージエディット");
  EXPECT_EQ(texts[0].fontSize, 16);
  EXPECT_EQ(texts[0].colour, kInkOnSky);
  EXPECT_GE(texts[0].y, 440);
  EXPECT_LE(texts[0].y + 16, 480);
  EXPECT_EQ(game.configDevice, 2);
  EXPECT_STREQ(game.keyNameLines[8], "ボタン３");
}

TEST_F(EditorHint, FollowsARebindingAndShowsNoNameForAnUnlabelledKey) {
  game.keyConfigs[1].button5 = 16;
  DrawEditorHint();
  game.keyConfigs[1].button5 = 1;  // Escape has no label
  DrawEditorHint();
  const std::vector<DrawCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Ｑ：ステージエディット");
  EXPECT_EQ(texts[1].text, "：ステージエディット");
}

// The decide hint sits on the line above the editor's and follows player 1's keyboard Button1.
TEST_F(EditorHint, DecideHintNamesPlayerOneKeyboardButton1) {
  const struct {
    int key;
    const char* text;
  } cases[] = {{46, "Ｃ：けってい"}, {44, "Ｚ：けってい"}, {200, "↑：けってい"}, {1, "：けってい"}};
  for (const auto& c : cases) {
    game.keyConfigs[1].button1 = c.key;
    ClearCapturedDrawCalls();
    DrawDecideHint();
    const std::vector<DrawCall> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].fontSize, 16);
    EXPECT_EQ(texts[0].colour, kInkOnSky);
    EXPECT_EQ(texts[0].x, 456);
    EXPECT_EQ(texts[0].y, 440);
  }
}

TEST_F(EditorHint, OnlyANewPressOpensTheEditor) {
  game.buttons[0][Button5] = 2;
  OpenEditorOnButton5();
  EXPECT_EQ(game.func_state, kSceneTitle);
  game.buttons[0][Button5] = 1;
  OpenEditorOnButton5();
  EXPECT_EQ(game.func_state, kSceneEditorEntry);
}

// In the title row the hints come last, over the title picture, and Button5 wins over a decide.
TEST_F(EditorHint, TitleRowDrawsTheHintsAndOpensTheEditor) {
  std::filesystem::create_directories("stage");
  RunTitleRow();
  const std::vector<DrawCall> texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2].text, "Ｃ：けってい");
  EXPECT_EQ(texts.back().text, "３：ステージエディット");
  EXPECT_EQ(game.func_state, kSceneTitle);

  game.buttons[0][Button1] = 1;
  game.buttons[0][Button5] = 1;
  RunTitleRow();
  EXPECT_EQ(game.func_state, kSceneEditorEntry);
}

// The hints name the buttons in the player's hands: the keys, the pad's buttons, or on a phone the page's touch buttons
// (so a player on touch reads no key at all).
TEST_F(EditorHint, TitleHintsNameTheDeviceLastPressedWith) {
  std::filesystem::create_directories("stage");
  struct Case {
    InputDevice device;
    std::vector<std::string> hints;  // settings, records, decide, editor
  };
  const Case cases[] = {
      {InputDevice::kKeys, {"２：せってい", "Ｘ：きろく", "Ｃ：けってい", "３：ステージエディット"}},
      {InputDevice::kPad, {"Start：せってい", "B：きろく", "A：けってい", "X：ステージエディット"}},
      {InputDevice::kTouch, {"設定：せってい", "記録：きろく", "決定：けってい", "編集：ステージエディット"}},
  };
  for (const Case& c : cases) {
    game.lastInputDevice = static_cast<int>(c.device);
    ClearCapturedDrawCalls();
    RunTitleRow();
    const std::vector<DrawCall> texts = Texts();
    ASSERT_GE(texts.size(), 4u);
    std::vector<std::string> hints;
    for (size_t i = texts.size() - 4; i < texts.size(); ++i) hints.push_back(texts[i].text);
    EXPECT_EQ(hints, c.hints) << "device " << static_cast<int>(c.device);
  }
}

}  // namespace
