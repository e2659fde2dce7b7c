// Runs of the game on small stages written as files: story stage 2 and edit slot 1 hold one screen with a floor, the
// partner in the air, the goal block and an enemy; scripts rise, carry and land, give up, or test-play from the title.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/PlayFlowFixtures.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

constexpr int kStoryStage = 2;
constexpr int kFloorRow = 14;  // feet at 448
constexpr int kStartColumn = 2;
// Frame 1 boots, frame 2 starts the game, 60 frames of intro, one of set-up: play begins at frame 64.
constexpr int kUntilStoryPlay = 63;
// From the frame after the decide that starts a test play: the game start, 60 frames of intro, set-up.
constexpr int kUntilTestPlay = 61;
// Rising, then rising while moving right past the partner; then sinking onto the goal, with right held
// and without.
constexpr int kRiseFrames = 40;
constexpr int kSinkFrames = 90;

// One screen: the start on a floor, ねね up in the air, the goal block to the right, and an enemy at the
// far end of the floor.
inline void BuildStage(int stage) {
  StartFixtureStage(stage);
  PutFloor(kFloorRow);
  PutCharacter(kStartColumn, kFloorRow - 1, 0);
  PutCharacter(6, 9, kKindPartner);
  PutBlock(10, 11, kBlockGoal);
  PutCharacter(18, kFloorRow - 1, kKindMole);
}

// Rise, rise while moving right past the partner, then sink onto the goal block. With a pause frame the
// script ends there, with the pause key going down on that frame over what is held then.
inline InputScript& RiseCarryLand(InputScript& s, int pauseFrame = 0) {
  const struct {
    int frames;
    const char* keys;
  } parts[] = {{kRiseFrames, "C"}, {kRiseFrames, "C RIGHT"}, {kSinkFrames, "RIGHT"}, {kSinkFrames, ""}};
  for (const auto& part : parts) {
    if (pauseFrame == 0 || s.Frames() + part.frames < pauseFrame) {
      s.Hold(part.frames, part.keys);
      continue;
    }
    if (pauseFrame - 1 > s.Frames()) s.Hold(pauseFrame - 1 - s.Frames(), part.keys);
    const std::string keys = part.keys;
    return s.Hold(1, keys.empty() ? "2" : keys + " 2");
  }
  return s;
}

// From play: let go of every key, choose "あきらめる" and decide.
inline InputScript& GiveUp(InputScript& s) { return s.Wait(2).Press("RIGHT").Press("C"); }

// From the title: open the editor, choose the slot under the cursor and "遊ぶ".
inline InputScript& TestPlayFromTitle(InputScript& s) { return s.Press("3").Press("C").Press("RIGHT").Press("C"); }

class PlayFlowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "save");
    std::filesystem::create_directories(dir_ / "stage");
  }

  // Story stage 2 and editor slot 1 get the same stage; the story stage may have a goal character
  // straight above the start, which she touches as soon as she rises.
  void WriteStages(bool goalCharacterAboveStart) {
    BuildStage(kStoryStage);
    if (goalCharacterAboveStart) PutCharacter(kStartColumn, 11, kKindGoalCharacter);
    WriteStageFile(dir_ / "stage/stage2.dat", FixtureScreen());
    BuildStage(0);
    WriteStageFile(dir_ / "stage/edit1.dat", FixtureScreen());
  }

  // Runs the game on the script, started either on story stage 2 or in the editor.
  std::vector<nlohmann::json> Run(const InputScript& script, bool fromEditor) {
    WriteText(dir_ / "input.txt", script.Text());
    std::vector<std::string> args = {"--headless",
                                     "--workdir",
                                     dir_.path(),
                                     "--input",
                                     dir_ / "input.txt",
                                     "--trace",
                                     dir_ / "trace.jsonl",
                                     "--frames",
                                     std::to_string(script.Frames())};
    if (fromEditor) {
      args.push_back("--editor");
    } else {
      args.insert(args.end(), {"--stage", std::to_string(kStoryStage), "--difficulty", "1"});
    }
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    std::vector<nlohmann::json> trace = ReadJsonLines(dir_ / "trace.jsonl");
    EXPECT_EQ(trace.size(), static_cast<size_t>(script.Frames()));
    return trace;
  }

  // The frame on which she lands on the goal with the partner, found by playing the landing out.
  int LandingFrame() {
    InputScript s;
    RiseCarryLand(s.Wait(kUntilStoryPlay));
    const int clear = FirstFrameIn(Run(s, false), kSceneStageClear);
    return clear + 1;  // trace line i holds frame i + 1
  }

  TempDir dir_;
};

// She stands on her start cell, as every try of a stage without a checkpoint begins.
inline void ExpectOnStartCell(const nlohmann::json& frame) {
  EXPECT_EQ(frame["heroine"]["x"], CellLeft(kStartColumn) + 16);
  EXPECT_EQ(frame["heroine"]["y"], CellTop(kFloorRow));
}
