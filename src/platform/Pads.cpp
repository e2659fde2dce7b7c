// Reading game pads: the first two connected SDL game controllers, opened and closed as they come and go.
#include <SDL.h>

#include "platform/Devices.h"
#include "platform/KitCore.h"

namespace {

// Turns up to two controllers into one 16-bit word of pressed buttons each. HandlePadEvent keeps
// the shared slots in step with controllers coming and going, and ReadPad polls a slot whenever it
// is asked, unless the input script answers first. Nothing is opened before a pad event arrives,
// and StopPads closes what is still open.
constexpr int kPads = 2;
constexpr int kStickDeadZone = 8000;
constexpr int kTriggerPressed = 16000;

// Pad number n reads slot n - 1, and null marks a free slot. Unplugging pad 1 leaves pad 2 in its
// place, and the next controller opened takes slot 0.
SDL_GameController* pads[kPads] = {};

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 3},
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

// Compares instance IDs because a device index can shift when another controller is unplugged,
// while an instance ID stays with its connection.
bool IsOpen(SDL_JoystickID id) {
  for (SDL_GameController* pad : pads) {
    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return true;
  }
  return false;
}

// Fills free pad slots with connected controllers that are not open yet, in device order.
void OpenConnectedPads() {
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (!SDL_IsGameController(device) || IsOpen(SDL_JoystickGetDeviceInstanceID(device))) continue;
    for (SDL_GameController*& pad : pads) {
      if (pad) continue;
      // A failed open leaves the slot null, so the next pad event tries again.
      pad = SDL_GameControllerOpen(device);
      break;
    }
  }
}

int PadWord(SDL_GameController* pad) {
  int word = 0;
  for (const ButtonBit& entry : kButtonBits) {
    if (SDL_GameControllerGetButton(pad, entry.button)) word |= 1 << entry.bit;
  }
  const int stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  // The left stick shares bits 0 to 3 with the d-pad, and SDL's y axis grows downwards: stickX
  // -9000 with stickY 9000 sets bits 1 and 0, giving 3.
  if (stickY > kStickDeadZone) word |= 1 << 0;
  if (stickX < -kStickDeadZone) word |= 1 << 1;
  if (stickX > kStickDeadZone) word |= 1 << 2;
  if (stickY < -kStickDeadZone) word |= 1 << 3;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed) word |= 1 << 14;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed) word |= 1 << 15;
  return word;
}

}  // namespace

// SDL reports the controllers present at start-up as added too, so this also opens the first ones.
void HandlePadEvent(const SDL_Event& event) {
  if (kitCore.settings.headless) return;
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (SDL_GameController*& pad : pads) {
      // For a removal, which holds an instance ID; for an added device it would be a device index.
      if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
      }
    }
  }
  OpenConnectedPads();
}

void StopPads() {
  for (SDL_GameController*& pad : pads) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

int ReadPad(int padNumber) {
  if (padNumber < 1 || padNumber > kPads) return 0;
  int word = 0;
  if (ScriptPad(kitCore.frame, padNumber, &word)) return word;
  SDL_GameController* pad = pads[padNumber - 1];
  return pad ? PadWord(pad) : 0;
}
