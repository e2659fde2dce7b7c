// Game pads with the kit in its windowed mode, on SDL's dummy video driver: SDL's virtual controllers stand
// in for plugged-in pads, so the controller-to-bit mapping, the stick dead zone and plugging in and out are
// read as the game reads them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Devices.h"
#include "platform/Window.h"

namespace {

class Pads : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old) oldDriver = old;
    hadDriver = old != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KitSettings settings;
    settings.headless = false;
    SetKitSettings(settings);
    SetWindowed(true);
    KeepRunningInactive(true);  // a window on the dummy driver never gets the focus
    ASSERT_EQ(StartKit(), 0) << SDL_GetError();
    started = true;
  }

  void TearDown() override {
    for (int device : attached) SDL_JoystickDetachVirtual(device);
    if (started) StopKit();
    KitSettings headless;
    headless.headless = true;
    SetKitSettings(headless);
    if (hadDriver) {
      setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

  // Plugs in a virtual controller with every standard button and axis; returns its joystick once the
  // game has seen it arrive.
  SDL_Joystick* PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return nullptr;
    attached.push_back(device);
    Frame();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  }

  static void Frame() { EXPECT_EQ(PumpMessages(), 0); }

  bool started = false;
  bool hadDriver = false;
  std::string oldDriver;
  std::vector<int> attached;
};

struct PadCase {
  const char* name;
  int button;           // an SDL controller button pressed, or -1
  int axis, axisValue;  // an SDL controller axis moved (the raw joystick value), or -1
  int word;             // what the game reads from pad 1
};

// A trigger at rest reports the lowest raw value, a stick its middle.
Sint16 RestOf(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? SDL_JOYSTICK_AXIS_MIN : 0;
}

TEST_F(Pads, ControllerInputsBecomeTheGamesPadBits) {
  SDL_Joystick* pad = PlugIn();
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  Frame();
  EXPECT_EQ(ReadPad(1), 0) << "a pad at rest";
  const PadCase cases[] = {
      {"A", SDL_CONTROLLER_BUTTON_A, -1, 0, 1 << 4},
      {"Y", SDL_CONTROLLER_BUTTON_Y, -1, 0, 1 << 7},
      {"pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, 1 << 3},
      {"pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, 1 << 1},
      {"start", SDL_CONTROLLER_BUTTON_START, -1, 0, 1 << 13},
      {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -20000, 1 << 1},
      {"stick right inside the dead zone", -1, SDL_CONTROLLER_AXIS_LEFTX, 5000, 0},
      {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, 20000, 1 << 0},
      {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, 1 << 15},
      {"left trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000, 1 << 14},
      {"left trigger touched lightly", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -20000, 0},
  };
  for (const PadCase& c : cases) {
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, static_cast<Sint16>(c.axisValue));
    Frame();
    EXPECT_EQ(ReadPad(1), c.word) << c.name;
    EXPECT_EQ(ReadPad(2), 0) << c.name << ": there is no second pad";
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, RestOf(c.axis));
    Frame();
    EXPECT_EQ(ReadPad(1), 0) << c.name << " let go";
  }
}

TEST_F(Pads, SecondPadIsPadTwoAndAnUnpluggedPadReadsZero) {
  SDL_Joystick* first = PlugIn();
  SDL_Joystick* second = PlugIn();
  ASSERT_NE(first, nullptr) << SDL_GetError();
  ASSERT_NE(second, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  Frame();
  EXPECT_EQ(ReadPad(1), 1 << 4);
  EXPECT_EQ(ReadPad(2), 1 << 5);

  SDL_JoystickDetachVirtual(attached.front());
  attached.erase(attached.begin());
  Frame();
  EXPECT_EQ(ReadPad(1), 0) << "pad 1 was pulled out";
  EXPECT_EQ(ReadPad(2), 1 << 5) << "pad 2 keeps its slot";
}

// A pad pulled out in the middle of play, with its button held, reads as let go; plugged back in it is
// pad 1 again and its buttons come through as before.
TEST_F(Pads, PadPulledOutAndPluggedBackIsPadOneAgain) {
  SDL_Joystick* pad = PlugIn();
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frame();
  EXPECT_EQ(ReadPad(1), 1 << 4);

  SDL_JoystickDetachVirtual(attached.front());
  attached.clear();
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(ReadPad(1), 0) << "frame " << frame << " without the pad";
  }

  pad = PlugIn();
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  Frame();
  EXPECT_EQ(ReadPad(1), 0) << "plugged back at rest";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  Frame();
  EXPECT_EQ(ReadPad(1), 1 << 5);
  EXPECT_EQ(ReadPad(2), 0);
}

}  // namespace
