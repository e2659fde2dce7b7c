// The assist's mark: a dark badge with a light rim that names the assist and its speed, small enough to leave the
// stage in view.
#include "play/AssistMark.h"

#include <cstdio>

#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

// The top left corner: the frame rate stands in the bottom left one, the replay mark in the top right.
constexpr int kMarkX = 4, kMarkY = 4, kMarkHeight = 22, kPadding = 6;
constexpr unsigned int kRim = 0xF0F4FF;
constexpr unsigned int kBadge = 0x182858;

}  // namespace

bool AssistOn() { return GameSpeedPercent() < 100 || game.noMisses; }

void DrawAssistMark() {
  if (!AssistOn()) return;
  char text[64];
  std::snprintf(text, sizeof text, Translate("アシスト %d%%"), GameSpeedPercent());
  const int font = game.fonts[kFont16];
  const int width = GetTextWidth(text, font) + 2 * kPadding;
  DrawBox(kMarkX, kMarkY, kMarkX + width, kMarkY + kMarkHeight, kRim, 1);
  DrawBox(kMarkX + 1, kMarkY + 1, kMarkX + width - 1, kMarkY + kMarkHeight - 1, kBadge, 1);
  DrawTextWithFont(kMarkX + kPadding, kMarkY + 3, text, kRim, font);
}
