// The key-name texts of the assignment rows: keyboard legends, pad-button names, unlabelled values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "input/ConfigScreens.h"
#include "state/GameState.h"

namespace {

// The fields run left, up, right, down, button1 to button5, but the rows start with down, left,
// right, up, so row 0 shows 208 and row 3 shows 200.
constexpr KeyConfig kDefaultP1Keyboard = {203, 200, 205, 208, 46, 45, 2, 3, 4};
constexpr KeyConfig kDefaultP1Pad = {1, 3, 2, 0, 4, 5, 11, 13, 6};

// Copies the row into a string, so that EXPECT_EQ compares the characters and not two addresses.
std::string Line(int k) { return game.keyNameLines[k]; }

TEST(KeyNameLines, DefaultKeyboardShowsItsLegendsInRowOrder) {
  ResetGameState();
  game.configDevice = 1;
  game.workConfig = kDefaultP1Keyboard;
  BuildKeyNameLines();
  const char* expected[9] = {"↓", "←", "→", "↑", "Ｃ", "Ｘ", "１", "２", "３"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Line(k), expected[k]) << "row " << k;
}

// A pad button's number is its stored value minus 3: 4 gives "ボタン１", 11 gives "ボタン８" and 13 gives
// "ボタン１０".
TEST(KeyNameLines, PadShowsButtonNamesAndEmptiesTheDirectionRows) {
  ResetGameState();
  for (int device : {0, 2}) {
    game.configDevice = device;
    game.workConfig = kDefaultP1Pad;
    // Old text in the nine rows shows that the direction rows are emptied and not just left alone.
    for (int k = 0; k < 9; ++k) std::snprintf(game.keyNameLines[k], kKeyNameBytes, "old");
    BuildKeyNameLines();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Line(k), "") << "device " << device << " row " << k;
    EXPECT_EQ(Line(4), "ボタン１");
    EXPECT_EQ(Line(5), "ボタン２");
    EXPECT_EQ(Line(6), "ボタン８");
    EXPECT_EQ(Line(7), "ボタン１０");
    EXPECT_EQ(Line(8), "ボタン３");
  }
}

// Every labelled code and a few around them: the whole table is reachable and nothing else has a name.
TEST(KeyNameLines, KeyboardLabelsCoverExactlyTheLegendCodes) {
  ResetGameState();
  game.configDevice = 3;
  struct Case {
    // The label follows the low 8 bits: 302 is 256 + 46 and reads "Ｃ", while 256 leaves 0, which
    // has no label.
    int code;
    const char* label;  // nullptr: no label, the text keeps what it held
  } cases[] = {
      {0, nullptr},   {1, nullptr},  {2, "１"},     {10, "９"}, {11, "０"},    {12, "－"},    {13, nullptr},
      {15, nullptr},  {16, "Ｑ"},    {26, "＠"},    {27, "「"}, {28, nullptr}, {29, nullptr}, {30, "Ａ"},
      {39, "＋"},     {40, nullptr}, {43, nullptr}, {44, "Ｚ"}, {53, "・"},    {54, nullptr}, {57, nullptr},
      {125, "￥"},    {146, "："},   {200, "↑"},    {203, "←"}, {205, "→"},    {208, "↓"},    {255, nullptr},
      {256, nullptr}, {302, "Ｃ"},   {-1, nullptr},
  };
  for (const Case& c : cases) {
    // KeyName writes nothing for a code without a label, so the row is refilled before each case;
    // otherwise the previous label would still stand there.
    std::snprintf(game.keyNameLines[2], kKeyNameBytes, "kept");
    KeyName(2, c.code);
    EXPECT_EQ(Line(2), c.label ? c.label : "kept") << "code " << c.code;
  }
}

// Values 4 to 15 are the twelve buttons. The cases stand on both sides of each end: 3 is still a
// direction bit and 16 is past the last button.
TEST(KeyNameLines, PadValuesOutsideTheButtonsLeaveTheText) {
  ResetGameState();
  game.configDevice = 0;
  struct Case {
    int value;
    const char* label;
  } cases[] = {{3, nullptr}, {4, "ボタン１"}, {15, "ボタン１２"}, {16, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    std::snprintf(game.keyNameLines[6], kKeyNameBytes, "kept");
    KeyName(6, c.value);
    EXPECT_EQ(Line(6), c.label ? c.label : "kept") << "value " << c.value;
  }
}

TEST(KeyNameLines, LinesOutsideTheNineRowsAreIgnored) {
  ResetGameState();
  game.configDevice = 1;
  // 46 has a label, so only the row number can stop these two calls from writing.
  KeyName(-1, 46);
  KeyName(9, 46);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Line(k), "");
  // The records on either side of the texts are untouched.
  EXPECT_EQ(game.workConfig.button5, 0);
  EXPECT_EQ(game.stages[0].hosei[0][0].code, 0);
}

}  // namespace
