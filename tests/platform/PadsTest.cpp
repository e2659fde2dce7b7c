// Game pads with the kit in its windowed mode, on SDL's dummy video driver: SDL's virtual controllers stand
// in for plugged-in pads, so the controller-to-bit mapping, the stick dead zone and plugging in and out are
// read as the game reads them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WindowedKit.h"
#include "platform/devices/Devices.h"

namespace {

// A virtual pad to plug in: a controller SDL knows how to map, or a bare joystick it does not.
struct VirtualPad {
  bool controller = true;
  Uint16 product = 0;  // pads of different products are different kinds of pad
};

class Pads : public kittest::WindowedKit {
 protected:
  void TearDown() override {
    while (!attached.empty()) Unplug(attached.front());
    WindowedKit::TearDown();
  }

  // Plugs in a virtual pad: a controller has every standard button and axis, a bare joystick four buttons, a hat and
  // two axes. Returns its joystick once the game has seen it arrive.
  SDL_Joystick* PlugIn(const VirtualPad& pad = {}) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (pad.controller) {
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
      desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    } else {
      desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
      desc.naxes = 2;
      desc.nbuttons = 4;
      desc.nhats = 1;
    }
    desc.vendor_id = 0x1234;
    desc.product_id = pad.product;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return nullptr;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    attached.push_back(id);
    Frame();
    return SDL_JoystickFromInstanceID(id);
  }

  // Pulls a pad out; the game sees it go in the next frame.
  void Unplug(SDL_JoystickID id) {
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }
    std::erase(attached, id);
  }
  void Unplug(SDL_Joystick* pad) { Unplug(SDL_JoystickInstanceID(pad)); }

  std::vector<SDL_JoystickID> attached;
};

struct PadCase {
  const char* name;
  int button;           // an SDL controller button pressed, or -1
  int axis, axisValue;  // an SDL controller axis moved (the raw joystick value), or -1
  int word;             // what the game reads from pad 1
};

// A trigger at rest reports the lowest raw value, a stick its middle.
Sint16 RestOf(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? SDL_JOYSTICK_AXIS_MIN
                                                                                             : 0;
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

  Unplug(first);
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

  Unplug(pad);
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

// A pad no mapping knows still plays: buttons by number from bit 4 on, the hat and the first two axes as directions.
TEST_F(Pads, BareJoystickButtonsHatAndAxesBecomeBits) {
  SDL_Joystick* pad = PlugIn({.controller = false});
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad)), nullptr) << "opened as a controller";
  struct Case {
    const char* name;
    int button;       // pressed, or -1
    int hat;          // the hat's position
    int axis, value;  // an axis moved, or -1
    int word;
  };
  const Case cases[] = {
      {"button 0", 0, SDL_HAT_CENTERED, -1, 0, 1 << 4},
      {"button 3", 3, SDL_HAT_CENTERED, -1, 0, 1 << 7},
      {"hat up", -1, SDL_HAT_UP, -1, 0, 1 << 3},
      {"hat down-left", -1, SDL_HAT_LEFTDOWN, -1, 0, 1 << 0 | 1 << 1},
      {"hat right", -1, SDL_HAT_RIGHT, -1, 0, 1 << 2},
      {"first axis left", -1, SDL_HAT_CENTERED, 0, -20000, 1 << 1},
      {"first axis inside the dead zone", -1, SDL_HAT_CENTERED, 0, 5000, 0},
      {"second axis up", -1, SDL_HAT_CENTERED, 1, -20000, 1 << 3},
      {"button 1 with the hat down", 1, SDL_HAT_DOWN, -1, 0, 1 << 5 | 1 << 0},
  };
  for (const Case& c : cases) {
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(pad, 0, static_cast<Uint8>(c.hat));
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, static_cast<Sint16>(c.value));
    Frame();
    EXPECT_EQ(ReadPad(1), c.word) << c.name;
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
    Frame();
    EXPECT_EQ(ReadPad(1), 0) << c.name << " let go";
  }
}

// Player 2's pad pulled out and put back while player 1's is out too goes back to player 2.
TEST_F(Pads, APadPluggedBackFindsItsOwnSlot) {
  SDL_Joystick* first = PlugIn({.product = 1});
  SDL_Joystick* second = PlugIn({.product = 2});
  ASSERT_NE(first, nullptr) << SDL_GetError();
  ASSERT_NE(second, nullptr) << SDL_GetError();
  Unplug(first);
  Unplug(second);
  Frame();
  SDL_Joystick* back = PlugIn({.product = 2});
  ASSERT_NE(back, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(back, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frame();
  EXPECT_EQ(ReadPad(1), 0);
  EXPECT_EQ(ReadPad(2), 1 << 4);
  SDL_Joystick* newcomer = PlugIn({.product = 3});
  ASSERT_NE(newcomer, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(newcomer, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  Frame();
  EXPECT_EQ(ReadPad(1), 1 << 5) << "a new pad takes the free slot";
}

// A gamecontrollerdb.txt beside the game's files adds its mappings when the kit starts. (SDL maps no virtual pad by an
// added mapping, so the test asks SDL for the mapping itself.)
TEST_F(Pads, MappingFileBesideTheGameIsLoaded) {
  const char* const guid = "03000000aaaa0000bbbb000000000000";
  EXPECT_EQ(SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid)), nullptr);
  StopKit();
  std::string mappings = "# pads\n";
  mappings.append(guid).append(",made-up pad,a:b2,b:b3,platform:Linux,\n");
  WriteText("gamecontrollerdb.txt", mappings);
  ASSERT_EQ(StartKit(), 0) << SDL_GetError();
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("made-up pad"), std::string::npos) << mapping;
  SDL_free(mapping);
}

}  // namespace
