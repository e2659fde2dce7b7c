// The opening conversation end to end: title, START, the script's scene 0 (a timed line, a decide
// line and the last line) and on to the stage intro; without a script the game goes straight on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <iconv.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// The script as the game's data comes: Shift-JIS with CR LF line ends.
std::string ToCp932WithCrLf(const std::string& utf8) {
  std::string withCr;
  for (char c : utf8) {
    if (c == '\n') withCr += '\r';
    withCr += c;
  }
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(withCr.size() * 2, '\0');
  char* in = withCr.data();
  size_t inLeft = withCr.size();
  char* to = out.data();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

const char* const kScript =
    "場面,予備,話す側,左,左セル,左反転,中,中セル,中反転,右,右セル,右反転,待ち,進み方,一行目,二行目,三行目\n"
    "// 見出しの二行目\n"
    "0,0,0,2,0,0,0,0,0,16,0,1,3,0,さくら：おはよう！,,\n"
    "0,0,1,2,0,0,0,0,0,16,0,1,0,1,かえで：おはよう、さくら。,今日も風船で飛ぶよ。,\n"
    "0,0,2,2,0,0,1,0,0,16,0,1,0,2,ネコセンパイ：行ってらっしゃい。,,\n";

std::vector<int> Scenes(const std::vector<nlohmann::json>& trace) {
  std::vector<int> scenes;
  for (const auto& frame : trace) {
    const int scene = frame["func_state"].get<int>();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  return scenes;
}

class StoryEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"save", "stage", "dat/csv"}) std::filesystem::create_directories(dir_ / sub);
  }
  std::vector<nlohmann::json> Run(const std::string& input, int frames) {
    WriteText(dir_ / "input.txt", input);
    EXPECT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--input", dir_ / "input.txt", "--frames",
                        std::to_string(frames), "--trace", dir_ / "trace.jsonl"}),
              0);
    return ReadJsonLines(dir_ / "trace.jsonl");
  }
  TempDir dir_;
};

// Frames: 1 boot, 2-3 title, 4 decide on START (to 2), 5 game start (to 80), 6-8 the timed line,
// 9-11 the decide line (decided in 11), 12-13 the last line (decided in 13), then the stage intro.
TEST_F(StoryEndToEnd, OpeningConversationPlaysBetweenTitleAndStageOne) {
  WriteText(dir_ / "dat/csv/kaiwa.csv", ToCp932WithCrLf(kScript));
  const std::vector<nlohmann::json> trace = Run("3\n1 C\n6\n1 C\n1\n1 C\n", 80);
  ASSERT_EQ(trace.size(), 80u);
  EXPECT_EQ(Scenes(trace), (std::vector<int>{1, 2, 80, 90, 98, 100}));
  std::vector<int> lines;
  for (int frame = 5; frame <= 13; ++frame) lines.push_back(trace[frame - 1]["conversationPos"][1].get<int>());
  // The line after each frame's stepping: the timed line stays three frames, the decide line until C.
  EXPECT_EQ(lines, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(trace[12]["func_state"], 90);
  EXPECT_EQ(trace[11]["func_state"], 80);
}

TEST_F(StoryEndToEnd, WithoutAScriptTheGameGoesStraightToTheIntro) {
  const std::vector<nlohmann::json> trace = Run("3\n1 C\n", 8);
  EXPECT_EQ(Scenes(trace), (std::vector<int>{1, 2, 80, 90}));
  EXPECT_EQ(trace[4]["func_state"], 80);
  EXPECT_EQ(trace[5]["func_state"], 90) << "the empty opening conversation ends in its first frame";
  const std::vector<unsigned char> log = ReadBytes(dir_ / "Log.txt");
  EXPECT_NE(std::string(log.begin(), log.end()).find("read error\n"), std::string::npos);
}

}  // namespace
