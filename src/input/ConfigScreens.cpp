// The key-configuration screens' cursors and the capture of a new pad button or key for a row.
#include "input/ConfigScreens.h"

#include "input/ConfigScreensRows.h"
#include "input/Input.h"
#include "state/GameState.h"

namespace {

constexpr int kLastConfigMenuLine = 1;  // "戻る"
constexpr int kLastRow = kAssignRows - 1;
constexpr int kFirstPadButtonBit = 4;

// Up and down step value through first ... last, wrapping at both ends; up wins over down.
void StepCursor(int& value, int player, int first, int last) {
  if (NewlyPressed(Up, player)) {
    if (--value < first) value = last;
  } else if (NewlyPressed(Down, player)) {
    if (++value > last) value = first;
  }
}

// The row now holds newValue; another row in first ... last that held it takes the row's old value,
// so a key or button is never bound twice.
void AssignWithSwap(int row, int first, int newValue) {
  int32_t& field = AssignRowField(game.workConfig, row);
  const int32_t oldValue = field;
  field = newValue;
  for (int k = first; k <= kLastRow; ++k) {
    int32_t& other = AssignRowField(game.workConfig, k);
    if (k != row && other == newValue) other = oldValue;
  }
}

}  // namespace

void MoveConfigMenuCursor() { StepCursor(game.configMenuCursor, 0, 0, kLastConfigMenuLine); }

void MoveDeviceCursor() { StepCursor(game.configDevice, 0, 0, kConfigDeviceBack); }

// A pad's direction rows cannot be changed, so its cursor only visits the button rows.
void MoveConfigItem(int player) {
  if (player < 0 || player >= kPlayers) return;
  StepCursor(game.configItem, player, kFirstButtonRow, kLastRow);
}

// The player's keyboard keys are merged into the pad counters, so they act here like their pad bits.
void CapturePadButton(int pad) {
  if (pad < 0 || pad >= kPlayers) return;
  const int row = game.configItem;
  if (row < kFirstButtonRow || row > kLastRow) return;
  for (int bit = kFirstPadButtonBit; bit < kPadBits; ++bit) {
    if (game.PadPressCount[pad][bit] != 1) continue;
    if (bit != AssignRowField(game.workConfig, row)) AssignWithSwap(row, kFirstButtonRow, bit);
    return;
  }
}

// One key per row, down, left, right, up, then the buttons; the cursor moves on after every key,
// also when the key was the row's own, and stops after the ninth.
void CaptureKey() {
  const int row = game.configItem;
  if (row < 0 || row > kLastRow) return;
  const int key = FirstNewlyPressedKey();
  if (key < 0) return;
  if (key != AssignRowField(game.workConfig, row)) AssignWithSwap(row, 0, key);
  game.configItem = row + 1;
}
