// The editor's share panel: the slot's code, a paste's result, or the question before a stage is replaced.
#include "editor/EditorShare.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/EditorInput.h"
#include "editor/EditorSlots.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "play/PlayTime.h"
#include "replay/ReplayFile.h"
#include "share/SharedStageFiles.h"
#include "stages/StageFiles.h"

namespace {

constexpr int kPanelLeft = 16, kPanelTop = 40, kPanelRight = 624, kPanelBottom = 440;
constexpr int kLineHeight = 18;
// Lines of the code the panel has room for; a longer code is in the clipboard whole and shown cut.
constexpr int kMostCodeLines = 18;
// kChecking: a pasted code's maker's clear is being played; the paste goes on when it ends.
enum class Panel { kClosed, kCode, kResult, kAsk, kChecking };

Panel panel = Panel::kClosed;
std::string heading;                 // the panel's first line, already translated
std::string detail;                  // a second line (the maker's clear, a fault's detail), already translated
std::vector<std::string> codeLines;  // the code on the code panel, cut to the panel's width
int pendingSlot = 0;                 // the slot the question is about
SharedStage pending;                 // the stage being pasted, or shared on the code panel
MakersClear pendingClear;
bool awaitingCheck = false;  // a check of pending's clear was started and has not been looked at since it ended

std::string Formatted(const char* format, int number) {
  char text[160];
  std::snprintf(text, sizeof text, Translate(format), number);
  return text;
}

// The code in lines as wide as the panel lets them be in the language's font (its letters differ in width).
std::vector<std::string> CutToPanel(const std::string& code) {
  const int room = kPanelRight - kPanelLeft - 24;
  std::vector<std::string> lines(1);
  for (char c : code) {
    std::string longer = lines.back() + c;
    if (!lines.back().empty() && GetTextWidth(longer.c_str(), game.fonts[kFont16]) > room) {
      lines.emplace_back(1, c);
    } else {
      lines.back() = std::move(longer);
    }
  }
  return lines;
}

void Open(Panel which, std::string first, std::string second) {
  panel = which;
  heading = std::move(first);
  detail = std::move(second);
}

// A panel closed while its check goes on drops the check.
void Close() {
  panel = Panel::kClosed;
  awaitingCheck = false;
  StopMakersClearCheck();
}

// Starts checking the clear riding along with pending; a code without one has nothing to check.
void StartCheck() {
  pendingClear = MakersClear{};
  awaitingCheck = !pending.replay.empty();
  if (awaitingCheck) StartMakersClearCheck(pending.replay);
}

void Import(int slot) {
  if (!ImportIntoSlot(slot, pending, pendingClear)) {
    Open(Panel::kResult, Translate("セーブできませんでした"), "");
    return;
  }
  game.editSlotExists[slot] = true;
  ShowKeptStage(slot, pending, pendingClear);
}

void DrawPanel() {
  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, game.colours[kBlack], 1);
  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, game.colours[kWhite], 0);
  const int font = game.fonts[kFont16];
  int y = kPanelTop + 12;
  DrawTextWithFont(kPanelLeft + 12, y, heading.c_str(), game.colours[kYellow], font);
  y += kLineHeight;
  if (!detail.empty()) DrawTextWithFont(kPanelLeft + 12, y, detail.c_str(), game.colours[kWhite], font);
  y += kLineHeight + 6;
  if (panel == Panel::kCode) {
    for (size_t line = 0; line < codeLines.size() && line < kMostCodeLines; ++line) {
      DrawTextWithFont(kPanelLeft + 12, y, codeLines[line].c_str(), game.colours[kWhite], font);
      y += kLineHeight;
    }
  }
  const char* hint = panel == Panel::kAsk        ? "決定：上書きする　キャンセル：やめる"
                     : panel == Panel::kChecking ? "キャンセル：やめる"
                                                 : "決定：とじる";
  DrawTextWithFont(kPanelLeft + 12, kPanelBottom - 24, Translate(hint), game.colours[kGrey], font);
}

// A paste whose clear is known: the question before a stage is replaced, or the import into an empty slot.
void GoOnWithPaste() {
  if (game.editSlotExists[pendingSlot]) {
    Open(Panel::kAsk, Formatted("edit%dを上書きしますか？", pendingSlot), MakersClearLine(pending, pendingClear));
  } else {
    Import(pendingSlot);
  }
}

// Each frame of an open panel: a slice of the check, and once it has ended the paste goes on or the code panel says
// what the check found.
void FollowCheck() {
  if (!awaitingCheck) return;
  if (!ContinueMakersClearCheck(kCheckFramesPerFrame)) {
    (panel == Panel::kChecking ? heading : detail) = MakersClearCheckingLine();
    return;
  }
  awaitingCheck = false;
  pendingClear = MakersClearResult();
  if (panel == Panel::kChecking) {
    GoOnWithPaste();
  } else {
    detail = MakersClearLine(pending, pendingClear);
  }
}

}  // namespace

std::string MakersClearLine(const SharedStage& stage, const MakersClear& clear) {
  char text[160];
  if (stage.replay.empty()) return Translate("作者のクリアはついていません");
  if (!clear.verified) return Translate("作者のクリアが再生できません");
  std::snprintf(text, sizeof text, Translate("作者がクリアしています　タイム　%s"),
                FormatTime(clear.playFrames).c_str());
  return text;
}

std::string MakersClearCheckingLine() {
  return Formatted("作者のクリアを確かめています　%d%%", MakersClearCheckPercent());
}

void ShowKeptStage(int slot, const SharedStage& stage, const MakersClear& clear) {
  Open(Panel::kResult, Formatted("edit%dに読み込みました", slot), MakersClearLine(stage, clear));
}

void ShareSlot(int slot) {
  std::string code;
  if (!EditSlotCode(slot, code)) {
    Open(Panel::kResult, Translate("セーブできませんでした"), "");
    return;
  }
  // A page, or a player who set one, shares links to it; otherwise the bare code.
  const char* page = std::getenv("KAEDE_PAGE_ADDRESS");
  if (page != nullptr && *page != '\0') code = StageLink(page, code);
  codeLines = CutToPanel(code);
  pending = SharedStage{};
  std::string error;
  DecodeStageCode(code, pending, error);
  StartCheck();
  const char* copied = CopyToClipboard(code) ? "コードをコピーしました" : "コードをコピーできませんでした";
  Open(Panel::kCode, Translate(copied),
       awaitingCheck ? MakersClearCheckingLine() : MakersClearLine(pending, pendingClear));
}

bool PastePressed() {
  return KeyNewlyPressed(kKeyV) && (GetKeyCount(kKeyLeftCtrl) > 0 || GetKeyCount(kKeyRightCtrl) > 0);
}

void PasteIntoSlot(int slot) {
  if (slot == 0) return;
  SharedStage stage;
  std::string error;
  const CodeFault fault = DecodeStageCode(ClipboardText(), stage, error);
  if (fault != CodeFault::kNone) {
    Open(Panel::kResult, Translate("コードを読み込めませんでした"), Translate(CodeFaultText(fault)));
    return;
  }
  pending = stage;
  pendingSlot = slot;
  StartCheck();
  if (awaitingCheck) {
    Open(Panel::kChecking, MakersClearCheckingLine(), "");
  } else {
    GoOnWithPaste();
  }
}

bool SharePanelBusy() { return panel == Panel::kAsk || panel == Panel::kChecking; }

bool RunSharePanel() {
  if (panel == Panel::kClosed) return false;
  const Panel shown = panel;
  if (panel == Panel::kChecking && NewlyPressed(Button3)) {
    Close();  // back drops the paste: nothing is written
  } else {
    FollowCheck();
  }
  DrawSlotScreen();
  if (panel != Panel::kClosed) DrawPanel();
  // A panel that opened in this frame takes the buttons from the next one.
  if (panel != shown) return true;
  if (panel == Panel::kAsk) {
    if (NewlyPressed(Button1)) {
      Import(pendingSlot);
    } else if (NewlyPressed(Button3)) {
      Close();
    }
  } else if (panel != Panel::kChecking && (NewlyPressed(Button1) || NewlyPressed(Button3))) {
    Close();
  }
  return true;
}

void CloseSharePanel() { Close(); }
