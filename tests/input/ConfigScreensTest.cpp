// The key-configuration screens: cursors, capturing keys and pad buttons with swaps, the rows'
// decisions, Return and Space, the saved file, and what the three screens draw.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/ConfigRows.h"
#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "input/KeyConfig.h"
#include "platform/devices/Devices.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

// In field order: left, up, right, down, then button1 to button5. The expected configurations
// below are written in the same order.
constexpr KeyConfig kP1Keyboard = {203, 200, 205, 208, 46, 45, 2, 3, 4};
constexpr KeyConfig kP1Pad = {1, 3, 2, 0, 4, 5, 11, 13, 6};

// Comparing raw bytes works because the record is nine ints with no padding between them.
bool SameConfig(const KeyConfig& a, const KeyConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Turns the record into text, so that a failed comparison prints the nine values side by side and
// not a dump of bytes.
std::string Fields(const KeyConfig& c) {
  std::string s;
  for (int v : {c.left, c.up, c.right, c.down, c.button1, c.button2, c.button3, c.button4, c.button5}) {
    s += std::to_string(v) + " ";
  }
  return s;
}

// Stands in for one frame of input: a counter of 1 means newly pressed, higher counts mean held.
// The earlier keys are cleared first, so an empty list is a frame with no key down.
void PressKeysThisFrame(std::initializer_list<int> codes) {
  std::memset(game.KeyPressCount, 0, sizeof game.KeyPressCount);
  for (int code : codes) game.KeyPressCount[code] = 1;
}

// ---- Cursors ------------------------------------------------------------------------------------

struct CursorCase {
  const char* name;
  // A plain function pointer without arguments, which is why the item cursor, which needs a player
  // index, goes through the two wrappers below.
  void (*move)();
  // Points into the global game state, so one loop can set and check three different cursors.
  int* cursor;
  int player;
  int start;
  std::vector<ButtonId> pressed;
  int expected;
};

void MovePlayer1Item() { MoveConfigItem(0); }
void MovePlayer2Item() { MoveConfigItem(1); }

// The menu has two lines, 0 and 1, and the device list five, 0 to 4. The item cursor wraps within
// the button rows 4 to 8 and never enters the direction rows 0 to 3.
TEST(ConfigCursors, WrapAndFollowTheirPlayer) {
  const CursorCase cases[] = {
      {"menu up from 0 wraps to 1", MoveConfigMenuCursor, &game.configMenuCursor, 0, 0, {Up}, 1},
      {"menu down from 1 wraps to 0", MoveConfigMenuCursor, &game.configMenuCursor, 0, 1, {Down}, 0},
      {"menu down from 0", MoveConfigMenuCursor, &game.configMenuCursor, 0, 0, {Down}, 1},
      {"menu ignores player 2", MoveConfigMenuCursor, &game.configMenuCursor, 1, 0, {Down}, 0},
      {"device up from 0 wraps to 4", MoveDeviceCursor, &game.configDevice, 0, 0, {Up}, 4},
      {"device down from 4 wraps to 0", MoveDeviceCursor, &game.configDevice, 0, 4, {Down}, 0},
      {"device up from 2", MoveDeviceCursor, &game.configDevice, 0, 2, {Up}, 1},
      {"device up wins over down", MoveDeviceCursor, &game.configDevice, 0, 2, {Up, Down}, 1},
      {"pad row up from 4 wraps to 8", MovePlayer1Item, &game.configItem, 0, 4, {Up}, 8},
      {"pad row down from 8 wraps to 4", MovePlayer1Item, &game.configItem, 0, 8, {Down}, 4},
      {"pad row down from 5", MovePlayer1Item, &game.configItem, 0, 5, {Down}, 6},
      {"pad row of player 2 ignores player 1", MovePlayer2Item, &game.configItem, 0, 5, {Down}, 5},
      {"pad row of player 2 follows player 2", MovePlayer2Item, &game.configItem, 1, 5, {Up}, 4},
  };
  for (const CursorCase& c : cases) {
    // The reset has to come before the start value is written through the pointer, or it would
    // wipe that value.
    ResetGameState();
    *c.cursor = c.start;
    for (ButtonId id : c.pressed) game.buttons[c.player][id] = 1;
    c.move();
    EXPECT_EQ(*c.cursor, c.expected) << c.name;
  }
}

// A counter of 2 is a button already down in the frame before; moving on it would make the cursor
// run while the button is held.
TEST(ConfigCursors, HeldButtonsDoNotMove) {
  ResetGameState();
  game.configDevice = 2;
  game.buttons[0][Down] = 2;
  MoveDeviceCursor();
  EXPECT_EQ(game.configDevice, 2);
}

// ---- Keyboard capture ---------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  int row;
  std::vector<int> keys;  // newly pressed this frame
  KeyConfig expected;
  // The keyboard cursor moves on after a capture, even when the key is the one the row already
  // had. It stays only when nothing was taken.
  int expectedRow;
};

// A key that another row holds is swapped, so no key ends up on two rows. With X (45) on row 0,
// down gives up 208 and takes 45, and button2, which held 45, receives 208. Codes 28 and 57 must
// stay free because they save and cancel on this screen.
TEST(CaptureKey, TakesTheFirstNewKeyInScanOrderAndSwaps) {
  const KeyCase cases[] = {
      {"X on down swaps with button2", 0, {45}, {203, 200, 205, 45, 46, 208, 2, 3, 4}, 1},
      {"the row's own key moves on unchanged", 0, {208}, kP1Keyboard, 1},
      {"a new key without a clash", 4, {44}, {203, 200, 205, 208, 44, 45, 2, 3, 4}, 5},
      {"Z before C in the scan order", 0, {46, 44}, {203, 200, 205, 44, 46, 45, 2, 3, 4}, 1},
      {"arrows come last in the scan order", 8, {200, 125}, {203, 200, 205, 208, 46, 45, 2, 3, 125}, 9},
      {"up arrow on button5 swaps with up", 8, {200}, {203, 4, 205, 208, 46, 45, 2, 3, 200}, 9},
      {"return, space, escape and colon are never taken", 3, {28, 57, 1, 146, 0, 255}, kP1Keyboard, 3},
      {"after the ninth row nothing is taken", 9, {44}, kP1Keyboard, 9},
  };
  for (const KeyCase& c : cases) {
    ResetGameState();
    game.configDevice = 1;
    game.workConfig = kP1Keyboard;
    // Row 9 is one past the last row and a valid state: it is where the cursor rests once the nine
    // rows are filled.
    game.configItem = c.row;
    std::memset(game.KeyPressCount, 0, sizeof game.KeyPressCount);
    for (int code : c.keys) game.KeyPressCount[code] = 1;
    CaptureKey();
    EXPECT_EQ(Fields(game.workConfig), Fields(c.expected)) << c.name;
    EXPECT_EQ(game.configItem, c.expectedRow) << c.name;
  }
}

// If held keys counted, one long press would fill row after row, since the cursor moves on with
// each capture.
TEST(CaptureKey, HeldKeysAreNotTaken) {
  ResetGameState();
  game.configDevice = 1;
  game.workConfig = kP1Keyboard;
  game.KeyPressCount[44] = 2;
  CaptureKey();
  EXPECT_TRUE(SameConfig(game.workConfig, kP1Keyboard));
  EXPECT_EQ(game.configItem, 0);
}

// ---- Pad capture --------------------------------------------------------------------------------

struct PadCase {
  const char* name;
  int pad;
  int row;
  std::vector<int> bits;       // counters of pad `pad` that are 1
  std::vector<int> otherBits;  // counters of the other pad that are 1
  KeyConfig expected;
};

// Button 8 is bit 11. Put on row 4 it replaces 4, and button3, which held 11, receives that 4. Bit
// 7 on row 5 is held by no row, so the old 5 simply drops out. Bits 0 to 3 are directions and are
// not taken, nor do rows 0 to 3 take a button.
TEST(CapturePadButton, TakesTheLowestNewButtonAndSwapsAmongTheButtonRows) {
  const PadCase cases[] = {
      {"button 8 on row 4 swaps with button3", 0, 4, {11}, {}, {1, 3, 2, 0, 11, 5, 4, 13, 6}},
      {"lowest bit wins", 0, 5, {9, 7}, {}, {1, 3, 2, 0, 4, 7, 11, 13, 6}},
      {"direction bits are not buttons", 0, 4, {0, 1, 2, 3}, {}, kP1Pad},
      {"the row's own button changes nothing", 0, 6, {11}, {}, kP1Pad},
      {"a button no row holds", 0, 8, {15}, {}, {1, 3, 2, 0, 4, 5, 11, 13, 15}},
      {"the other pad is not read", 0, 4, {}, {12}, kP1Pad},
      {"pad 2 reads its own counters", 1, 4, {12}, {}, {1, 3, 2, 0, 12, 5, 11, 13, 6}},
      {"a direction row takes nothing", 0, 0, {12}, {}, kP1Pad},
      {"past the last row takes nothing", 0, 9, {12}, {}, kP1Pad},
  };
  for (const PadCase& c : cases) {
    ResetGameState();
    // Devices 0 and 2 are the pads of players 1 and 2, so the pad index doubled gives the device.
    game.configDevice = c.pad * 2;
    game.workConfig = kP1Pad;
    game.configItem = c.row;
    for (int b : c.bits) game.PadPressCount[c.pad][b] = 1;
    for (int b : c.otherBits) game.PadPressCount[1 - c.pad][b] = 1;
    CapturePadButton(c.pad);
    EXPECT_EQ(Fields(game.workConfig), Fields(c.expected)) << c.name;
    // Unlike the keyboard screen, a capture does not advance the row here; the cursor is moved
    // with up and down.
    EXPECT_EQ(game.configItem, c.row) << c.name << ": the pad cursor stays";
  }
}

// ---- Rows 30 and 31 -----------------------------------------------------------------------------

class ConfigRows : public testing::Test {
 protected:
  // The defaults are set after the reset, since the tests below compare with the stored records
  // and need them filled.
  void SetUp() override {
    ResetGameState();
    SetDefaultKeyConfig();
  }
  HeadlessKit kit_;
};

TEST_F(ConfigRows, MenuDecides) {
  struct Case {
    int cursor;
    int nextScene;
    int device;
  } cases[] = {{0, kSceneConfigDevice, 0}, {1, kSceneTitle, 3}};
  for (const Case& c : cases) {
    game.func_state = kSceneConfigMenu;
    game.configMenuCursor = c.cursor;
    // Device 3 is a marker value: entering the device screen must set it back to 0, while going
    // back to the title leaves it alone.
    game.configDevice = 3;
    game.buttons[0][Button1] = 1;
    RunConfigMenuRow();
    EXPECT_EQ(game.func_state, c.nextScene) << "cursor " << c.cursor;
    EXPECT_EQ(game.configDevice, c.device) << "cursor " << c.cursor;
  }
}

// Keyboards start on row 0, pads on row 4, the first button row. Device 4 is the line that goes
// back, so it opens no assignment and leaves the row at 7.
TEST_F(ConfigRows, DeviceChoiceOpensTheAssignmentWithAFreshCopy) {
  struct Case {
    int device;
    int nextScene;
    int firstRow;
  } cases[] = {{0, kSceneConfigAssign, 4},
               {1, kSceneConfigAssign, 0},
               {2, kSceneConfigAssign, 4},
               {3, kSceneConfigAssign, 0},
               {4, kSceneConfigMenu, 7}};
  for (const Case& c : cases) {
    game.func_state = kSceneConfigDevice;
    game.configDevice = c.device;
    // None of the first rows is 7, so a row that was not set shows up.
    game.configItem = 7;
    game.workConfig = KeyConfig{};
    // The text must be rebuilt on entry, or the screen would name the keys of the device edited
    // before.
    std::strcpy(game.keyNameLines[8], "stale");
    game.buttons[0][Button1] = 1;
    RunConfigDeviceRow();
    EXPECT_EQ(game.func_state, c.nextScene) << "device " << c.device;
    EXPECT_EQ(game.configItem, c.firstRow) << "device " << c.device;
    // Only devices 0 to 3 have a stored record; indexing keyConfigs with 4 would read past its
    // end.
    if (c.device < 4) {
      EXPECT_TRUE(SameConfig(game.workConfig, game.keyConfigs[c.device])) << "device " << c.device;
      EXPECT_STRNE(game.keyNameLines[8], "stale");
    }
  }
}

// ---- Row 32: Return and Space, and the file -----------------------------------------------------

class AssignRow : public ConfigRows {
 protected:
  // The base class resets the state, so the scene, device and working copy are set after it. The
  // save folder is made here because the tests expect the file inside it.
  void SetUp() override {
    ConfigRows::SetUp();
    std::filesystem::create_directory(dir_ / "save");
    game.func_state = kSceneConfigAssign;
    game.configDevice = 1;
    game.workConfig = game.keyConfigs[1];
  }
  std::string File() const { return dir_ / "save/keyconfig.dat"; }
  // Has to be declared before cd_, which takes its path: members are built in order of declaration
  // and destroyed in reverse, so the folder outlives cd_.
  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
};

// Both keys lead back to the device screen, but only Return copies the working keys into the
// stored record and writes the file. With both down in one frame Return wins.
TEST_F(AssignRow, ReturnSavesSpaceDropsBothInOneFrameSave) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool saved;
  } cases[] = {{"return", {kKeyReturn}, true},
               {"space", {kKeySpace}, false},
               {"return and space", {kKeyReturn, kKeySpace}, true},
               {"neither", {}, false}};
  for (const Case& c : cases) {
    // The file and the stored keys are put back for each case, otherwise the save of the first
    // case would make the "space" case look saved.
    std::filesystem::remove(File());
    SetDefaultKeyConfig();
    game.func_state = kSceneConfigAssign;
    game.workConfig = kP1Keyboard;
    // The state that a capture of X on the down row would have left: 45 and 208 have changed
    // places, but only in the working copy.
    game.workConfig.down = 45;
    game.workConfig.button2 = 208;
    game.configItem = 9;  // nothing left to capture
    std::memset(game.KeyPressCount, 0, sizeof game.KeyPressCount);
    for (int k : c.keys) game.KeyPressCount[k] = 3;  // held counts as well as pressed
    RunConfigAssignRow();
    EXPECT_EQ(game.func_state, c.keys.empty() ? kSceneConfigAssign : kSceneConfigDevice) << c.name;
    EXPECT_EQ(game.keyConfigs[1].down, c.saved ? 45 : 208) << c.name;
    EXPECT_EQ(FileExists(File()), c.saved) << c.name;
  }
}

// Player 1's "down" rebound to X: the file holds the two fields swapped and nothing else changed.
TEST_F(AssignRow, SavedFileHoldsTheSwappedFields) {
  // Two frames follow: X on row 0 changes the working copy, then Return stores and writes it.
  game.configItem = 0;
  PressKeysThisFrame({45});
  RunConfigAssignRow();
  PressKeysThisFrame({kKeyReturn});
  RunConfigAssignRow();
  const std::vector<unsigned char> bytes = ReadBytes(File());
  // Four records of nine 4-byte fields: 4 * 36 = 144.
  ASSERT_EQ(bytes.size(), 144u);
  // Reads a little-endian int. Field 3 of record 1 starts at 36 + 12 = 48. These plain offsets
  // hold only while no byte before the field is 0x0A, since such a byte takes two in the file.
  auto field = [&bytes](int record, int index) {
    const size_t at = 36 * record + 4 * index;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  };
  EXPECT_EQ(field(1, 3), 45);   // down
  EXPECT_EQ(field(1, 5), 208);  // button2
  EXPECT_EQ(field(1, 4), 46);
  // One field each from the first and the last record shows that the neighbours kept their values.
  EXPECT_EQ(field(0, 4), 4);
  EXPECT_EQ(field(3, 0), 33);
}

// Key code 10 ("９") is the byte 0x0A, stored as 0x0D 0x0A: the file is one byte longer and reads back.
TEST_F(AssignRow, KeyCodeTenMakesA145ByteFileThatReadsBack) {
  // Row 8 is button5, the last field of the record, which was 4.
  game.configItem = 8;
  PressKeysThisFrame({10});
  RunConfigAssignRow();
  PressKeysThisFrame({kKeyReturn});
  RunConfigAssignRow();
  EXPECT_EQ(ReadBytes(File()).size(), 145u);
  // Wiped so that the values checked below can only have come from the file.
  std::memset(game.keyConfigs, 0, sizeof game.keyConfigs);
  LoadKeyConfig();
  EXPECT_EQ(game.keyConfigs[1].button5, 10);
  EXPECT_EQ(game.keyConfigs[1].button1, 46);
}

// Nine keys, one a frame, fill the rows in the order down, left, right, up, buttons 1-5; the marker
// then stands on the cancel line and a tenth key changes nothing.
TEST_F(AssignRow, NineKeysFillTheRowsInOrder) {
  // The order is that of the rows, so the first four codes land in down, left, right and up. In
  // field order the result starts 33, 20, 35, 34.
  const int keys[] = {34, 33, 35, 20, 44, 45, 16, 17, 18};  // G F H T Z X Q W E
  CaptureDrawCalls(true);
  for (int k : keys) {
    PressKeysThisFrame({k});
    RunConfigAssignRow();
    // A frame without keys between two presses must neither capture anything nor move the row.
    PressKeysThisFrame({});
    RunConfigAssignRow();
  }
  EXPECT_EQ(game.configItem, 9);
  PressKeysThisFrame({30});
  // Drops the calls of the earlier frames, in which the marker stood on other rows, and leaves
  // those of the tenth key's frame.
  ClearCapturedDrawCalls();
  RunConfigAssignRow();
  CaptureDrawCalls(false);
  EXPECT_EQ(Fields(game.workConfig), Fields(KeyConfig{33, 20, 35, 34, 44, 45, 16, 17, 18}));
  bool markerOnCancelLine = false;
  for (const DrawCall& call : CapturedDrawCalls()) {
    // Row 9 lies at 20 + 40 * 9 = 380, the height of the cancel line. A later marker overwrites
    // the result of an earlier one, so the last one drawn decides.
    if (call.op == "text" && call.text == ">") markerOnCancelLine = call.x == 50 && call.y == 380;
  }
  ClearCapturedDrawCalls();
  EXPECT_TRUE(markerOnCancelLine);
}

// On the player 1 pad screen, player 1's keyboard key for button1 acts as the pad bit that the
// stored pad configuration gives button1, whatever the working copy says.
TEST_F(AssignRow, Player1PadScreenTakesKeyboardKeysThroughTheMerge) {
  // Button1 starts at 4 and button3 at 11; the first frame swaps them. C still arrives as bit 4,
  // from the stored record, so on row 5 button2 trades its 5 for the 4 that button3 now holds. The
  // empty frames release the keys, so each press counts as new.
  const char* script =
      "1 P1:11\n"  // row 4 (button1, bit 4) takes button 8: button3 gets bit 4
      "1\n"
      "1 DOWN\n"  // the down arrow is merged into pad bit 0: the row moves to 5
      "1\n"
      "1 C\n";  // C is merged into bit 4 (the stored button1): row 5 takes bit 4, button3 gets 5
  WriteText(dir_ / "input.txt", script);
  std::string error;
  ASSERT_TRUE(LoadInputScript(dir_ / "input.txt", error)) << error;
  game.configDevice = 0;
  game.configItem = 4;
  game.workConfig = game.keyConfigs[0];
  // One pass for each of the five script lines. Input is read first, because the row works on the
  // counters of the current frame.
  for (int frame = 0; frame < 5; ++frame) {
    ReadInputFrame();
    RunConfigAssignRow();
  }
  // One step down from row 4; the two captures did not move the cursor.
  EXPECT_EQ(game.configItem, 5);
  EXPECT_EQ(Fields(game.workConfig), Fields(KeyConfig{1, 3, 2, 0, 11, 4, 5, 13, 6}));
  EXPECT_TRUE(SameConfig(game.keyConfigs[0], kP1Pad)) << "nothing is stored before Return";
}

// ---- Drawing ------------------------------------------------------------------------------------

struct Text {
  int x, y;
  std::string text;
  unsigned int colour;
  int fontSize;
};

// Runs one draw function and returns its text calls in drawing order, which the tests rely on when
// they index the result. Clearing before and after keeps calls from other drawing out of the list;
// calls that are not text are skipped.
std::vector<Text> DrawnTexts(void (*draw)()) {
  ClearCapturedDrawCalls();
  CaptureDrawCalls(true);
  draw();
  CaptureDrawCalls(false);
  std::vector<Text> texts;
  for (const DrawCall& call : CapturedDrawCalls()) {
    if (call.op == "text") {
      texts.push_back({static_cast<int>(call.x), static_cast<int>(call.y), call.text, call.colour, call.fontSize});
    }
  }
  ClearCapturedDrawCalls();
  return texts;
}

class ConfigDrawing : public ConfigRows {
 protected:
  void SetUp() override {
    ConfigRows::SetUp();
    // Nine different colours, so that a line drawn with the wrong table entry cannot pass by
    // chance.
    const unsigned int colours[9] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                     0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080};
    std::memcpy(game.colours, colours, sizeof colours);
    game.fonts[kFont32] = CreateFontHandle("ＭＳ ゴシック", 32, 8);
    game.fonts[kFont40] = CreateFontHandle("ＭＳ ゴシック", 40, 8);
  }
};

TEST_F(ConfigDrawing, MenuShowsTheChosenLineWhite) {
  // The first text is the prompt and not a choice, so menu line i is texts[i + 1] and cursor 1
  // lights up texts[2].
  game.configMenuCursor = 1;
  const std::vector<Text> texts = DrawnTexts(DrawConfigMenu);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "決定ボタンを押して下さい");
  EXPECT_EQ(texts[0].colour, 0xFFFFFFu);
  EXPECT_EQ(texts[0].fontSize, 32);
  EXPECT_EQ(texts[1].text, "キーコンフィグ");
  EXPECT_EQ(texts[1].colour, 0x808080u);
  EXPECT_EQ((std::pair{texts[2].x, texts[2].y}), (std::pair{270, 240}));
  EXPECT_EQ(texts[2].text, "戻る");
  EXPECT_EQ(texts[2].colour, 0xFFFFFFu);
}

// Five lines and then the marker, which is drawn last. For device 3 it stands at 100 + 40 * 3 =
// 220, level with the fourth line.
TEST_F(ConfigDrawing, DeviceMenuMarkerFollowsTheDevice) {
  game.configDevice = 3;
  const std::vector<Text> texts = DrawnTexts(DrawDeviceMenu);
  ASSERT_EQ(texts.size(), 6u);
  const char* lines[5] = {"1P パッド", "1P キーボード", "2P パッド", "2P キーボード", "戻る"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i].text, lines[i]);
    EXPECT_EQ(texts[i].y, 100 + 40 * i);
    EXPECT_EQ(texts[i].fontSize, 40);
  }
  EXPECT_EQ(texts[5].text, ">");
  EXPECT_EQ((std::pair{texts[5].x, texts[5].y}), (std::pair{50, 220}));
}

// A keyboard gives nine rows, two hint lines and the marker, 12 texts; a pad leaves out the four
// direction rows, which makes 8.
TEST_F(ConfigDrawing, AssignScreenShowsDirectionRowsOnlyForKeyboards) {
  game.configDevice = 1;
  game.workConfig = kP1Keyboard;
  game.configItem = 2;
  // The test never builds the key names itself, so drawing has to derive them from the working
  // copy.
  std::vector<Text> texts = DrawnTexts(DrawAssignScreen);
  const char* keyboardRows[9] = {"下 ↓",        "左 ←",        "右 →",        "上 ↑",       "ボタン１ Ｃ",
                                 "ボタン２ Ｘ", "ボタン３ １", "ボタン４ ２", "ボタン５ ３"};
  ASSERT_EQ(texts.size(), 12u);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(texts[k].text, keyboardRows[k]);
    EXPECT_EQ((std::pair{texts[k].x, texts[k].y}), (std::pair{70, 20 + 40 * k}));
  }
  EXPECT_EQ(texts[9].text, "スペースキーでキャンセル ");
  EXPECT_EQ(texts[9].colour, 0x00FF00u);
  EXPECT_EQ(texts[10].text, "リターンキーで決定");
  EXPECT_EQ(texts[10].y, 420);
  EXPECT_EQ((std::pair{texts[11].x, texts[11].y}), (std::pair{50, 100}));

  // The button rows keep their places when the direction rows are missing: the first text is row 4
  // at 20 + 40 * 4 = 180, and texts[2] is row 6, where the value 11 reads "ボタン８".
  game.configDevice = 2;
  game.workConfig = kP1Pad;
  game.configItem = 4;
  // Removes the keyboard names left from the first half, so the pad names below must come from
  // this draw.
  std::memset(game.keyNameLines, 0, sizeof game.keyNameLines);
  texts = DrawnTexts(DrawAssignScreen);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].text, "ボタン１ ボタン１");
  EXPECT_EQ(texts[0].y, 180);
  EXPECT_EQ(texts[2].text, "ボタン３ ボタン８");
  EXPECT_EQ((std::pair{texts[7].x, texts[7].y}), (std::pair{50, 180}));
}

}  // namespace
