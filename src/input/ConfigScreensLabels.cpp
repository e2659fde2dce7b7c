// The labels of keyboard keys and pad buttons, and the key-name texts of the assignment rows.
#include <cstdio>

#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "input/Input.h"
#include "platform/text/Language.h"
#include "state/GameState.h"

namespace {

struct KeyLabel {
  int code;
  const char* label;
  bool capturable;  // the assignment screen takes this key; the list order is its scan order
};

// The legends of a Japanese keyboard, by scan code. ":" has a name but cannot be bound on screen.
constexpr KeyLabel kKeyLabels[] = {
    {2, "１", true},  {3, "２", true},   {4, "３", true},    {5, "４", true},  {6, "５", true},  {7, "６", true},
    {8, "７", true},  {9, "８", true},   {10, "９", true},   {11, "０", true}, {12, "－", true}, {16, "Ｑ", true},
    {17, "Ｗ", true}, {18, "Ｅ", true},  {19, "Ｒ", true},   {20, "Ｔ", true}, {21, "Ｙ", true}, {22, "Ｕ", true},
    {23, "Ｉ", true}, {24, "Ｏ", true},  {25, "Ｐ", true},   {26, "＠", true}, {27, "「", true}, {30, "Ａ", true},
    {31, "Ｓ", true}, {32, "Ｄ", true},  {33, "Ｆ", true},   {34, "Ｇ", true}, {35, "Ｈ", true}, {36, "Ｊ", true},
    {37, "Ｋ", true}, {38, "Ｌ", true},  {39, "＋", true},   {44, "Ｚ", true}, {45, "Ｘ", true}, {46, "Ｃ", true},
    {47, "Ｖ", true}, {48, "Ｂ", true},  {49, "Ｎ", true},   {50, "Ｍ", true}, {51, "，", true}, {52, "．", true},
    {53, "・", true}, {125, "￥", true}, {146, "：", false}, {200, "↑", true}, {203, "←", true}, {205, "→", true},
    {208, "↓", true},
};

// Pad bits 4-15 are the pad's buttons 1-12; the direction bits 0-3 have no label.
constexpr int kFirstPadButtonBit = 4;
constexpr const char* kPadButtonLabels[kPadBits - kFirstPadButtonBit] = {
    "ボタン１", "ボタン２", "ボタン３", "ボタン４",   "ボタン５",   "ボタン６",
    "ボタン７", "ボタン８", "ボタン９", "ボタン１０", "ボタン１１", "ボタン１２",
};

const char* KeyLabelOf(int code) {
  for (const KeyLabel& key : kKeyLabels) {
    if (key.code == code) return key.label;
  }
  return nullptr;
}

const char* PadLabelOf(int bit) {
  if (bit < kFirstPadButtonBit || bit >= kPadBits) return nullptr;
  return kPadButtonLabels[bit - kFirstPadButtonBit];
}

}  // namespace

int32_t& AssignRowField(KeyConfig& config, int row) {
  switch (row) {
    case 0: return config.down;
    case 1: return config.left;
    case 2: return config.right;
    case 3: return config.up;
    case 4: return config.button1;
    case 5: return config.button2;
    case 6: return config.button3;
    case 7: return config.button4;
    default: return config.button5;
  }
}

bool ConfigDeviceIsPad() { return game.configDevice == kConfigPad1 || game.configDevice == kConfigPad2; }

bool ConfigDeviceIsKeyboard() { return game.configDevice == kConfigKeyboard1 || game.configDevice == kConfigKeyboard2; }

int FirstNewlyPressedKey() {
  for (const KeyLabel& key : kKeyLabels) {
    if (key.capturable && KeyNewlyPressed(key.code)) return key.code;
  }
  return -1;
}

bool KeyHasLabel(int code) { return KeyLabelOf(code & 0xFF) != nullptr; }

const char* KeyNameLabel(int device, int line, int value) {
  if (device == kConfigPad1 || device == kConfigPad2) return line < kFirstButtonRow ? "" : PadLabelOf(value);
  // A stored key value acts through its low 8 bits (GetKeyCount), so that is the key it names.
  return KeyLabelOf(value & 0xFF);
}

const char* KeyboardKeyName(int code) {
  const char* label = KeyNameLabel(kConfigKeyboard1, kFirstButtonRow, code);
  return label == nullptr ? "" : Translate(label);
}

// A value without a label leaves the text as it was: the screens empty the texts before they build them.
void KeyName(int line, int value) {
  if (line < 0 || line >= kAssignRows) return;
  const char* label = KeyNameLabel(game.configDevice, line, value);
  if (label != nullptr) std::snprintf(game.keyNameLines[line], kKeyNameBytes, "%s", Translate(label));
}

void BuildKeyNameLines() {
  for (int row = 0; row < kAssignRows; ++row) KeyName(row, AssignRowField(game.workConfig, row));
}
