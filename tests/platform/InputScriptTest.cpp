// Scripted input: the script file's lines, their errors, and what the keyboard and pads read frame by frame.
#include <gtest/gtest.h>

#include "platform/BmpFixture.h"
#include "platform/devices/Devices.h"
#include "platform/devices/Mouse.h"
#include "platform/internal/WindowView.h"

namespace kittest {
namespace {

TEST(KeyNames, NamesGiveTheGamesScanCodes) {
  const std::pair<const char*, int> cases[] = {
      {"ESCAPE", 1}, {"RETURN", 28}, {"SPACE", 57}, {"UP", 200}, {"DOWN", 208}, {"LEFT", 203}, {"RIGHT", 205},
      {"1", 2},      {"0", 11},      {"Q", 16},     {"A", 30},   {"L", 38},     {"Z", 44},     {"M", 50},
      {"C", 46},     {"F1", 59},     {"F10", 68},   {"F11", 87}, {"F12", 88},   {"LCTRL", 29}, {"rshift", 54},
      {"x", 45},     {"escape", 1},  {"FOO", -1},   {"", -1},    {"F13", -1},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(ScanCodeForName(name), code) << name;
}

class InputScript : public KitTest {
 protected:
  bool Load(const std::string& text, std::string& error) {
    const std::string path = folder / "input.txt";
    WriteText(path, text);
    return LoadInputScript(path, error);
  }

  // The keys down and the two pad words of the next frame.
  struct Sample {
    std::vector<int> keys;
    int pad1, pad2;
    bool operator==(const Sample&) const = default;
  };
  Sample NextFrame() {
    EXPECT_EQ(PumpMessages(), 0);
    unsigned char keys[256];
    ReadKeyboard(keys);
    Sample sample{{}, ReadPad(1), ReadPad(2)};
    for (int k = 0; k < 256; ++k) {
      if (keys[k]) sample.keys.push_back(k);
    }
    return sample;
  }
};

TEST_F(InputScript, EachLineHoldsItsInputsForItsCount) {
  std::string error;
  ASSERT_TRUE(
      Load("# title: start a game\n"
           "2 RIGHT P1:4   # walk and rise\n"
           "\n"
           "1\n"
           "  3 DIK:57 P2:15 escape c\r\n",
           error))
      << error;
  EXPECT_TRUE(InputScriptActive());
  const Sample expected[] = {
      {{205}, 1 << 4, 0},        {{205}, 1 << 4, 0},        {{}, 0, 0}, {{1, 46, 57}, 0, 1 << 15},
      {{1, 46, 57}, 0, 1 << 15}, {{1, 46, 57}, 0, 1 << 15}, {{}, 0, 0}, {{}, 0, 0},
  };
  for (int frame = 1; frame <= 8; ++frame) {
    const Sample sample = NextFrame();
    EXPECT_EQ(CurrentFrame(), frame);
    EXPECT_TRUE(sample == expected[frame - 1]) << "frame " << frame;
  }
}

// A pad pulled out holds nothing until it is put back, even where the lines go on listing its buttons; the other pad
// and the keyboard are not touched.
TEST_F(InputScript, UnpluggedPadHoldsNothingUntilPluggedBack) {
  std::string error;
  ASSERT_TRUE(
      Load("1 P1:4 P2:5\n"
           "1 P1:4 P2:5 C p1:unplug\n"
           "1 P1:4 P2:5\n"
           "1 P1:4 P2:unplug P1:PLUG\n"
           "1 P1:4 P2:5\n",
           error))
      << error;
  const Sample expected[] = {
      {{}, 1 << 4, 1 << 5}, {{46}, 0, 1 << 5}, {{}, 0, 1 << 5}, {{}, 1 << 4, 0}, {{}, 1 << 4, 0},
  };
  for (int frame = 1; frame <= 5; ++frame) {
    EXPECT_TRUE(NextFrame() == expected[frame - 1]) << "frame " << frame;
  }
}

TEST_F(InputScript, NothingIsHeldBeforeTheFirstFrame) {
  std::string error;
  ASSERT_TRUE(Load("5 SPACE P1:0\n", error)) << error;
  unsigned char keys[256];
  ReadKeyboard(keys);
  EXPECT_EQ(keys[57], 0);
  EXPECT_EQ(ReadPad(1), 0);
}

TEST_F(InputScript, WithoutAScriptHeadlessDevicesAreIdle) {
  EXPECT_FALSE(InputScriptActive());
  const Sample sample = NextFrame();
  EXPECT_TRUE(sample.keys.empty());
  EXPECT_EQ(sample.pad1, 0);
  EXPECT_EQ(sample.pad2, 0);
  EXPECT_EQ(ReadPad(3), 0);
}

TEST_F(InputScript, MalformedLinesAreNamedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 A\n1 FOO\n", "input script line 2: unknown input 'FOO'"},
      {"x A\n", "input script line 1: bad count 'x'"},
      {"0 A\n", "input script line 1: bad count '0'"},
      {"-3 A\n", "input script line 1: bad count '-3'"},
      {"2.5 A\n", "input script line 1: bad count '2.5'"},
      {"\n# c\n1 DIK:256\n", "input script line 3: unknown input 'DIK:256'"},
      {"1 DIK:x\n", "input script line 1: unknown input 'DIK:x'"},
      {"1 P1:16\n", "input script line 1: unknown input 'P1:16'"},
      {"1 P3:1\n", "input script line 1: unknown input 'P3:1'"},
      {"1 P1:-1\n", "input script line 1: unknown input 'P1:-1'"},
      {"1 P3:UNPLUG\n", "input script line 1: unknown input 'P3:UNPLUG'"},
      {"1 P1:UNPLUGGED\n", "input script line 1: unknown input 'P1:UNPLUGGED'"},
      {"1 MOUSE:10\n", "input script line 1: unknown input 'MOUSE:10'"},
      {"1 MOUSE:10,x\n", "input script line 1: unknown input 'MOUSE:10,x'"},
      {"1 MOUSE:,5\n", "input script line 1: unknown input 'MOUSE:,5'"},
      {"1 WHEEL:1\n", "input script line 1: unknown input 'WHEEL:1'"},
      {"1 WHEEL:+0\n", "input script line 1: unknown input 'WHEEL:+0'"},
      {"1 WHEEL:-x\n", "input script line 1: unknown input 'WHEEL:-x'"},
      {"1 MMB\n", "input script line 1: unknown input 'MMB'"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(Load(text, error)) << text;
    EXPECT_EQ(error, message);
    EXPECT_FALSE(InputScriptActive()) << text;
  }
}

// The pointer stays where it was put, the buttons count as gone down on their first held frame only, the wheel
// turns on its line's first frame, and points beyond the picture (its black bars) are off it.
TEST_F(InputScript, MouseEntriesMoveThePointerHoldButtonsAndTurnTheWheel) {
  std::string error;
  ASSERT_TRUE(
      Load("1\n"
           "2 MOUSE:12,300 LMB\n"
           "1 MOUSE:200,300 LMB WHEEL:+2\n"
           "2 RMB WHEEL:-1\n"
           "1 mouse:-4,100 lmb\n"
           "1 MOUSE:640,0\n",
           error))
      << error;
  struct Want {
    bool inPicture;
    int x, y;
    bool left, leftWentDown, right, rightWentDown;
    int wheel;
  };
  const Want wants[] = {
      {false, -1, -1, false, false, false, false, 0}, {true, 12, 300, true, true, false, false, 0},
      {true, 12, 300, true, false, false, false, 0},  {true, 200, 300, true, false, false, false, 2},
      {true, 200, 300, false, false, true, true, -1}, {true, 200, 300, false, false, true, false, 0},
      {false, -1, -1, true, true, false, false, 0},   {false, -1, -1, false, false, false, false, 0},
  };
  for (const Want& want : wants) {
    NextFrame();
    const MouseState m = ReadMouse();
    const int frame = CurrentFrame();
    EXPECT_EQ(m.inPicture, want.inPicture) << frame;
    EXPECT_EQ(m.x, want.x) << frame;
    EXPECT_EQ(m.y, want.y) << frame;
    EXPECT_EQ(m.left, want.left) << frame;
    EXPECT_EQ(m.leftWentDown, want.leftWentDown) << frame;
    EXPECT_EQ(m.right, want.right) << frame;
    EXPECT_EQ(m.rightWentDown, want.rightWentDown) << frame;
    EXPECT_EQ(m.wheel, want.wheel) << frame;
  }
}

// A window point through the window's scale and its black bars, also on a screen with two pixels to a point.
TEST(MousePicture, WindowPointsMapOntoThePictureOrTheBars) {
  struct Case {
    int x, y, windowW, windowH, outputW, outputH;
    bool inPicture;
    int pictureX, pictureY;
  };
  const Case cases[] = {
      {0, 0, 640, 480, 640, 480, true, 0, 0},
      {639, 479, 640, 480, 640, 480, true, 639, 479},
      {320, 60, 1920, 1080, 1920, 1080, true, 0, 0},         // scale 2, bars of 320 and 60
      {1599, 1019, 1920, 1080, 1920, 1080, true, 639, 479},  // the last pixel of the picture
      {319, 500, 1920, 1080, 1920, 1080, false, 0, 0},       // the left bar
      {1600, 500, 1920, 1080, 1920, 1080, false, 0, 0},      // the right bar
      {900, 59, 1920, 1080, 1920, 1080, false, 0, 0},        // the top bar
      {345, 85, 1920, 1080, 1920, 1080, true, 12, 12},       // inside the first cell of the editor
      {160, 30, 960, 540, 1920, 1080, true, 0, 0},           // HiDPI: a point is two pixels
      {500, 300, 960, 540, 1920, 1080, true, 340, 270},
      {10, 10, 0, 0, 640, 480, false, 0, 0},  // no window size yet
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    EXPECT_EQ(WindowPointToPicture(c.x, c.y, c.windowW, c.windowH, c.outputW, c.outputH, &x, &y), c.inPicture)
        << c.x << "," << c.y << " in " << c.windowW << "x" << c.windowH;
    if (!c.inPicture) continue;
    EXPECT_EQ(x, c.pictureX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.pictureY) << c.x << "," << c.y;
  }
}

TEST_F(InputScript, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadInputScript(folder / "none.txt", error));
  EXPECT_NE(error.find("none.txt"), std::string::npos) << error;
}

TEST_F(InputScript, StoppingTheKitUnloadsTheScript) {
  std::string error;
  ASSERT_TRUE(Load("1 A\n", error)) << error;
  StopKit();
  EXPECT_FALSE(InputScriptActive());
  ASSERT_EQ(StartKit(), 0);
}

}  // namespace
}  // namespace kittest
