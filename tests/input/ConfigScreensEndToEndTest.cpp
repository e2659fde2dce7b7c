// The key configuration end to end: from the title to player 1's keyboard, "down" rebound to X,
// then Return writes the file with the two fields swapped and Space leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// Boot, title: down twice to CONFIG and decide (C); menu: decide; device: down to "1P キーボード"
// and decide; assignment: X for row 0 (down), then the closing key.
std::string Script(const char* closingKey) {
  return std::string("1\n2\n1 DOWN\n1\n1 DOWN\n1\n1 C\n1\n1 C\n1\n1 DOWN\n1\n1 C\n1\n1 X\n1\n1 ") + closingKey +
         "\n3\n";
}

int Field(const std::vector<unsigned char>& bytes, int record, int field) {
  const size_t at = 36 * record + 4 * field;
  return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | bytes.at(at + 3) << 24;
}

class ConfigEndToEnd : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_ / "save"); }
  std::vector<nlohmann::json> Run(const char* closingKey) {
    WriteText(dir_ / "input.txt", Script(closingKey));
    EXPECT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--input", dir_ / "input.txt", "--frames", "26",
                        "--trace", dir_ / "trace.jsonl"}),
              0);
    return ReadJsonLines(dir_ / "trace.jsonl");
  }
  TempDir dir_;
};

TEST_F(ConfigEndToEnd, ReturnSavesDownAsXAndButton2AsTheDownArrow) {
  const std::vector<nlohmann::json> trace = Run("RETURN");
  ASSERT_EQ(trace.size(), 26u);
  std::vector<int> scenes;
  for (const auto& frame : trace) {
    const int scene = frame["func_state"].get<int>();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  EXPECT_EQ(scenes, (std::vector<int>{1, 30, 31, 32, 31}));
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "save/keyconfig.dat");
  ASSERT_EQ(bytes.size(), 144u);
  EXPECT_EQ(Field(bytes, 1, 3), 45);   // down: X
  EXPECT_EQ(Field(bytes, 1, 5), 208);  // button2: the down arrow
  EXPECT_EQ(Field(bytes, 1, 4), 46);   // button1 still C
  EXPECT_EQ(trace.back()["keyConfigs"][1], nlohmann::json::array({203, 200, 205, 45, 46, 208, 2, 3, 4}));
}

TEST_F(ConfigEndToEnd, SpaceLeavesTheFileAsItWas) {
  const std::vector<nlohmann::json> trace = Run("SPACE");
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "save/keyconfig.dat");
  ASSERT_EQ(bytes.size(), 144u);
  EXPECT_EQ(Field(bytes, 1, 3), 208);
  EXPECT_EQ(Field(bytes, 1, 5), 45);
  EXPECT_EQ(trace.back()["func_state"], 31);
  EXPECT_EQ(trace.back()["keyConfigs"][1], nlohmann::json::array({203, 200, 205, 208, 46, 45, 2, 3, 4}));
}

}  // namespace
