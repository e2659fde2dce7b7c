// Sampling the devices into press counters once per frame, and reading them as logical buttons.
#include "input/Input.h"

#include "input/KeyConfig.h"
#include "platform/devices/Devices.h"
#include "platform/devices/Mouse.h"
#include "platform/system/Log.h"
#include "platform/system/Page.h"
#include "state/GameState.h"

namespace {

constexpr int32_t kPlayerOneCap = 5;
const char* const kBadPadBitMessage = "CheckStatePadに渡した値が不正です\n";

// The fields of a configuration in the order the keyboard merge and the touch buttons walk them.
constexpr int32_t KeyConfig::*kMergeOrder[kButtonCount] = {
    &KeyConfig::left,    &KeyConfig::up,      &KeyConfig::right,   &KeyConfig::down,   &KeyConfig::button1,
    &KeyConfig::button2, &KeyConfig::button3, &KeyConfig::button4, &KeyConfig::button5};

int32_t ConfigField(const KeyConfig& c, int field) { return c.*kMergeOrder[field]; }

void NoteDevice(InputDevice device) { game.lastInputDevice = static_cast<int>(device); }

// A logical button's place in that order (its touch counter).
int MergePlace(ButtonId button) {
  int place = 0;
  while (kMergeOrder[place] != kButtonFields[button]) ++place;
  return place;
}

// A page's touch button holds player 1's logical button itself, so it acts as that button whatever key or pad bit the
// player bound to it; like a key it drives the counter of the button's pad bit.
void MergeTouch(const KeyConfig& pad, int32_t* counters) {
  const int held = ReadTouchButtons();
  for (int f = 0; f < kButtonCount; ++f) {
    int32_t& count = game.TouchPressCount[f];
    count = held & (1 << f) ? count + 1 : 0;
    if (count == 1) NoteDevice(InputDevice::kTouch);
    const int32_t bit = ConfigField(pad, f);
    if (bit >= 0 && bit < kPadBits) MergeMax(counters[bit], count);
  }
  for (int a = 0; a < kTouchActions; ++a) {
    int32_t& count = game.TouchActionCount[a];
    count = held & (1 << (kFirstTouchActionBit + a)) ? count + 1 : 0;
    if (count == 1) NoteDevice(InputDevice::kTouch);
  }
}

}  // namespace

int SampleKeyboard() {
  unsigned char keys[kKeyCount] = {};  // the raw states of this sampling only
  ReadKeyboard(keys);
  for (int k = 0; k < kKeyCount; ++k) {
    if (keys[k] == 1) {
      if (++game.KeyPressCount[k] == 1) NoteDevice(InputDevice::kKeys);
    } else {
      game.KeyPressCount[k] = 0;
    }
  }
  return 0;
}

void SamplePad(int p) {
  if (p < 0 || p >= kPlayers) return;
  const int word = ReadPad(p + 1);
  int32_t* counters = game.PadPressCount[p];
  for (int b = 0; b < kPadBits; ++b) {
    if (word & (1 << b)) {
      if (++counters[b] == 1 && p == 0) NoteDevice(InputDevice::kPad);
    } else {
      counters[b] = 0;
    }
  }
  // A key bound to a logical button drives the counter of that button's pad bit.
  const KeyConfig& pad = game.keyConfigs[2 * p];
  const KeyConfig& keys = game.keyConfigs[2 * p + 1];
  for (int f = 0; f < kButtonCount; ++f) {
    const int32_t bit = ConfigField(pad, f);
    if (bit < 0 || bit >= kPadBits) continue;  // a bad pad field has no counter to merge into
    MergeMax(counters[bit], GetKeyCount(ConfigField(keys, f) & 0xFF));
  }
  if (p == 0) MergeTouch(pad, counters);
}

int32_t GetKeyCount(int code) { return game.KeyPressCount[code & 0xFF]; }

int32_t CheckStatePad(unsigned int bit) {
  if (bit >= static_cast<unsigned int>(kPadBits)) {
    WriteLog(kBadPadBitMessage);
    return -1;
  }
  int32_t& counter = game.PadPressCount[0][bit];
  if (counter > kPlayerOneCap) counter = kPlayerOneCap;
  return counter;
}

int32_t CheckStatePad2(unsigned int bit) {
  if (bit >= static_cast<unsigned int>(kPadBits)) {
    WriteLog(kBadPadBitMessage);
    return -1;
  }
  return game.PadPressCount[1][bit];
}

void MergeMax(int32_t& counter, int32_t value) {
  if (value > counter) counter = value;
}

void UpdateButtons(int p) {
  if (p < 0 || p >= kPlayers) return;
  const KeyConfig& c = game.keyConfigs[2 * p];
  auto read = [p](int32_t bit) {
    return p == 0 ? CheckStatePad(static_cast<unsigned int>(bit)) : CheckStatePad2(static_cast<unsigned int>(bit));
  };
  int32_t* row = game.buttons[p];
  row[Left] = read(c.left);
  row[Right] = read(c.right);
  row[Down] = read(c.down);
  row[Up] = read(c.up);
  row[Button1] = read(c.button1);
  row[Button2] = read(c.button2);
  row[Button3] = read(c.button3);
  row[Button4] = read(c.button4);
  row[Button5] = read(c.button5);
}

bool ButtonHeldAsConfigured(int p, ButtonId button) {
  if (p < 0 || p >= kPlayers || button < 0 || button >= kButtonCount) return false;
  const int32_t bit = game.keyConfigs[2 * p].*kButtonFields[button];
  const bool padHeld = bit >= 0 && bit < kPadBits && game.PadPressCount[p][bit] >= 1;
  const bool keyHeld = GetKeyCount(game.keyConfigs[2 * p + 1].*kButtonFields[button]) >= 1;
  const bool touchHeld = p == 0 && game.TouchPressCount[MergePlace(button)] >= 1;
  return padHeld || keyHeld || touchHeld;
}

void ReadFrameInput() {
  SampleKeyboard();
  SamplePad(0);
  SamplePad(1);
  UpdateButtons(0);
  UpdateButtons(1);
  const MouseState mouse = ReadMouse();
  if (mouse.leftWentDown && mouse.byFinger) NoteDevice(InputDevice::kTouch);
}

InputDevice LastInputDevice() {
  switch (game.lastInputDevice) {
    case static_cast<int>(InputDevice::kPad): return InputDevice::kPad;
    case static_cast<int>(InputDevice::kTouch): return InputDevice::kTouch;
    default: return InputDevice::kKeys;
  }
}

bool TouchActionNewlyPressed(TouchAction action) {
  return action >= 0 && action < kTouchActions && game.TouchActionCount[action] == 1;
}

bool TouchActionHeld(TouchAction action) {
  return action >= 0 && action < kTouchActions && game.TouchActionCount[action] >= 1;
}

void RunInputAndScene(void (*runScene)()) {
  ReadFrameInput();
  runScene();
}
