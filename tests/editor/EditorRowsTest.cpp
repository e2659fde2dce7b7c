// The editor's scene rows 50-55: slots on disk, loading, fresh stages, the save rule and the test play.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "app/SceneTable.h"
#include "editor/EditorSlots.h"
#include "editor/EditorTestSupport.h"
#include "editor/Palette.h"
#include "input/KeyConfig.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "share/IdleClearCode.h"
#include "share/MakersClear.h"
#include "share/StageCode.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

constexpr unsigned int kWhiteRgb = 0xFFFFFF;
constexpr unsigned int kRedRgb = 0xFF0000;
constexpr unsigned int kGreyRgb = 0x808080;

// A headless kit in a fresh working folder with a "stage" folder, the tables the editor reads, the
// default keys, fonts and colours.
class EditorRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::filesystem::create_directories("stage");
    SetDefaultKeyConfig();
    FillBlockTypes();
    FillPaletteTables();
    game.fonts[kFont32] = CreateFontHandle("ＭＳ ゴシック", 32, 8);
    game.fonts[kFont16] = CreateFontHandle("ＭＳ ゴシック", 16, 8);
    game.colours[kWhite] = ColourFromRgb(255, 255, 255);
    game.colours[kRed] = ColourFromRgb(255, 0, 0);
    game.colours[kGrey] = ColourFromRgb(128, 128, 128);
    ClearCapturedDrawCalls();
    CaptureDrawCalls(true);
  }
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  // One frame of `scene` with only the listed buttons newly pressed; returns the next scene.
  static int Frame(int scene, std::initializer_list<ButtonId> pressed = {}) {
    game.func_state = scene;
    Press(pressed);
    RunScene();
    return game.func_state;
  }

  // A stored slot file holding one recognisable cell.
  static void StoreSlot(int slot, int blockCode) {
    StageRecord record{};
    for (auto* layer : {&record.hosei, &record.block, &record.chara}) {
      for (auto& column : *layer) {
        for (StageCell& cell : column) cell = StageCell{-1, 0, 0};
      }
    }
    record.block[4][5].code = blockCode;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    WriteBytes(SlotPath(slot), std::vector<unsigned char>(bytes, bytes + sizeof record));
  }

  // From the editor's entry into an empty slot, with a goal block and a start placed: ready to save.
  static void OpenEmptySlotWithGoalAndStart(int slot) {
    Frame(kSceneEditorEntry);
    PointAtSlot(slot);
    Frame(kSceneSlotList, {Button1});
    game.stages[0].block[10][12].code = 0;
    game.stages[0].chara[1][11].code = 0;
  }

  static std::string SlotPath(int slot) { return "stage/edit" + std::to_string(slot) + ".dat"; }

  // Puts the slot cursor on slot 1-20.
  static void PointAtSlot(int slot) { game.slotCursor = GridCursor{(slot - 1) % 5, (slot - 1) / 5}; }

  // The texts drawn since the last clear, with their colours.
  static std::vector<DrawCall> Texts() {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : CapturedDrawCalls()) {
      if (call.op == "text") texts.push_back(call);
    }
    return texts;
  }
  // The slot grid's names, in the grid's 32-pixel font (the help line above them is smaller).
  static std::vector<DrawCall> SlotNames() {
    std::vector<DrawCall> names;
    for (const DrawCall& text : Texts()) {
      if (text.fontSize == 32) names.push_back(text);
    }
    return names;
  }
  static const DrawCall* FindText(const std::string& text) {
    for (const DrawCall& call : CapturedDrawCalls()) {
      if (call.op == "text" && call.text == text) return &call;
    }
    return nullptr;
  }

  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
  HeadlessKit kit_;
};

TEST_F(EditorRows, EntryProbesSlotsAndNamesPlayerOneKeyboard) {
  StoreSlot(3, 1);
  StoreSlot(20, 1);
  game.configDevice = 0;
  std::strcpy(game.keyNameLines[2], "stale");
  EXPECT_EQ(Frame(kSceneEditorEntry), kSceneSlotList);
  for (int n = 1; n <= kEditSlots; ++n) EXPECT_EQ(game.editSlotExists[n], n == 3 || n == 20) << n;
  EXPECT_EQ(game.configDevice, 1);
  EXPECT_STREQ(game.keyNameLines[0], "↓");
  EXPECT_STREQ(game.keyNameLines[2], "→");
  EXPECT_STREQ(game.keyNameLines[4], "Ｃ");
  EXPECT_STREQ(game.keyNameLines[6], "１");
  EXPECT_TRUE(CapturedDrawCalls().empty());
}

TEST_F(EditorRows, SlotScreenWithoutFilesShowsTwentyNodataWithSlotOneWhite) {
  Frame(kSceneEditorEntry);
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  const std::vector<DrawCall> texts = SlotNames();
  ASSERT_EQ(texts.size(), 20u);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, "NODATA");
    EXPECT_EQ(texts[i].colour, i == 0 ? kWhiteRgb : kGreyRgb) << i;
    EXPECT_EQ(texts[i].fontSize, 32);
  }
  EXPECT_EQ(texts[0].x, 30);
  EXPECT_EQ(texts[0].y, 100);
  EXPECT_EQ(texts[19].x, 510);
  EXPECT_EQ(texts[19].y, 400);
}

TEST_F(EditorRows, SlotCursorWraps) {
  struct Case {
    GridCursor from;
    std::initializer_list<ButtonId> pressed;
    int slot;
  };
  const Case cases[] = {
      {{4, 1}, {Right}, 6},       {{2, 3}, {Down}, 3},      {{0, 0}, {Up, Left}, 20},
      {{0, 0}, {Left, Right}, 5}, {{1, 0}, {Up, Down}, 17},
  };
  for (const Case& c : cases) {
    game.slotCursor = c.from;
    Frame(kSceneSlotList, c.pressed);
    EXPECT_EQ(ChosenSlot(), c.slot) << "from " << c.from.column << "," << c.from.row;
  }
}

TEST_F(EditorRows, EmptySlotStartsFreshStageKeepingParamsAndTrailer) {
  StageRecord& stage = game.stages[0];
  stage.block[3][3] = StageCell{1, 2, 5};
  stage.chara[0][14] = StageCell{0, 1, 7};
  stage.trailer = 0x1A0A;
  game.paletteCursor = GridCursor{2, 4};
  Frame(kSceneEditorEntry);
  EXPECT_EQ(Frame(kSceneSlotList, {Button1}), kSceneEditSelect);
  EXPECT_EQ(stage.block[3][3].code, -1);
  EXPECT_EQ(stage.block[3][3].lift, 0);
  EXPECT_EQ(stage.block[3][3].param, 2);
  EXPECT_EQ(stage.chara[0][14].code, -1);
  EXPECT_EQ(stage.hosei[19][0].code, -1);
  EXPECT_EQ(stage.trailer, 0x1A0A);
  EXPECT_EQ(game.paletteCursor.column, 2);
  EXPECT_EQ(game.paletteCursor.row, 4);
}

TEST_F(EditorRows, StoredSlotLoadsAndOffersMakeOrPlay) {
  StoreSlot(7, 2);
  Frame(kSceneEditorEntry);
  PointAtSlot(7);
  game.paletteCursor = GridCursor{1, 5};
  game.playChoice = 1;
  EXPECT_EQ(Frame(kSceneSlotList, {Button1}), kSceneMakeOrPlay);
  EXPECT_EQ(game.stages[0].block[4][5].code, 2);
  EXPECT_EQ(game.paletteCursor.row, 0);
  EXPECT_EQ(game.paletteCursor.column, 0);
  EXPECT_EQ(game.playChoice, 0);
}

TEST_F(EditorRows, DecideAndCancelOnStoredSlotReadsItButGoesToTheTitle) {
  StoreSlot(1, 2);
  Frame(kSceneEditorEntry);
  EXPECT_EQ(Frame(kSceneSlotList, {Button1, Button3}), kSceneTitle);
  EXPECT_EQ(game.stages[0].block[4][5].code, 2);
}

TEST_F(EditorRows, SlotFileDeletedWhileShownShowsNodataAgain) {
  StoreSlot(2, 1);
  Frame(kSceneEditorEntry);
  PointAtSlot(2);
  ASSERT_TRUE(game.editSlotExists[2]);
  std::filesystem::remove(SlotPath(2));
  game.stages[0].block[4][5].code = 9;
  EXPECT_EQ(Frame(kSceneSlotList, {Button1}), kSceneEditorEntry);
  EXPECT_EQ(game.stages[0].block[4][5].code, 9);
  EXPECT_EQ(Frame(kSceneEditorEntry), kSceneSlotList);
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  const std::vector<DrawCall> texts = SlotNames();
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[1].text, "NODATA");
  EXPECT_EQ(texts[1].colour, kWhiteRgb);
}

TEST_F(EditorRows, SaveNeedsGoalAndStartThenWritesTheSlot) {
  Frame(kSceneEditorEntry);
  PointAtSlot(1);
  Frame(kSceneSlotList, {Button1});

  ClearCapturedDrawCalls();
  EXPECT_EQ(Frame(kSceneEditSelect, {Button3}), kSceneEditSelect);
  EXPECT_FALSE(FileExists(SlotPath(1)));
  ASSERT_NE(FindText("ゴールがありません"), nullptr);
  EXPECT_EQ(FindText("ゴールがありません")->colour, kRedRgb);
  ASSERT_NE(FindText("初期位置を設定してください"), nullptr);
  EXPECT_EQ(FindText("初期位置を設定してください")->y, 420);

  // The goal block alone is not enough.
  game.stages[0].block[10][12].code = 0;
  ClearCapturedDrawCalls();
  EXPECT_EQ(Frame(kSceneEditSelect, {Button3}), kSceneEditSelect);
  EXPECT_FALSE(FileExists(SlotPath(1)));
  EXPECT_EQ(FindText("ゴールがありません"), nullptr);
  EXPECT_NE(FindText("初期位置を設定してください"), nullptr);

  game.stages[0].chara[1][11].code = 0;
  EXPECT_EQ(Frame(kSceneEditSelect, {Button3}), kSceneEditorEntry);
  const std::vector<unsigned char> bytes = ReadBytes(SlotPath(1));
  ASSERT_EQ(bytes.size(), sizeof(StageRecord));
  EXPECT_EQ(std::memcmp(bytes.data(), &game.stages[0], sizeof(StageRecord)), 0);

  Frame(kSceneEditorEntry);
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  EXPECT_EQ(Texts().at(0).text, "edit1");
}

// A save that cannot be written keeps the stage in the editor with a red line where the warnings stand,
// and the next save that works leaves the editor as usual.
TEST_F(EditorRows, FailedSaveKeepsThePlayerInTheEditorAndSaysSo) {
  OpenEmptySlotWithGoalAndStart(2);
  std::filesystem::create_directory(SlotPath(2));  // a folder the file cannot replace

  for (std::initializer_list<ButtonId> buttons : {std::initializer_list<ButtonId>{Button3}, {Button1, Button3}}) {
    EXPECT_EQ(Frame(kSceneEditSelect, buttons), kSceneEditSelect);
    EXPECT_TRUE(game.editSaveFailed);
    ClearCapturedDrawCalls();
    Frame(kSceneEditSelect);
    const DrawCall* line = FindText("セーブできませんでした");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, kRedRgb);
    EXPECT_EQ(line->x, 240);
    EXPECT_EQ(line->y, 400);
  }

  EXPECT_TRUE(std::filesystem::is_directory(SlotPath(2)));
  std::filesystem::remove(SlotPath(2));
  EXPECT_EQ(Frame(kSceneEditSelect, {Button3}), kSceneEditorEntry);
  EXPECT_FALSE(game.editSaveFailed);
  EXPECT_EQ(std::memcmp(ReadBytes(SlotPath(2)).data(), &game.stages[0], sizeof(StageRecord)), 0);
}

TEST_F(EditorRows, DecideAndCancelTogetherSaveRatherThanPlace) {
  OpenEmptySlotWithGoalAndStart(4);
  EXPECT_EQ(Frame(kSceneEditSelect, {Button1, Button3}), kSceneEditorEntry);
  EXPECT_TRUE(FileExists(SlotPath(4)));
}

TEST_F(EditorRows, PlacementButtonsAllInOneFrame) {
  StartFreshStage();
  game.paletteCursor = GridCursor{1, 0};  // ordinary block
  game.editCursor = GridCursor{19, 14};
  // Place, then clear, then back to selection, then the HARD marker: all in this order.
  EXPECT_EQ(Frame(kSceneEditPlace, {Right, Button1, Button2, Button3, Button4}), kSceneEditSelect);
  EXPECT_EQ(game.editCursor.column, 0);
  EXPECT_EQ(game.stages[0].block[0][14].code, -1);
  EXPECT_EQ(game.stages[0].hosei[0][14].code, 1);

  EXPECT_EQ(Frame(kSceneEditPlace, {Button1}), kSceneEditLift);
  EXPECT_EQ(game.stages[0].block[0][14].code, 1);
  EXPECT_EQ(Frame(kSceneEditLift, {Up}), kSceneEditLift);
  EXPECT_EQ(game.stages[0].block[0][14].lift, 1);
  EXPECT_EQ(Frame(kSceneEditLift, {Button3}), kSceneEditPlace);
}

TEST_F(EditorRows, MakeOrPlayChoices) {
  StoreSlot(5, 1);
  Frame(kSceneEditorEntry);
  PointAtSlot(5);

  game.playChoice = 0;
  Frame(kSceneMakeOrPlay, {Left, Right});
  EXPECT_EQ(game.playChoice, 1);

  game.stageNumber = 3;
  game.quitTarget = 1;
  game.stages[0].block[4][5].code = -1;
  EXPECT_EQ(Frame(kSceneMakeOrPlay, {Button1}), kSceneGameStart);
  EXPECT_EQ(game.stageNumber, 0);
  EXPECT_EQ(game.quitTarget, kSceneSlotList);
  EXPECT_EQ(game.stages[0].block[4][5].code, 1);

  game.playChoice = 0;
  game.paletteCursor = GridCursor{1, 6};
  EXPECT_EQ(Frame(kSceneMakeOrPlay, {Button1}), kSceneEditSelect);
  EXPECT_EQ(game.paletteCursor.row, 0);

  EXPECT_EQ(Frame(kSceneMakeOrPlay, {Button3}), kSceneSlotList);

  std::filesystem::remove(SlotPath(5));
  EXPECT_EQ(Frame(kSceneMakeOrPlay, {Button1}), kSceneEditorEntry);
}

TEST_F(EditorRows, MakeOrPlayLineShowsTheChoiceInWhite) {
  StoreSlot(1, 1);
  Frame(kSceneEditorEntry);
  game.playChoice = 0;
  ClearCapturedDrawCalls();
  Frame(kSceneMakeOrPlay, {Right});
  ASSERT_NE(FindText("遊ぶ"), nullptr);
  EXPECT_EQ(FindText("遊ぶ")->colour, kWhiteRgb);
  EXPECT_EQ(FindText("作る")->colour, kGreyRgb);
  EXPECT_EQ(FindText("edit1")->colour, kWhiteRgb);
  EXPECT_EQ(FindText("作る")->x, 200);
  EXPECT_EQ(FindText("作る")->y, 450);
  EXPECT_EQ(FindText("遊ぶ")->x, 400);
  EXPECT_EQ(FindText("遊ぶ")->y, 450);
}

// Left or Right flips between the two choices, from either one, and both in one frame flip it once; the line
// holds those two choices only.
TEST_F(EditorRows, LeftAndRightToggleBetweenMakeAndPlay) {
  StoreSlot(1, 1);
  Frame(kSceneEditorEntry);
  struct Case {
    int from;
    std::initializer_list<ButtonId> pressed;
    int to;
  };
  const Case cases[] = {
      {kChoiceMake, {Left}, kChoicePlay},        {kChoiceMake, {Right}, kChoicePlay},
      {kChoicePlay, {Left}, kChoiceMake},        {kChoicePlay, {Right}, kChoiceMake},
      {kChoicePlay, {Left, Right}, kChoiceMake}, {kChoiceMake, {}, kChoiceMake},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + ", " + std::to_string(c.pressed.size()) + " pressed");
    game.playChoice = c.from;
    ClearCapturedDrawCalls();
    Frame(kSceneMakeOrPlay, c.pressed);
    EXPECT_EQ(game.playChoice, c.to);
    ASSERT_NE(FindText("作る"), nullptr);
    ASSERT_NE(FindText("遊ぶ"), nullptr);
    EXPECT_EQ(FindText("作る")->colour, c.to == kChoiceMake ? kWhiteRgb : kGreyRgb);
    EXPECT_EQ(FindText("遊ぶ")->colour, c.to == kChoicePlay ? kWhiteRgb : kGreyRgb);
    EXPECT_EQ(FindText("共有"), nullptr);
  }
}

TEST_F(EditorRows, HelpLinesNamePlayerOneKeyboardKeys) {
  Frame(kSceneEditorEntry);
  StartFreshStage();
  struct Case {
    int scene;
    const char* text;
    int x, y;
  };
  // clang-format off
  const Case cases[] = {
      {kSceneEditSelect, "Ｃ:ブロック選択", 240, 440},
      {kSceneEditSelect, "１:セーブして前画面に戻る", 240, 465},
      {kSceneEditPlace, "Ｃ:ブロック配置", 240, 440},
      {kSceneEditPlace, "Ｘ:ブロッククリア", 480, 440},
      {kSceneEditPlace, "１:ブロック選択に戻る", 240, 465},
      {kSceneEditLift, "↓:表示位置移動", 240, 440},
      {kSceneEditLift, "↑:表示位置移動", 500, 440},
      {kSceneEditLift, "１:ブロック配置に戻る", 240, 465},
      {kSceneSlotList, "３:共有", 30, 40},
      {kSceneSlotList, "Ctrl+V:貼り付け", 270, 40},
      {kSceneMakeOrPlay, "３:共有", 30, 40},
  };
  // clang-format on
  for (const Case& c : cases) {
    ClearCapturedDrawCalls();
    Frame(c.scene);
    const DrawCall* text = FindText(c.text);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(text->x, c.x) << c.text;
    EXPECT_EQ(text->y, c.y) << c.text;
    EXPECT_EQ(text->fontSize, 16) << c.text;
    EXPECT_EQ(text->colour, kWhiteRgb) << c.text;
  }
}

}  // namespace

namespace {

// One frame of the slot screen with Ctrl+V going down.
int PasteFrame() {
  game.KeyPressCount[29] = 3;  // left Ctrl, held
  game.KeyPressCount[47] = 1;  // V, newly pressed
  game.func_state = kSceneSlotList;
  Press({});
  RunScene();
  game.KeyPressCount[29] = 0;
  game.KeyPressCount[47] = 0;
  return game.func_state;
}

StageRecord SlotRecord(int slot) {
  StageRecord record{};
  EXPECT_TRUE(ReadEditSlotRecord(slot, record));
  return record;
}

}  // namespace

// The share button copies the code of the stored slot under the cursor, from the slot grid and from the
// make-or-play line alike.
TEST_F(EditorRows, ShareCopiesTheSlotsCodeAndShowsIt) {
  StoreSlot(2, 7);
  Frame(kSceneEditorEntry);
  PointAtSlot(2);
  for (const int scene : {kSceneSlotList, kSceneMakeOrPlay}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    CopyToClipboard("");
    game.playChoice = kChoicePlay;
    EXPECT_EQ(Frame(scene, {Button5}), scene);
    SharedStage copied;
    std::string error;
    ASSERT_EQ(DecodeStageCode(ClipboardText(), copied, error), CodeFault::kNone) << error;
    EXPECT_EQ(copied.record.block[4][5].code, 7);

    ClearCapturedDrawCalls();
    Frame(scene);
    EXPECT_NE(FindText("コードをコピーしました"), nullptr);
    EXPECT_NE(FindText("作者のクリアはついていません"), nullptr);
    // The code is shown whole, in lines that fit the panel.
    std::string shown;
    for (const DrawCall& text : Texts()) {
      if (text.text.rfind("KF1.", 0) == 0 || (!shown.empty() && text.x == 28)) shown += text.text;
      if (!shown.empty()) {
        EXPECT_LE(text.x + GetTextWidth(text.text.c_str(), game.fonts[kFont16]), 624) << text.text;
      }
    }
    EXPECT_EQ(shown.substr(0, ClipboardText().size()), ClipboardText());
    // The panel takes the buttons: Left moves neither the choice nor the slot cursor, decide closes it.
    Frame(scene, {Left});
    EXPECT_EQ(game.playChoice, kChoicePlay);
    EXPECT_EQ(ChosenSlot(), 2);
    Frame(scene, {Button1});
    ClearCapturedDrawCalls();
    Frame(scene);
    EXPECT_EQ(FindText("コードをコピーしました"), nullptr);
  }
  // An empty slot has nothing to share.
  CopyToClipboard("as it was");
  PointAtSlot(3);
  EXPECT_EQ(Frame(kSceneSlotList, {Button5}), kSceneSlotList);
  EXPECT_EQ(ClipboardText(), "as it was");
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  EXPECT_EQ(FindText("セーブできませんでした"), nullptr);
  EXPECT_EQ(FindText("コードをコピーしました"), nullptr);
}

TEST_F(EditorRows, PastingImportsIntoTheSlotUnderTheCursorAndAsksBeforeReplacing) {
  StoreSlot(2, 7);
  StoreSlot(6, 8);
  Frame(kSceneEditorEntry);
  StageRecord shared{};
  shared.block[1][2].code = 5;
  CopyToClipboard("https://example.org/kaede/index.html#stage=" + EncodeStageCode(shared, ""));

  // An empty slot takes the stage at once.
  PointAtSlot(4);
  EXPECT_EQ(PasteFrame(), kSceneSlotList);
  EXPECT_TRUE(game.editSlotExists[4]);
  EXPECT_EQ(SlotRecord(4).block[1][2].code, 5);
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  EXPECT_NE(FindText("edit4に読み込みました"), nullptr);
  Frame(kSceneSlotList, {Button1});

  // A slot holding a stage asks; Cancel keeps it, decide replaces it.
  PointAtSlot(2);
  PasteFrame();
  ClearCapturedDrawCalls();
  Frame(kSceneSlotList);
  EXPECT_NE(FindText("edit2を上書きしますか？"), nullptr);
  EXPECT_EQ(Frame(kSceneSlotList, {Button3}), kSceneSlotList);
  EXPECT_EQ(SlotRecord(2).block[4][5].code, 7);
  PasteFrame();
  Frame(kSceneSlotList, {Button1});
  EXPECT_EQ(SlotRecord(2).block[1][2].code, 5);
  EXPECT_EQ(SlotRecord(6).block[4][5].code, 8);
}

TEST_F(EditorRows, AnUnreadableCodeSaysWhyAndChangesNothing) {
  StoreSlot(2, 7);
  Frame(kSceneEditorEntry);
  const std::vector<unsigned char> before = ReadBytes(SlotPath(2));
  struct Case {
    std::string clipboard;
    const char* message;
  };
  std::string damaged = EncodeStageCode(StageRecord{}, "");
  damaged.back() = damaged.back() == '0' ? '1' : '0';
  const Case cases[] = {
      {"", "ステージのコードではありません"},
      {damaged, "コードが壊れています"},
      {"KF7.AAAA.00000000", "新しいバージョンのコードです"},
  };
  for (const int slot : {2, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message);
      CopyToClipboard(c.clipboard);
      PointAtSlot(slot);
      PasteFrame();
      ClearCapturedDrawCalls();
      Frame(kSceneSlotList);
      EXPECT_NE(FindText("コードを読み込めませんでした"), nullptr);
      EXPECT_NE(FindText(c.message), nullptr);
      Frame(kSceneSlotList, {Button1});
    }
  }
  EXPECT_EQ(ReadBytes(SlotPath(2)), before);
  EXPECT_FALSE(FileExists(SlotPath(3)));
  EXPECT_FALSE(game.editSlotExists[3]);
}

namespace {

// What the boot frame sets up for a maker's clear to be played: the scene table's step and the stages' screens.
void ReadyToCheckClears() {
  UseSceneStep(RunScene);
  FillStageTables();
}

// The panel's line while a maker's clear is checked starts with these words (its share done follows them).
const DrawCall* CheckingLine(const std::vector<DrawCall>& texts) {
  for (const DrawCall& text : texts) {
    if (text.text.rfind("作者のクリアを確かめています", 0) == 0) return &text;
  }
  return nullptr;
}

}  // namespace

// A pasted code's maker's clear is played a slice at a time, one slice a frame, with a line that says so: the
// slot screen keeps its frames, and the stage goes into the slot once the check has ended.
TEST_F(EditorRows, PastingChecksTheMakersClearASliceAFrame) {
  ReadyToCheckClears();
  StoreSlot(2, 7);
  Frame(kSceneEditorEntry);
  const StageRecord stage = SafeStage(8);
  CopyToClipboard(CodeWithIdleClear(stage, 3000));
  struct Case {
    int slot;
    const char* after;  // the panel once the check has ended
    bool asks;
  };
  const Case cases[] = {{4, "edit4に読み込みました", false}, {2, "edit2を上書きしますか？", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    PointAtSlot(c.slot);
    const std::vector<unsigned char> before =
        FileExists(SlotPath(c.slot)) ? ReadBytes(SlotPath(c.slot)) : std::vector<unsigned char>{};
    EXPECT_EQ(PasteFrame(), kSceneSlotList);
    int checkingFrames = 0;
    for (;;) {
      ClearCapturedDrawCalls();
      ASSERT_EQ(Frame(kSceneSlotList), kSceneSlotList);
      if (CheckingLine(Texts()) == nullptr) break;
      ++checkingFrames;
      ASSERT_LT(checkingFrames, 3000) << "the check never ends";
      EXPECT_EQ(FileExists(SlotPath(c.slot)) ? ReadBytes(SlotPath(c.slot)) : std::vector<unsigned char>{}, before);
      EXPECT_EQ(SlotNames().size(), 20u) << "the slot screen is drawn under the panel";
    }
    EXPECT_GT(checkingFrames, 1);
    EXPECT_NE(FindText(c.after), nullptr);
    EXPECT_NE(FindText("作者のクリアが再生できません"), nullptr);
    if (c.asks) Frame(kSceneSlotList, {Button1});  // replace it
    Frame(kSceneSlotList, {Button1});              // close the result
    const std::vector<unsigned char> bytes = ReadBytes(SlotPath(c.slot));
    ASSERT_EQ(bytes.size(), sizeof stage);
    EXPECT_EQ(std::memcmp(&stage, bytes.data(), sizeof stage), 0);
  }
}

// Back while the clear is checked stops it: no slot is written, the panel closes, and the slot screen goes on.
TEST_F(EditorRows, BackStopsCheckingAPastedClear) {
  ReadyToCheckClears();
  StoreSlot(2, 7);
  Frame(kSceneEditorEntry);
  CopyToClipboard(CodeWithIdleClear(SafeStage(8), 3000));
  for (const int slot : {4, 2}) {
    SCOPED_TRACE(slot);
    const bool stored = FileExists(SlotPath(slot));
    const std::vector<unsigned char> before = stored ? ReadBytes(SlotPath(slot)) : std::vector<unsigned char>{};
    PointAtSlot(slot);
    PasteFrame();
    ClearCapturedDrawCalls();
    Frame(kSceneSlotList);
    ASSERT_NE(CheckingLine(Texts()), nullptr);
    EXPECT_EQ(Frame(kSceneSlotList, {Button3}), kSceneSlotList);
    for (int frame = 0; frame < 60; ++frame) {
      ClearCapturedDrawCalls();
      Frame(kSceneSlotList);
      EXPECT_EQ(CheckingLine(Texts()), nullptr);
      EXPECT_EQ(FindText("作者のクリアが再生できません"), nullptr);
    }
    EXPECT_EQ(FileExists(SlotPath(slot)), stored);
    EXPECT_EQ(stored ? ReadBytes(SlotPath(slot)) : std::vector<unsigned char>{}, before);
    EXPECT_EQ(game.editSlotExists[slot], stored);
    // With the panel closed the slot screen has the buttons again.
    EXPECT_EQ(Frame(kSceneSlotList, {Button3}), kSceneTitle);
  }
}
