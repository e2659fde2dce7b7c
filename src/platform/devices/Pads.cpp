// Reading game pads: two pad slots, each holding an SDL game controller or, for a pad no mapping knows, a raw joystick;
// pads are opened and closed as they come and go, and a pad that comes back finds its old slot.
#include <SDL.h>

#include <cstring>

#include "platform/devices/Devices.h"
#include "platform/files/Paths.h"
#include "platform/internal/DevicesKit.h"
#include "platform/internal/KitCore.h"

namespace {

constexpr int kPads = 2;
constexpr int kStickDeadZone = 8000;
constexpr int kTriggerPressed = 16000;
constexpr int kFirstButtonBit = 4;  // a raw joystick's button i is bit 4 + i, as A, B, X, Y ... are
constexpr int kPadBits = 16;
const char* const kMappingFile = "gamecontrollerdb.txt";

enum DirectionBit { kDownBit = 0, kLeftBit = 1, kRightBit = 2, kUpBit = 3 };

struct PadSlot {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // the controller's own joystick, or the raw one
  SDL_JoystickGUID lastGuid{};       // the kind of pad this slot last held, to give it back on return
  bool used = false;
};
PadSlot slots[kPads];

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDownBit},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeftBit},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRightBit},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUpBit},
    {SDL_CONTROLLER_BUTTON_A, 4},
    {SDL_CONTROLLER_BUTTON_B, 5},
    {SDL_CONTROLLER_BUTTON_X, 6},
    {SDL_CONTROLLER_BUTTON_Y, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 10},
    {SDL_CONTROLLER_BUTTON_BACK, 11},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 12},
    {SDL_CONTROLLER_BUTTON_START, 13},
};

bool IsOpen(SDL_JoystickID id) {
  for (const PadSlot& slot : slots) {
    if (slot.joystick && SDL_JoystickInstanceID(slot.joystick) == id) return true;
  }
  return false;
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A pad goes back to the free slot that last held its kind, else to the first free slot never used, else to the first
// free slot; nullptr when both slots are taken.
PadSlot* SlotFor(const SDL_JoystickGUID& guid) {
  for (PadSlot& slot : slots) {
    if (!slot.joystick && slot.used && SameGuid(slot.lastGuid, guid)) return &slot;
  }
  for (PadSlot& slot : slots) {
    if (!slot.joystick && !slot.used) return &slot;
  }
  for (PadSlot& slot : slots) {
    if (!slot.joystick) return &slot;
  }
  return nullptr;
}

void Open(int device) {
  PadSlot* slot = SlotFor(SDL_JoystickGetDeviceGUID(device));
  if (!slot) return;
  if (SDL_IsGameController(device)) {
    slot->controller = SDL_GameControllerOpen(device);
    slot->joystick = slot->controller ? SDL_GameControllerGetJoystick(slot->controller) : nullptr;
  } else {
    slot->joystick = SDL_JoystickOpen(device);
  }
  if (!slot->joystick) return;
  slot->lastGuid = SDL_JoystickGetGUID(slot->joystick);
  slot->used = true;
}

void Close(PadSlot& slot) {
  if (slot.controller) {
    SDL_GameControllerClose(slot.controller);
  } else if (slot.joystick) {
    SDL_JoystickClose(slot.joystick);
  }
  slot.controller = nullptr;
  slot.joystick = nullptr;
}

// Fills free pad slots with connected pads that are not open yet, in device order.
void OpenConnectedPads() {
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (!IsOpen(SDL_JoystickGetDeviceInstanceID(device))) Open(device);
  }
}

void AddStick(int x, int y, int& word) {
  if (y > kStickDeadZone) word |= 1 << kDownBit;
  if (x < -kStickDeadZone) word |= 1 << kLeftBit;
  if (x > kStickDeadZone) word |= 1 << kRightBit;
  if (y < -kStickDeadZone) word |= 1 << kUpBit;
}

int ControllerWord(SDL_GameController* pad) {
  int word = 0;
  for (const ButtonBit& entry : kButtonBits) {
    if (SDL_GameControllerGetButton(pad, entry.button)) word |= 1 << entry.bit;
  }
  AddStick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
           SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), word);
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed) word |= 1 << 14;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed) word |= 1 << 15;
  return word;
}

// A pad without a mapping: buttons by their number, the first hat and the first two axes as directions.
int JoystickWord(SDL_Joystick* pad) {
  int word = 0;
  const int buttons = SDL_JoystickNumButtons(pad);
  for (int i = 0; i < buttons && kFirstButtonBit + i < kPadBits; ++i) {
    if (SDL_JoystickGetButton(pad, i)) word |= 1 << (kFirstButtonBit + i);
  }
  if (SDL_JoystickNumHats(pad) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(pad, 0);
    if (hat & SDL_HAT_DOWN) word |= 1 << kDownBit;
    if (hat & SDL_HAT_LEFT) word |= 1 << kLeftBit;
    if (hat & SDL_HAT_RIGHT) word |= 1 << kRightBit;
    if (hat & SDL_HAT_UP) word |= 1 << kUpBit;
  }
  const int axes = SDL_JoystickNumAxes(pad);
  AddStick(axes > 0 ? SDL_JoystickGetAxis(pad, 0) : 0, axes > 1 ? SDL_JoystickGetAxis(pad, 1) : 0, word);
  return word;
}

}  // namespace

// Called by StartKit before the first pads arrive: SDL's own mappings and SDL_GAMECONTROLLERCONFIG are already in, and
// a gamecontrollerdb.txt in the game's data folder, then one in the player's folder, add their mappings.
void StartPads() {
  for (PadSlot& slot : slots) slot = PadSlot{};
  if (!DataFolder().empty()) SDL_GameControllerAddMappingsFromFile((DataFolder() + "/" + kMappingFile).c_str());
  SDL_GameControllerAddMappingsFromFile(PathForReading(kMappingFile).c_str());
}

// SDL reports the pads present at start-up as added too, so this also opens the first ones.
void HandlePadEvent(const SDL_Event& event) {
  if (kitCore.settings.headless) return;
  if (event.type == SDL_JOYDEVICEREMOVED) {
    for (PadSlot& slot : slots) {
      if (slot.joystick && SDL_JoystickInstanceID(slot.joystick) == event.jdevice.which) Close(slot);
    }
  }
  OpenConnectedPads();
}

void StopPads() {
  for (PadSlot& slot : slots) Close(slot);
}

// An empty slot reads 0: a pad pulled out while held lets go of everything at once.
int ReadPad(int padNumber) {
  if (padNumber < 1 || padNumber > kPads) return 0;
  int word = 0;
  if (ScriptPad(kitCore.frame, padNumber, &word)) return word;
  const PadSlot& slot = slots[padNumber - 1];
  if (slot.controller) return ControllerWord(slot.controller);
  return slot.joystick ? JoystickWord(slot.joystick) : 0;
}
