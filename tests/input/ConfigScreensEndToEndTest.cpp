// The key configuration end to end: from the title to player 1's keyboard, "down" rebound to X,
// then Return writes the file with the two fields swapped and Space leaves it as it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "state/GameState.h"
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

// A stored keyboard value acts through its low 8 bits; the screens name the key that acts, not nothing.
TEST_F(ConfigEndToEnd, StoredValuesAboveAByteAreNamedByTheKeyThatActs) {
  // Player 1's keyboard as the defaults, each value with higher bits set (302 acts as 46, "Ｃ").
  const KeyConfig stored = {203 + 256, 200 - 256, 205 + 0x10000, 208 + 0x7FFFFF00, 302,
                            45 + 512,  2 + 0x100, 3 + 0x300,     4 + 0x100};
  const KeyConfig pad = {1, 3, 2, 0, 4, 5, 11, 13, 6};
  const KeyConfig keys2 = {33, 20, 35, 34, 47, 48, 5, 6, 7};
  const KeyConfig records[] = {pad, stored, pad, keys2};
  std::vector<unsigned char> bytes(sizeof records);
  std::memcpy(bytes.data(), records, sizeof records);
  WriteBytes(dir_ / "save/keyconfig.dat", bytes);

  // Title, CONFIG, キーコンフィグ, 1P キーボード, all with the stored keys; then two frames on the assignment screen.
  const std::string script = "1\n2\n1 DOWN\n1\n1 DOWN\n1\n1 C\n1\n1 C\n1\n1 DOWN\n1\n1 C\n1\n2\n";
  WriteText(dir_ / "input.txt", script);
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--input", dir_ / "input.txt", "--frames", "17",
                      "--trace", dir_ / "trace.jsonl", "--draw-log", dir_ / "draw.jsonl"}),
            0);
  const std::vector<nlohmann::json> trace = ReadJsonLines(dir_ / "trace.jsonl");
  ASSERT_EQ(trace.size(), 17u);
  ASSERT_EQ(trace.back()["func_state"], 32);

  std::vector<std::string> titleTexts, assignTexts;
  for (const nlohmann::json& call : ReadJsonLines(dir_ / "draw.jsonl")) {
    if (call["op"] != "text") continue;
    if (call["frame"] == 2) titleTexts.push_back(call["text"]);
    if (call["frame"] == 17) assignTexts.push_back(call["text"]);
  }
  const std::vector<std::string> rows = {"下 ↓",        "左 ←",        "右 →",        "上 ↑",       "ボタン１ Ｃ",
                                         "ボタン２ Ｘ", "ボタン３ １", "ボタン４ ２", "ボタン５ ３"};
  ASSERT_GE(assignTexts.size(), rows.size());
  EXPECT_EQ(std::vector<std::string>(assignTexts.begin(), assignTexts.begin() + rows.size()), rows);
  // The title's hints name the keys that decide (Button1) and open the editor (Button5).
  EXPECT_NE(std::find(titleTexts.begin(), titleTexts.end(), "Ｃ：けってい"), titleTexts.end());
  EXPECT_NE(std::find(titleTexts.begin(), titleTexts.end(), "３：ステージエディット"), titleTexts.end());
}

}  // namespace
