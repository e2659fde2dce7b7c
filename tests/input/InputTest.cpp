// Press counters, the keyboard merge into pad counters, and the logical buttons of both players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Input.h"
#include "input/KeyConfig.h"
#include "platform/devices/Devices.h"
#include "platform/system/Page.h"
#include "platform/video/Window.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

// Runs the frame's sampling steps for as many frames as `frames`, returning one value per frame.
template <typename Read>
std::vector<int> SampleFrames(const std::string& script, int frames, Read read) {
  TempDir dir;
  WriteText(dir / "input.txt", script);
  std::string error;
  EXPECT_TRUE(LoadInputScript(dir / "input.txt", error)) << error;
  HeadlessKit kit;
  std::vector<int> values;
  for (int f = 0; f < frames; ++f) {
    ReadInputFrame();
    values.push_back(read());
  }
  return values;
}

struct SequenceCase {
  const char* name;
  const char* script;
  int player;
  ButtonId button;
  std::vector<int> expected;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class ButtonSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(ButtonSequence, FollowsTheCounters) {
  ResetGameState();
  SetDefaultKeyConfig();
  const SequenceCase& c = GetParam();
  const std::vector<int> values =
      SampleFrames(c.script, static_cast<int>(c.expected.size()), [&c] { return game.buttons[c.player][c.button]; });
  EXPECT_EQ(values, c.expected);
}

// Player 1's Button1 is pad bit 4 and keyboard C; player 2's Button1 is pad bit 4 and keyboard V.
const SequenceCase kSequences[] = {
    {"KeyHeldCapsAtFive", "7 C\n", 0, Button1, {1, 2, 3, 4, 5, 5, 5, 0}},
    {"PadJoinsHeldKeyWithoutNewEdge", "3 C\n3 C P1:4\n", 0, Button1, {1, 2, 3, 4, 5, 5}},
    {"KeyJoinsHeldPadThenPadLetsGo", "2 P1:4\n2 P1:4 C\n3 C\n1\n", 0, Button1, {1, 2, 3, 4, 3, 4, 5, 0}},
    {"PlayerTwoIsNotCapped", "7 V\n", 1, Button1, {1, 2, 3, 4, 5, 6, 7, 0}},
    {"PlayerTwoPad", "3 P2:5\n", 1, Button2, {1, 2, 3, 0}},
    {"KeyOfPlayerOneDoesNotMovePlayerTwo", "3 C\n", 1, Button1, {0, 0, 0}},
    {"ReleaseAndPressAgainIsANewEdge", "2 C\n1\n2 C\n", 0, Button1, {1, 2, 0, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Input, ButtonSequence, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Input, KeyCounterRunsWhileHeldAndDropsOnRelease) {
  ResetGameState();
  SetDefaultKeyConfig();
  const std::vector<int> values = SampleFrames("3 SPACE\n1\n", 5, [] { return GetKeyCount(kKeySpace); });
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 0, 0}));
}

// A page's touch button holds a logical button of player 1: "rise" is Button1 also after the player moved Button1 to
// another pad bit and key, counts up while held like a key, and never reaches player 2. A script stands in for every
// device, the touch controls too.
TEST(Input, TouchHoldsPlayerOnesLogicalButtonWhateverItIsBoundTo) {
  ResetGameState();
  SetDefaultKeyConfig();
  game.keyConfigs[kConfigPad1].button1 = 7;  // pad bit 4 now brakes
  game.keyConfigs[kConfigPad1].button2 = 4;
  game.keyConfigs[kConfigKeyboard1].button1 = 44;  // Z
  std::vector<int> rise, brake, playerTwo;
  {
    HeadlessKit kit;
    for (int f = 0; f < 4; ++f) {
      HoldTouchButtons(f < 3 ? 1 << 4 : 0);
      ReadInputFrame();
      rise.push_back(game.buttons[0][Button1]);
      brake.push_back(game.buttons[0][Button2]);
      playerTwo.push_back(game.buttons[1][Button1]);
    }
  }
  EXPECT_EQ(rise, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(brake, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(playerTwo, (std::vector<int>{0, 0, 0, 0}));

  // A script stands in for the finger while it runs; once it has run out, the finger plays on.
  HoldTouchButtons(1 << 4);
  const std::vector<int> scripted = SampleFrames("2\n", 4, [] { return game.buttons[0][Button1]; });
  HoldTouchButtons(0);
  EXPECT_EQ(scripted, (std::vector<int>{0, 0, 1, 2}));
}

// The help lines follow the hands: a key, a pad button and a finger on the picture each make their device the last one
// pressed with, and a hold or a let-go keeps it; a desktop's mouse click leaves it as it was.
TEST(Input, TheDeviceLastPressedWithIsKept) {
  ResetGameState();
  SetDefaultKeyConfig();
  constexpr int kKeys = static_cast<int>(InputDevice::kKeys), kPad = static_cast<int>(InputDevice::kPad),
                kTouch = static_cast<int>(InputDevice::kTouch);
  TempDir dir;
  WriteText(dir / "input.txt", "1 P1:8\n2\n2 Z\n2 MOUSE:10,10 TAP\n1\n1 MOUSE:30,30 LMB\n1 P1:9\n");
  std::string error;
  ASSERT_TRUE(LoadInputScript(dir / "input.txt", error)) << error;
  std::vector<int> devices;
  {
    HeadlessKit kit;
    for (int f = 0; f < 10; ++f) {
      PumpMessages();
      ReadFrameInput();
      devices.push_back(static_cast<int>(LastInputDevice()));
    }
  }
  EXPECT_EQ(devices, (std::vector<int>{kPad, kPad, kPad, kKeys, kKeys, kTouch, kTouch, kTouch, kTouch, kPad}));
}

// The page's own buttons (undo, redo, "can it be cleared?", save and cancel) count like the others, each on its own.
TEST(Input, ThePagesOwnButtonsCountAndMeanTouch) {
  ResetGameState();
  SetDefaultKeyConfig();
  std::vector<int> undo, redo, device;
  {
    HeadlessKit kit;
    const int undoBit = 1 << (kFirstTouchActionBit + kTouchUndo);
    for (const int held : {undoBit, undoBit, 0, undoBit}) {
      HoldTouchButtons(held);
      ReadInputFrame();
      undo.push_back(TouchActionNewlyPressed(kTouchUndo) ? 1 : TouchActionHeld(kTouchUndo) ? 2 : 0);
      redo.push_back(TouchActionHeld(kTouchRedo));
      device.push_back(static_cast<int>(LastInputDevice()));
    }
    HoldTouchButtons(0);
  }
  EXPECT_EQ(undo, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(redo, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(device, (std::vector<int>(4, static_cast<int>(InputDevice::kTouch))));
}

TEST(Input, TwoFieldsOnOnePadBitShowTheSameCounter) {
  ResetGameState();
  SetDefaultKeyConfig();
  game.keyConfigs[0].button2 = 4;  // button1 is bit 4 too
  const std::vector<int> values =
      SampleFrames("2 P1:4\n", 2, [] { return game.buttons[0][Button1] * 10 + game.buttons[0][Button2]; });
  EXPECT_EQ(values, (std::vector<int>{11, 22}));
}

TEST(Input, OneKeyInBothKeyboardConfigurationsDrivesBothPlayers) {
  ResetGameState();
  SetDefaultKeyConfig();
  game.keyConfigs[3].button1 = 46;  // player 2's decide is also C
  const std::vector<int> values =
      SampleFrames("2 C\n", 2, [] { return game.buttons[0][Button1] * 10 + game.buttons[1][Button1]; });
  EXPECT_EQ(values, (std::vector<int>{11, 22}));
}

TEST(Input, KeyboardFieldUsesOnlyItsLowEightBits) {
  ResetGameState();
  SetDefaultKeyConfig();
  game.keyConfigs[1].button2 = 302;  // 302 & 0xFF = 46, the C key
  const std::vector<int> values = SampleFrames("1 C\n", 1, [] { return game.buttons[0][Button2]; });
  EXPECT_EQ(values, std::vector<int>{1});
}

TEST(Input, BadPadBitReadsMinusOneAndIsLoggedEveryFrame) {
  ResetGameState();
  SetDefaultKeyConfig();
  TempDir work;
  ScopedWorkdir cd(work.path());
  game.keyConfigs[0].button3 = 16;
  game.keyConfigs[2].button4 = -1;
  const std::vector<int> values =
      SampleFrames("2 1\n", 2, [] { return game.buttons[0][Button3] * 10 + game.buttons[1][Button4]; });
  EXPECT_EQ(values, (std::vector<int>{-11, -11}));
  const std::vector<unsigned char> log = ReadBytes(work / "Log.txt");
  const std::string text(log.begin(), log.end());
  const std::string message = "CheckStatePadに渡した値が不正です\n";
  size_t count = 0;
  for (size_t at = text.find(message); at != std::string::npos; at = text.find(message, at + 1)) ++count;
  EXPECT_EQ(count, 4u);  // two bad fields, two frames
}

TEST(Input, CheckStatePadWritesTheCapBack) {
  ResetGameState();
  game.PadPressCount[0][7] = 9;
  game.PadPressCount[1][7] = 9;
  EXPECT_EQ(CheckStatePad(7), 5);
  EXPECT_EQ(game.PadPressCount[0][7], 5);
  EXPECT_EQ(CheckStatePad2(7), 9);
  EXPECT_EQ(game.PadPressCount[1][7], 9);
}

TEST(Input, UpdateButtonsMapsFieldsToButtonOrder) {
  ResetGameState();
  // Each field points at its own pad bit holding a distinct count.
  game.keyConfigs[2] = KeyConfig{0, 1, 2, 3, 4, 5, 6, 7, 8};  // left, up, right, down, b1..b5
  for (int b = 0; b < 9; ++b) game.PadPressCount[1][b] = 10 + b;
  UpdateButtons(1);
  const int expected[kButtonCount] = {10, 12, 13, 11, 14, 15, 16, 17, 18};  // Left, Right, Down, Up, ...
  for (int i = 0; i < kButtonCount; ++i) EXPECT_EQ(game.buttons[1][i], expected[i]) << "button " << i;
}

}  // namespace
