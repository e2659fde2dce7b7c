// The conversation scene: portraits, the balloon with the speaker's name and two lines of text.
#include "story/Conversation.h"

#include <cstdio>
#include <cstring>

#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

constexpr int kBackgroundImage = 22;
constexpr int kLeftBalloonImage = 24;
constexpr int kRightBalloonImage = 25;
constexpr int kPortraitRow = 30;  // speaker s is row 30 + s of spriteCells
constexpr int kHighestSpeaker = 16;
constexpr int kCat = 1;
constexpr int kLeftSlot = 0;
constexpr int kRightSlot = 1;
constexpr int kMiddleSlot = 2;
constexpr int kDimmed = 192;
constexpr int kFull = 255;

const ConversationLine kNoLine = {};

// The line of the running scene, or an empty line where scene or line lie outside the table.
const ConversationLine& LineAt(int line) {
  const ConversationPos& pos = game.conversationPos;
  if (pos.scene < 0 || pos.scene >= kScriptScenes || line < 0 || line >= kScriptLines) return kNoLine;
  return game.conversationScript[pos.scene][line];
}

bool WaitsForNothing(const ConversationLine& line) { return line.advance == 0 && line.wait <= 0; }

// A speaker slot shows a portrait only for speakers 1-16 and cells 0-19; any other slot is empty,
// shows nothing and names nobody.
bool ShowsPortrait(int speaker, int cell) {
  return speaker >= 1 && speaker <= kHighestSpeaker && cell >= 0 && cell < kSpriteCellsPerRow;
}

void DrawPortrait(int x, int y, double scale, int speaker, int cell, int mirror, bool bright) {
  if (!bright) SetDrawBrightness(kDimmed, kDimmed, kDimmed);
  DrawImageRotated(x, y, scale, 0.0, game.spriteCells[kPortraitRow + speaker][cell], 1, mirror == 1 ? 1 : 0);
  if (!bright) SetDrawBrightness(kFull, kFull, kFull);
}

// A story line names the key that lifts the heroine by this mark; it is drawn as player 1's keyboard key for
// rise, so a player who moved it reads their own key (one without a name leaves the mark out).
constexpr char kRiseKeyMark[] = "{rise}";

const char* WithRiseKey(const char* utf8, char* out, size_t size) {
  const char* mark = std::strstr(utf8, kRiseKeyMark);
  if (mark == nullptr) return utf8;
  std::snprintf(out, size, "%.*s%s%s", static_cast<int>(mark - utf8), utf8,
                KeyboardKeyName(game.keyConfigs[kConfigKeyboard1].button1), mark + sizeof kRiseKeyMark - 1);
  return out;
}

// The two drawn texts; one that is empty or a lone carriage return (the end of a CR LF line) is not.
void DrawSpeech(int x, int y, const char* cp932) {
  if (cp932[0] == '\0' || std::strcmp(cp932, "\r") == 0) return;
  char utf8[3 * sizeof game.conversationText[0]];
  char keyed[sizeof utf8 + kKeyNameBytes];
  const char* text = WithRiseKey(Cp932ToUtf8(cp932, utf8, sizeof utf8), keyed, sizeof keyed);
  DrawTextWithFont(x, y, text, game.colours[kBlack], game.fonts[kFont24]);
}

// The line after the current one becomes current with its own wait, passing over lines that wait
// for nothing.
void AdvanceLine() {
  ConversationPos& pos = game.conversationPos;
  ++pos.line;
  pos.wait = LineAt(pos.line).wait;
  SettleConversationLine();
}

}  // namespace

bool SettleConversationLine() {
  ConversationPos& pos = game.conversationPos;
  const int first = pos.line;
  while (pos.line >= 0 && pos.line < kScriptLines && WaitsForNothing(LineAt(pos.line))) ++pos.line;
  if (pos.line < 0 || pos.line >= kScriptLines) {
    game.func_state = game.conversationReturn;
    return false;
  }
  if (pos.line != first) pos.wait = LineAt(pos.line).wait;
  return true;
}

void DrawConversation() {
  const ConversationLine& l = LineAt(game.conversationPos.line);
  DrawRotatedF(319, 239, 10.0, 0.0, game.blockImages[kBackgroundImage], 1, 0);
  const char* texts[3] = {l.text1, l.text2, l.text3};
  for (int i = 0; i < 3; ++i) {
    std::strncpy(game.conversationText[i], texts[i], sizeof game.conversationText[i] - 1);
    game.conversationText[i][sizeof game.conversationText[i] - 1] = '\0';
  }

  // The left and middle portraits share the left side: both are bright when either speaks.
  int named = 0;
  const int slot = l.speakingSlot;
  if (ShowsPortrait(l.leftId, l.leftCell)) {
    if (slot == kLeftSlot) named = l.leftId;
    DrawPortrait(150, 240, 4.0, l.leftId, l.leftCell, l.leftMirror, slot == kLeftSlot || slot == kMiddleSlot);
  }
  if (ShowsPortrait(l.middleId, l.middleCell)) {
    if (slot == kMiddleSlot) named = l.middleId;
    const bool cat = l.middleId == kCat;
    DrawPortrait(200, cat ? 290 : 260, cat ? 2.0 : 4.0, l.middleId, l.middleCell, l.middleMirror,
                 slot == kLeftSlot || slot == kMiddleSlot);
  }
  if (ShowsPortrait(l.rightId, l.rightCell)) {
    if (slot == kRightSlot) named = l.rightId;
    const bool cat = l.rightId == kCat;
    DrawPortrait(500, cat ? 270 : 240, cat ? 2.0 : 4.0, l.rightId, l.rightCell, l.rightMirror, slot == kRightSlot);
  }

  // The balloon points at the side that speaks: at the top for the right side, else at the bottom.
  const bool top = slot == kRightSlot;
  DrawRotatedF(319, top ? 98 : 382, 8.0, 0.0, game.blockImages[top ? kRightBalloonImage : kLeftBalloonImage], 1, 0);
  const char* name = Translate(game.speakerNames[named]);
  if (name[0] != '\0') {
    DrawTextWithFont(80, top ? 42 : 350, name, game.colours[kBlack], game.fonts[kFont24]);
  }
  DrawSpeech(100, top ? 80 : 388, game.conversationText[0]);
  DrawSpeech(100, top ? 106 : 414, game.conversationText[1]);
}

// A decide press counts only when its counter is 1 and Button2 has been let go since the last
// decide-driven advance.
void StepConversation() {
  ConversationPos& pos = game.conversationPos;
  if (pos.wait >= 0) --pos.wait;
  const ConversationLine disp_demo = LineAt(pos.line);
  if (game.buttons[0][Button2] == 0) pos.released = 1;
  const bool decide = NewlyPressed(Button1) && pos.released == 1;
  if (disp_demo.advance == 0) {
    if (pos.wait == 0) AdvanceLine();
  } else if (disp_demo.advance == 1) {
    if (decide) {
      pos.released = 0;
      AdvanceLine();
    }
  } else if (decide) {
    game.func_state = game.conversationReturn;
  }
}
