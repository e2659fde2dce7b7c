// Scripted input: the script file's lines, their errors, and what the keyboard and pads read frame by frame.
#include <gtest/gtest.h>

#include "platform/BmpFixture.h"
#include "platform/Devices.h"

namespace kittest {
namespace {

TEST(KeyNames, NamesGiveTheGamesScanCodes) {
  const std::pair<const char*, int> cases[] = {
      {"ESCAPE", 1},  {"RETURN", 28}, {"SPACE", 57}, {"UP", 200}, {"DOWN", 208}, {"LEFT", 203},
      {"RIGHT", 205}, {"1", 2},       {"0", 11},     {"Q", 16},   {"A", 30},     {"L", 38},
      {"Z", 44},      {"M", 50},      {"C", 46},     {"F1", 59},  {"F10", 68},   {"F11", 87},
      {"F12", 88},    {"x", 45},      {"escape", 1}, {"FOO", -1}, {"", -1},      {"F13", -1},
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
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(Load(text, error)) << text;
    EXPECT_EQ(error, message);
    EXPECT_FALSE(InputScriptActive()) << text;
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
