// Stage files passed between players may hold any number: such stages play without a crash, from the
// story and from an editor slot.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

struct Field {
  size_t offset;
  int32_t value;
};

// A stage record of zeros with the listed fields set, as the raw bytes of a file.
Bytes Record(std::initializer_list<Field> fields) {
  Bytes record(sizeof(StageRecord), 0);
  for (const Field& f : fields) std::memcpy(record.data() + f.offset, &f.value, sizeof f.value);
  return record;
}

// Column 2, row 3 of each layer: hosei at 0x18C, block at 0xF9C, chara at 0x1DAC; code, param, lift.
constexpr size_t kHosei = 0x18C, kBlock = 0xF9C, kChara = 0x1DAC;
constexpr size_t kCode = 0, kLift = 8;
constexpr int32_t kFarLift = 536870911;

struct HostileCase {
  const char* name;
  Bytes record;
};

// The first is the record that crashed the game: a marker that exists on NORMAL, the goal character
// and a lift that pushes it to y near -2^31.
const HostileCase kCases[] = {
    {"GoalCharacterLiftedFar", Record({{kHosei, -1}, {kChara + kCode, 7}, {kChara + kLift, kFarLift}})},
    {"RoroLiftedFar", Record({{kHosei, -1}, {kChara + kCode, 4}, {kChara + kLift, kFarLift}})},
    {"GoalCharacterLoweredFar", Record({{kHosei, -1}, {kChara + kCode, 7}, {kChara + kLift, INT32_MIN}})},
    {"BlockLiftedToTheLimit", Record({{kHosei, -1}, {kBlock + kCode, 1}, {kBlock + kLift, INT32_MAX}})},
};

class HostileStage : public testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override { LinkGameData(dir_.path()); }

  // Runs the script for its frames; true when some frame was a frame of play.
  bool Played(const std::vector<std::string>& startArgs, const std::string& script, int frames) {
    WriteText(dir_ / "input.txt", script);
    std::vector<std::string> args = {
        "--headless",           "--workdir", dir_.path(),         "--input", dir_ / "input.txt", "--frames",
        std::to_string(frames), "--trace",   dir_ / "trace.jsonl"};
    args.insert(args.end(), startArgs.begin(), startArgs.end());
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    bool played = false;
    for (const nlohmann::json& frame : ReadJsonLines(dir_ / "trace.jsonl")) played |= frame["func_state"] == kScenePlay;
    return played;
  }

  TempDir dir_;
};

TEST_P(HostileStage, StoryStagePlaysSixHundredFrames) {
  for (const auto& file : fs::directory_iterator(fs::path(BuiltGameDir()) / "stage")) {
    fs::copy_file(file.path(), fs::path(dir_.path()) / "stage" / file.path().filename());
  }
  WriteBytes(dir_ / "stage/stage3.dat", GetParam().record);  // stage 3 is record 3, one screen
  // The heroine rises now and then so she meets whatever the stage holds.
  EXPECT_TRUE(Played({"--stage", "3"}, "100\n60 C\n100\n60 C LEFT\n100\n60 C RIGHT\n", 600));
}

TEST_P(HostileStage, EditSlotPlaysFromTheEditor) {
  WriteBytes(dir_ / "stage/edit1.dat", GetParam().record);
  // Boot and editor entry, slot 1 holds a stage: decide, "遊ぶ", decide, then play.
  EXPECT_TRUE(Played({"--editor"}, "2\n1 C\n1\n1 RIGHT\n1\n1 C\n1\n300\n60 C\n", 600));
}

INSTANTIATE_TEST_SUITE_P(Records, HostileStage, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
