// The conversation scene: timing of timed and decide lines, the released gate, lines and scenes that
// would hold the game, and what is drawn where (portraits by speaker, brightness, balloon, texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/FixtureFiles.h"
#include "platform/audio/Sound.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"
#include "story/Conversation.h"
#include "story/ConversationRow.h"
#include "story/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

// The advance value these tests give a closing line. Advance 0 runs a line on its wait, and 1
// holds it until a decide press.
constexpr int kLast = 2;

// The size check has to come first: with a string shorter than the suffix the unsigned subtraction
// would wrap and compare would throw out_of_range.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}  // any advance other than 0 and 1 marks the scene's last line

// Sets the two timing fields and the first text; speakers, cells and other texts keep what the
// script already holds. Scene and line are not range-checked, so callers must stay inside the
// table. A text too long for text1 is cut but still terminated.
void SetLine(int scene, int line, int advance, int wait, const char* text) {
  ConversationLine& l = game.conversationScript[scene][line];
  l.advance = advance;
  l.wait = wait;
  std::snprintf(l.text1, sizeof l.text1, "%s", text);
}

// As the game start and the stage clear begin a conversation.
void StartConversation(int scene) {
  game.conversationPos = {scene, 0, game.conversationScript[scene][0].wait, 0};
  // The scene hands control to this state when it ends, which is how the tests recognise the end.
  game.conversationReturn = kSceneStageIntro;
  game.func_state = kSceneConversation;
}

// Counters as the input code would leave them: 0 is released, 1 is the frame of the press, and
// higher values mean the button is still held.
struct Frame {
  int decide = 0;   // player 1's Button1 counter
  int button2 = 0;  // player 1's Button2 counter
};

// Runs row 80 once per frame until the scene ends; returns the first text drawn in each frame
// ("-" for a frame that drew nothing) and leaves the frames that were not needed unused.
std::vector<std::string> Play(const std::vector<Frame>& frames) {
  std::vector<std::string> shown;
  for (const Frame& f : frames) {
    // Stopping here makes the length of the result the number of frames the scene really ran, so a
    // test can pass spare frames and still see when it ended.
    if (game.func_state != kSceneConversation) break;
    game.buttons[0][Button1] = f.decide;
    game.buttons[0][Button2] = f.button2;
    // Wiping the texts and planting "-" before the row runs separates a frame that drew nothing
    // from one that repeated the previous line.
    std::memset(game.conversationText, 0, sizeof game.conversationText);
    std::strcpy(game.conversationText[0], "-");
    RunConversationRow();
    shown.push_back(game.conversationText[0]);
  }
  return shown;
}

// The frames are value-initialised, so both buttons count as released throughout.
std::vector<Frame> Idle(int n) { return std::vector<Frame>(n); }

// Takes the first list by value and appends to that copy, so neither operand changes.
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ConversationScene : public testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  // Members are constructed before SetUp runs, so the kit already exists when the game state is
  // reset.
  HeadlessKit kit_;
};

// ---- Timing -------------------------------------------------------------------------------------

TEST_F(ConversationScene, TimedLinesShowForTheirWaitAndTheLastLineNeedsDecide) {
  // The waits give 1 + 3 frames, and the last line then stays although its wait is 0. The seventh
  // frame carries the press: it still draws "last" and ends the scene.
  SetLine(0, 0, 0, 1, "one");
  SetLine(0, 1, 0, 3, "three");
  SetLine(0, 2, kLast, 0, "last");
  StartConversation(0);
  const std::vector<std::string> shown = Play(Idle(6) + std::vector<Frame>{{1, 0}});
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "three", "three", "three", "last", "last", "last"}));
  EXPECT_EQ(game.func_state, kSceneStageIntro);
}

// Frames 1 to 60 show "a" and frame 61 shows "b", so a wait of n means exactly n drawn frames.
TEST_F(ConversationScene, SixtyFrameLineLastsOneSecond) {
  SetLine(4, 0, 0, 60, "a");
  SetLine(4, 1, kLast, 0, "b");
  StartConversation(4);
  const std::vector<std::string> shown = Play(Idle(61));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "a"), 60);
  EXPECT_EQ(shown.back(), "b");
}

// Only a counter of 1 advances: the held values 2 and 3 leave "second" up. A press frame still
// draws the old line and the new one appears a frame later. The press in frame 8 ends the scene,
// so the ninth frame is never run and eight texts come back.
TEST_F(ConversationScene, DecideLinesWaitForANewPress) {
  SetLine(0, 0, 1, 0, "first");
  SetLine(0, 1, 1, 0, "second");
  SetLine(0, 2, kLast, 0, "last");
  StartConversation(0);
  const std::vector<std::string> shown = Play({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(shown,
            (std::vector<std::string>{"first", "first", "second", "second", "second", "second", "last", "last"}));
  EXPECT_EQ(game.func_state, kSceneStageIntro);
}

// While Button2 is held a decide press advances at most once; letting Button2 go for a frame
// opens the gate again.
TEST_F(ConversationScene, HeldButton2LetsOnlyOneDecideThrough) {
  SetLine(0, 0, 1, 0, "a");
  SetLine(0, 1, 1, 0, "b");
  SetLine(0, 2, 1, 0, "c");
  SetLine(0, 3, kLast, 0, "d");
  StartConversation(0);
  const std::vector<std::string> shown = Play({{0, 0},  // released
                                               {1, 1},  // a -> b, the gate closes
                                               {0, 2},  //
                                               {1, 3},  // no effect: Button2 still held
                                               {0, 4},  //
                                               {0, 0},  // Button2 let go: the gate opens
                                               {1, 0},  // b -> c
                                               {0, 0}});
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "a", "b", "b", "b", "b", "b", "c"}));
}

// A conversation starts with the gate closed: Button2 held from the start blocks every decide.
TEST_F(ConversationScene, GateStartsClosed) {
  SetLine(0, 0, 1, 0, "a");
  SetLine(0, 1, kLast, 0, "b");
  StartConversation(0);
  EXPECT_EQ(Play({{1, 1}, {0, 2}, {1, 3}}), (std::vector<std::string>{"a", "a", "a"}));
}

// The press counter is 1 in one frame only, so the press that falls in the frame a timed line ends
// does not also confirm the decide line that follows.
TEST_F(ConversationScene, PressAsATimedLineEndsDoesNotAdvanceTheNext) {
  // "timed" fills frames 1 and 2, and the press falls in frame 2. When "decide" first shows in
  // frame 3 the counter is already 2, so it waits for the fresh press in frame 5.
  SetLine(0, 0, 0, 2, "timed");
  SetLine(0, 1, 1, 0, "decide");
  SetLine(0, 2, kLast, 0, "last");
  StartConversation(0);
  const std::vector<std::string> shown = Play({{0, 0}, {1, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(shown, (std::vector<std::string>{"timed", "timed", "decide", "decide", "decide", "last"}));
}

// The key counter is set directly while Button1 stays at 0 in every frame, so a scene that read
// the keyboard itself, past the button mapping, would end here and fail the test.
TEST_F(ConversationScene, SpaceDoesNotEndTheScene) {
  SetLine(0, 0, kLast, 0, "last");
  StartConversation(0);
  game.KeyPressCount[57] = 1;
  Play(Idle(3));
  EXPECT_EQ(game.func_state, kSceneConversation);
}

// ---- Lines and scenes that would hold the game ----------------------------------------------------

// A scene read from nothing (a missing or empty script) ends in its first frame without drawing.
TEST_F(ConversationScene, AllZeroSceneEndsAtOnce) {
  // After the reset each line has advance 0 and wait 0, so there is nothing to stop on. Two frames
  // are offered and a single "-" comes back, which shows that the end came in the first.
  StartConversation(0);
  EXPECT_EQ(Play(Idle(2)), (std::vector<std::string>{"-"}));
  EXPECT_EQ(game.func_state, kSceneStageIntro);
}

// Skipping happens within a frame, both at the scene's start and after a decide. Frame 1 already
// shows "decide"; the press in frame 2 leads to "two" in frame 3, past both the zero and the
// negative wait, with no blank frame between.
TEST_F(ConversationScene, SelfAdvancingLinesWithoutAWaitArePassedOver) {
  SetLine(0, 0, 0, 0, "zero first");
  SetLine(0, 1, 1, 0, "decide");
  SetLine(0, 2, 0, 0, "zero");
  SetLine(0, 3, 0, -5, "negative");
  SetLine(0, 4, 0, 2, "two");
  SetLine(0, 5, kLast, 0, "last");
  StartConversation(0);
  const std::vector<std::string> shown = Play({{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(shown, (std::vector<std::string>{"decide", "decide", "two", "two", "last"}));
}

// With one frame to a line, 50 of the 60 frames offered are used. Running off the end of the
// script must finish the scene, not read a line past the table.
TEST_F(ConversationScene, SceneWithoutALastLineEndsAfterItsFiftiethLine) {
  for (int line = 0; line < kScriptLines; ++line) SetLine(9, line, 0, 1, ("l" + std::to_string(line)).c_str());
  StartConversation(9);
  const std::vector<std::string> shown = Play(Idle(60));
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(shown.back(), "l49");
  EXPECT_EQ(game.func_state, kSceneStageIntro);
}

TEST_F(ConversationScene, DecideOnTheFiftiethLineEndsTheScene) {
  for (int line = 0; line < kScriptLines; ++line) SetLine(9, line, 1, 0, "d");
  StartConversation(9);
  game.conversationPos.line = 49;
  Play({{0, 0}, {1, 0}});
  EXPECT_EQ(game.func_state, kSceneStageIntro);
}

TEST_F(ConversationScene, SceneNumberOutsideTheTableEndsAtOnce) {
  for (int scene : {-1, 100, 1000}) {
    // The position is written by hand because StartConversation would index the script with this
    // bad scene number. The state is set again on each pass, since the previous one ended in the
    // stage intro.
    game.conversationPos = {scene, 0, 0, 0};
    game.func_state = kSceneConversation;
    game.conversationReturn = kSceneStageIntro;
    EXPECT_EQ(Play(Idle(1)), (std::vector<std::string>{"-"})) << scene;
    EXPECT_EQ(game.func_state, kSceneStageIntro) << scene;
  }
}

TEST_F(ConversationScene, PlaysTheConversationMusic) {
  TempDir dir;
  LoadFixtureSounds(dir.path());
  // All three loop beforehand, so a 0 further down means the scene stopped the sound and not that
  // it ran out, and the jump sound cannot fall silent by itself.
  for (int slot : {kSoundJump, kSoundStage, kSoundTitle}) PlaySoundHandle(game.sounds[slot], kPlayLoop);
  SetLine(0, 0, kLast, 0, "x");
  StartConversation(0);
  Play(Idle(1));
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundConversation]), 1);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundTitle]), 0);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundStage]), 0);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundJump]), 1) << "the scene leaves the jump sound alone";
}

// ---- Drawing --------------------------------------------------------------------------------------

class ConversationDrawing : public ConversationScene {
 protected:
  void SetUp() override {
    // The base set-up resets the game state, so it must precede the images, names, colours and
    // font stored below.
    ConversationScene::SetUp();
    const std::string folder = dir_.path() + "/";
    fixture::WriteBmp(folder + "bg.bmp", 64, 48, 0x336699);
    fixture::WriteBmp(folder + "left.bmp", 60, 20, 0xFFFFFF);
    fixture::WriteBmp(folder + "right.bmp", 60, 20, 0xFFFFFF);
    // Slot 22 is the background, 24 the balloon at the bottom and 25 the one at the top. Each has
    // its own file, so a test can tell from the logged path which was drawn.
    game.blockImages[22] = LoadImageFile((folder + "bg.bmp").c_str());
    game.blockImages[24] = LoadImageFile((folder + "left.bmp").c_str());
    game.blockImages[25] = LoadImageFile((folder + "right.bmp").c_str());
    // Speaker s: a picture row of 20 cells in its own file "s<s>.bmp".
    for (int s = 1; s <= 16; ++s) {
      const std::string path = folder + "s" + std::to_string(s) + ".bmp";
      fixture::WriteBmp(path, 20 * 20, 20, 0xFF0000);
      // Speaker s takes its cells from row 30 + s, so speaker 2 uses row 32. The 400x20 file
      // splits into 20 cells of 20x20, numbered 0 to 19.
      LoadImageCells(path.c_str(), 20, 20, 1, 20, 20, game.spriteCells[30 + s]);
    }
    // Entry 0 is empty because speaker 0 stands for an unoccupied slot.
    const char* names[17] = {"",       "ネコセンパイ", "さくら",   "すみれ", "ひなた", "かすみ",
                             "ともえ", "るるる",       "しずく",   "なぎさ", "ちえり", "ミルキー",
                             "いぶき", "さやか",       "ゆらさん", "ふみこ", "かえで"};
    for (int s = 0; s < 17; ++s) std::snprintf(game.speakerNames[s], kSpeakerNameBytes, "%s", names[s]);
    game.colours[kBlack] = 0x000000;
    game.colours[kWhite] = 0xFFFFFF;
    game.fonts[kFont24] = CreateFontHandle("ＭＳ ゴシック", 24, 8);
    CaptureDrawCalls(true);
  }
  // Stops the capture and drops what was logged, so that no calls carry over into a later test.
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  // The one line that Draw shows. Tests assign a blank line to it before each case, or ids and
  // texts of the previous case would remain.
  ConversationLine& Line() { return game.conversationScript[0][0]; }

  // Calls the drawing directly instead of running the row, because the test lines have advance 0
  // and wait 0 and the row would pass over them undrawn. Clearing the log first limits the result
  // to this one picture.
  std::vector<DrawCall> Draw() {
    game.conversationPos = {0, 0, 0, 0};
    ClearCapturedDrawCalls();
    DrawConversation();
    return CapturedDrawCalls();
  }

  // Keeps the order of the log, so an index into the result is also the drawing order.
  static std::vector<DrawCall> Of(const std::vector<DrawCall>& calls, const char* op) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }

  TempDir dir_;
};

struct Portrait {
  int speaker;
  int cell;
  int x, y;
  double scale;
  int brightness;  // 255 bright, 192 dimmed
  int mirrored;
};

// The speaking slot counts 0 left, 1 right, 2 middle, whereas the portraits are listed in drawing
// order: left, middle, right.
struct SpeakerCase {
  const char* name;
  int speakingSlot;
  int left, middle, right;
  std::vector<Portrait> portraits;
  bool balloonAtTop;
  const char* shownName;  // "" for none
};

// Left and middle share their brightness: both are bright when slot 0 or 2 speaks, and the right
// one only for slot 1. Any other slot dims all three. Slot 1 alone moves the balloon to the top.
// Speaker 1 is drawn at scale 2 instead of 4 in the middle and on the right, with a lower centre,
// but at full size on the left.
TEST_F(ConversationDrawing, PortraitsBalloonAndNameFollowTheSpeakingSlot) {
  const SpeakerCase cases[] = {
      {"left speaks", 0, 2, 0, 16, {{2, 0, 150, 240, 4, 255, 0}, {16, 0, 500, 240, 4, 192, 0}}, false, "さくら"},
      {"right speaks",
       1,
       2,
       3,
       16,
       {{2, 0, 150, 240, 4, 192, 0}, {3, 0, 200, 260, 4, 192, 0}, {16, 0, 500, 240, 4, 255, 0}},
       true,
       "かえで"},
      {"middle speaks",
       2,
       2,
       3,
       16,
       {{2, 0, 150, 240, 4, 255, 0}, {3, 0, 200, 260, 4, 255, 0}, {16, 0, 500, 240, 4, 192, 0}},
       false,
       "すみれ"},
      {"middle named but empty", 2, 2, 0, 16, {{2, 0, 150, 240, 4, 255, 0}, {16, 0, 500, 240, 4, 192, 0}}, false, ""},
      {"nobody",
       5,
       2,
       3,
       16,
       {{2, 0, 150, 240, 4, 192, 0}, {3, 0, 200, 260, 4, 192, 0}, {16, 0, 500, 240, 4, 192, 0}},
       false,
       ""},
      {"the cat is small in the middle and on the right",
       0,
       1,
       1,
       1,
       {{1, 0, 150, 240, 4, 255, 0}, {1, 0, 200, 290, 2, 255, 0}, {1, 0, 500, 270, 2, 192, 0}},
       false,
       "ネコセンパイ"},
      {"speakers above 16 show nothing and name nobody", 1, 17, 0, 99, {}, true, ""},
      {"negative speakers show nothing", 0, -1, -2, -3, {}, false, ""},
  };
  for (const SpeakerCase& c : cases) {
    Line() = ConversationLine{};
    Line().speakingSlot = c.speakingSlot;
    Line().leftId = c.left;
    Line().middleId = c.middle;
    Line().rightId = c.right;
    const std::vector<DrawCall> calls = Draw();
    const std::vector<DrawCall> portraits = Of(calls, "rotated");
    // Must be an ASSERT, since the loop below indexes the expected portraits by the number
    // actually drawn.
    ASSERT_EQ(portraits.size(), c.portraits.size()) << c.name;
    for (size_t i = 0; i < portraits.size(); ++i) {
      const Portrait& p = c.portraits[i];
      EXPECT_TRUE(EndsWith(portraits[i].image, "/s" + std::to_string(p.speaker) + ".bmp"))
          << c.name << " #" << i << ": " << portraits[i].image;
      EXPECT_EQ(portraits[i].cell, p.cell) << c.name << " #" << i;
      EXPECT_EQ(portraits[i].x, p.x) << c.name << " #" << i;
      EXPECT_EQ(portraits[i].y, p.y) << c.name << " #" << i;
      EXPECT_EQ(portraits[i].scale, p.scale) << c.name << " #" << i;
      EXPECT_EQ(portraits[i].transparent, 1) << c.name << " #" << i;
      for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(portraits[i].bright[ch], p.brightness) << c.name << " #" << i;
    }
    // Portraits are logged as "rotated" and these two as "rotatedF", background first. The 64x48
    // fixture at scale 10 covers 640x480.
    const std::vector<DrawCall> pictures = Of(calls, "rotatedF");
    ASSERT_EQ(pictures.size(), 2u) << c.name;
    EXPECT_TRUE(EndsWith(pictures[0].image, "/bg.bmp"));
    EXPECT_EQ((std::vector<double>{pictures[0].x, pictures[0].y, pictures[0].scale}),
              (std::vector<double>{319, 239, 10}));
    EXPECT_TRUE(EndsWith(pictures[1].image, c.balloonAtTop ? "/right.bmp" : "/left.bmp")) << c.name;
    EXPECT_EQ((std::vector<double>{pictures[1].x, pictures[1].y, pictures[1].scale}),
              (std::vector<double>{319, c.balloonAtTop ? 98.0 : 382.0, 8}))
        << c.name;
    EXPECT_EQ(pictures[1].bright[0], 255) << c.name << ": brightness is restored after a dimmed portrait";
    const std::vector<DrawCall> texts = Of(calls, "text");
    // The line's own texts are blank here, so any text logged can only be the speaker's name.
    if (c.shownName[0] == '\0') {
      EXPECT_TRUE(texts.empty()) << c.name;
    } else {
      ASSERT_EQ(texts.size(), 1u) << c.name;
      EXPECT_EQ(texts[0].text, c.shownName) << c.name;
      EXPECT_EQ(texts[0].x, 80) << c.name;
      EXPECT_EQ(texts[0].y, c.balloonAtTop ? 42 : 350) << c.name;
    }
  }
}

// Cells 0 and 19 are the ends of the valid range, with 20 and -1 just outside it. Only a mirror
// value of exactly 1 flips the picture; 2 draws it unflipped. The right slot speaks so that the
// name can be seen to vanish together with the portrait.
TEST_F(ConversationDrawing, CellsAndMirrorsOfThePortraits) {
  struct Case {
    int cell;
    int mirror;
    bool drawn;
    int mirrored;
  } cases[] = {{0, 0, true, 0}, {4, 1, true, 1}, {19, 2, true, 0}, {20, 1, false, 0}, {-1, 0, false, 0}};
  for (const Case& c : cases) {
    Line() = ConversationLine{};
    Line().rightId = 5;
    Line().rightCell = c.cell;
    Line().rightMirror = c.mirror;
    Line().speakingSlot = 1;
    const std::vector<DrawCall> calls = Draw();
    const std::vector<DrawCall> portraits = Of(calls, "rotated");
    ASSERT_EQ(portraits.size(), c.drawn ? 1u : 0u) << "cell " << c.cell;
    if (c.drawn) {
      EXPECT_EQ(portraits[0].cell, c.cell);
      EXPECT_EQ(portraits[0].mirrored, c.mirrored) << "mirror " << c.mirror;
    }
    EXPECT_EQ(Of(calls, "text").size(), c.drawn ? 1u : 0u) << "a portrait that cannot be shown names nobody";
  }
}

// Texts are the script's CP932 bytes, drawn converted, black, in the 24-pixel font; the third text
// never, and a text that is empty or a lone carriage return not at all.
TEST_F(ConversationDrawing, TextsOfTheBalloon) {
  struct Case {
    const char* text1;
    const char* text2;
    std::vector<std::string> drawn;
  } cases[] = {
      {"\x82\xa9\x82\xa6\x82\xc5", "\x95\x5c\x8e\xa6", {"かえで", "表示"}},
      {"\r", "", {}},
      {"  ", "\r\r", {"  ", "\r\r"}},
      {"", "B", {"B"}},
  };
  for (const Case& c : cases) {
    Line() = ConversationLine{};
    // The left id stays 0, so no name is drawn and the text calls are the balloon's lines alone.
    Line().speakingSlot = 0;
    std::strcpy(Line().text1, c.text1);
    std::strcpy(Line().text2, c.text2);
    std::strcpy(Line().text3, "third");
    const std::vector<DrawCall> texts = Of(Draw(), "text");
    ASSERT_EQ(texts.size(), c.drawn.size()) << c.text1;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.drawn[i]);
      EXPECT_EQ(texts[i].colour, 0x000000u);
      EXPECT_EQ(texts[i].fontSize, 24);
      EXPECT_EQ(texts[i].x, 100);
    }
    // The third text is still copied to the game state, even though it gets no draw call.
    EXPECT_STREQ(game.conversationText[2], "third");
  }
}

// "{rise}" in a line is drawn as player 1's keyboard key for rise, whatever it has been moved to; the stored
// line keeps its mark.
TEST_F(ConversationDrawing, TheRiseMarkNamesPlayerOnesRiseKey) {
  struct Case {
    int key;  // player 1's keyboard Button1
    const char* text1;
    const char* drawn;
  } cases[] = {
      {46, "{rise}\x82\xc5\x82\xa4\x82\xad", "Ｃでうく"},  // the default key
      {44, "{rise}\x82\xc5\x82\xa4\x82\xad", "Ｚでうく"},
      {200, "A {rise} B", "A ↑ B"},
      {0, "A {rise} B", "A  B"},         // a key without a name
      {44, "A {rise", "A {rise"},        // not the whole mark
      {44, "{rise}{rise}", "Ｚ{rise}"},  // one key to a line
  };
  for (const Case& c : cases) {
    game.keyConfigs[kConfigKeyboard1].button1 = c.key;
    Line() = ConversationLine{};
    std::strcpy(Line().text1, c.text1);
    const std::vector<DrawCall> texts = Of(Draw(), "text");
    ASSERT_EQ(texts.size(), 1u) << c.text1;
    EXPECT_EQ(texts[0].text, c.drawn) << c.key;
    EXPECT_STREQ(game.conversationText[0], c.text1);
  }
}

// Both lines shift by 308 pixels between the two positions, as the name does (350 to 42), while
// the balloon's centre moves by 284 (382 to 98). The lines stay 26 pixels apart in either place.
TEST_F(ConversationDrawing, TextLinesMoveWithTheBalloon) {
  for (int slot : {0, 1}) {
    Line() = ConversationLine{};
    Line().speakingSlot = slot;
    std::strcpy(Line().text1, "A");
    std::strcpy(Line().text2, "B");
    const std::vector<DrawCall> texts = Of(Draw(), "text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].y, slot == 1 ? 80 : 388);
    EXPECT_EQ(texts[1].y, slot == 1 ? 106 : 414);
  }
}

}  // namespace
