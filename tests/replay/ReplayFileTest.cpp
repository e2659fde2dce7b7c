// The replay file: written and read back, every damaged or hand-made file refused with a message, the hash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/Sha256.h"
#include "play/PlayTime.h"
#include "replay/ReplayFile.h"

namespace {

// A valid header for a cleared try, shared by the tests below. Its values are tied to the damage
// table, which searches the written text for "# stage: 3", "# difficulty: 2", "# time: 100"
// (playFrames) and "x=300.33333333333331", so a change here must be carried over there. It sets
// nothing that needs a later format, so on its own it is written as format 1.
ReplayHeader TryHeader() {
  ReplayHeader h;
  h.game = "kaede 0.1.0";
  h.start = ReplayStart::Try;
  h.stage = 3;
  h.difficulty = 2;
  h.lives = 7;
  h.checkpoint = true;
  h.stageHash = std::string(64, 'a');
  h.progress[1] = 3;
  h.playFrames = 100;
  h.outcome = "clear";
  h.outcomeFrame = 130;
  // Where the last try left her: a third of a pixel off the cells, facing left, mid-hop.
  h.heroine = CarriedHeroine{true, 300.33333333333331, 416.5, 1, 7, 2, 3, false, true, false};
  return h;
}

// Makes three stretches of input: frames 1-60 empty, 61-90 with pad bits 0x14 (written "P1:2
// P1:4"), and the rest with 0x04 ("P1:2"). The last frame also holds space, so it becomes a line
// of its own. The count must be at least 1, because the last element is written without a check.
std::vector<FrameInput> Frames(int count) {
  std::vector<FrameInput> frames(count);
  for (int i = 60; i < count; ++i) frames[i].pads[0] = i < 90 ? 0x14 : 0x04;
  frames[count - 1].space = true;
  return frames;
}

// The text that the round trip and every damage case start from. The checks stand at 60, where the
// input changes anyway, at 120, inside a run of equal frames, and at 130, the last frame.
std::string Written() {
  const std::vector<PlayCheck> checks = {{60, 1, 2, 3, 0, 0, 7}, {120, 4, 5, 6, 320, 0, 7}, {130, 7, 8, 9, 330, 0, 6}};
  return FormatReplay(TryHeader(), Frames(130), checks);
}

TEST(ReplayFile, WritesRunsAndChecksAndReadsThemBack) {
  const std::string text = Written();
  // Runs of equal frames are one line, cut where a check line stands.
  EXPECT_NE(text.find("\n60\n# check 60 scene=00000001 heroine=00000002 actors=00000003 scroll=0,0 lives=7\n"),
            std::string::npos)
      << text;
  // Frames 91-129 hold the same input, but the check at 120 cuts them into 30 and 9. The final
  // frame adds SPACE and so gets its own line with a count of 1.
  EXPECT_NE(text.find("\n30 P1:2 P1:4\n30 P1:2\n# check 120 "), std::string::npos) << text;
  EXPECT_NE(text.find("\n9 P1:2\n1 P1:2 SPACE\n# check 130 "), std::string::npos) << text;
  ReplayHeader read;
  std::vector<PlayCheck> checks;
  std::string error;
  ASSERT_EQ(ReadReplay(text, read, checks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.stage, 3);
  EXPECT_EQ(read.difficulty, 2);
  EXPECT_EQ(read.lives, 7);
  EXPECT_TRUE(read.checkpoint);
  EXPECT_EQ(read.progress[1], 3);
  // TryHeader leaves the frame count unset; the 130 comes from the number of frames handed to
  // FormatReplay.
  EXPECT_EQ(read.frames, 130);
  EXPECT_EQ(read.playFrames, 100);
  EXPECT_EQ(read.outcome, "clear");
  EXPECT_EQ(read.outcomeFrame, 130);
  // The position has a fraction with no exact binary form, so a writer that printed too few digits
  // would fail here.
  EXPECT_EQ(read.heroine, TryHeader().heroine) << "to the last bit of her position";
  ASSERT_EQ(checks.size(), 3u);
  // The middle check has a non-zero scroll and a different value in nearly every field, so swapped
  // fields would show.
  EXPECT_EQ(checks[1], (PlayCheck{120, 4, 5, 6, 320, 0, 7}));
}

TEST(ReplayFile, KeepsTheEditorsOwnStageCells) {
  ReplayHeader h = TryHeader();
  h.stage = 0;
  // Stage 0 is the editor's stage, the one kind that may carry cells. A value near the start and
  // one in the very last cell make a shifted or shortened list show up in the comparison.
  h.cells.assign(10804, 0);
  h.cells[5] = 0xAB;
  h.cells.back() = 0x01;
  const std::string text = FormatReplay(h, Frames(130), {});
  EXPECT_NE(text.find("# stage: edit\n"), std::string::npos);
  ReplayHeader read;
  std::vector<PlayCheck> checks;
  std::string error;
  ASSERT_EQ(ReadReplay(text, read, checks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.cells, h.cells);
}

// A focus loss needs format 2; a replay without one is still written as format 1, which every game that reads
// replays reads.
TEST(ReplayFile, AFocusLossIsWrittenInTheFormatThatKnowsIt) {
  const std::vector<PlayCheck> checks = {{130, 7, 8, 9, 330, 0, 6}};
  std::vector<FrameInput> frames = Frames(130);
  // rfind with position 0 can match only at the start of the text, so a result of 0 means the text
  // begins with this line.
  EXPECT_EQ(FormatReplay(TryHeader(), frames, checks).rfind("# kaede replay 1\n", 0), 0u);
  // One loss falls in the empty stretch and one in the "P1:2" stretch. Each lasts a single frame
  // and must split its run: frames 91-129 become 9, 1 and 29, with the lost frame in the middle.
  frames[0].focusLost = true;
  frames[99].focusLost = true;
  const std::string text = FormatReplay(TryHeader(), frames, checks);
  EXPECT_EQ(text.rfind("# kaede replay 2\n", 0), 0u);
  EXPECT_NE(text.find("\n1 FOCUSLOST\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1 P1:2 FOCUSLOST\n"), std::string::npos) << text;
  ReplayHeader read;
  std::vector<PlayCheck> readChecks;
  std::string error;
  EXPECT_EQ(ReadReplay(text, read, readChecks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.version, 2);
}

// The pause choice a try brings from the try before (a give-up leaves "あきらめる" chosen) and the character slots'
// leftovers need format 3.
TEST(ReplayFile, WhatATryBringsFromTheOneBeforeIsWrittenInTheFormatThatKnowsIt) {
  ReplayHeader h = TryHeader();
  h.pauseChoice = 1;
  // Slots are listed by rising number; the SlotsOutOfOrder case below shows that a repeated number
  // is refused. The two entries have opposite flags, so a flag written under the wrong name would
  // be noticed.
  h.slots = {{0, 1, 0, true, false, false}, {17, 0, 3, false, true, true}};
  const std::string text = FormatReplay(h, Frames(130), {});
  EXPECT_EQ(text.rfind("# kaede replay 3\n", 0), 0u);
  EXPECT_NE(text.find("\n# pause-choice: 1\n# slot: 0 dir=1 land=0 ground=1 float=0 carrying=0\n"
                      "# slot: 17 dir=0 land=3 ground=0 float=1 carrying=1\n"),
            std::string::npos)
      << text;
  ReplayHeader read;
  std::vector<PlayCheck> checks;
  std::string error;
  ASSERT_EQ(ReadReplay(text, read, checks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.pauseChoice, 1);
  EXPECT_EQ(read.slots, h.slots);
}

// The assist needs format 3, and only a replay played with it is written in it.
TEST(ReplayFile, TheAssistIsWrittenInTheFormatThatKnowsIt) {
  ReplayHeader h = TryHeader();
  h.speed = 60;
  h.noMisses = true;
  const std::string text = FormatReplay(h, Frames(130), {{130, 7, 8, 9, 330, 0, 6}});
  EXPECT_EQ(text.rfind("# kaede replay 3\n", 0), 0u);
  EXPECT_NE(text.find("\n# assist: speed=60 no-misses=1\n"), std::string::npos) << text;
  ReplayHeader read;
  std::vector<PlayCheck> checks;
  std::string error;
  ASSERT_EQ(ReadReplay(text, read, checks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.version, 3);
  EXPECT_EQ(read.speed, 60);
  EXPECT_TRUE(read.noMisses);
  // Either half of the assist alone needs it too; a header without the line is played at full speed with misses.
  h.noMisses = false;
  // Only the speed of 60 is left here, and it is enough to require format 3.
  EXPECT_EQ(FormatReplay(h, Frames(130), {}).rfind("# kaede replay 3\n", 0), 0u);
  h.speed = 100;
  // The same header object is read into again while it still holds speed 60 and no misses from the
  // first read. The file has no assist line, so the reader must put back the defaults of 100 and
  // false instead of leaving the old values.
  ASSERT_EQ(ReadReplay(FormatReplay(h, Frames(130), {}), read, checks, error), ReplayRead::kOk) << error;
  EXPECT_EQ(read.version, 1);
  EXPECT_EQ(read.speed, 100);
  EXPECT_FALSE(read.noMisses);
}

// Each case breaks one thing in the line "# assist: speed=50 no-misses=0": the format above it,
// the speed (between steps, too low, too high), the flag's value, a missing field, trailing text,
// or the order of the fields. All must give the same message naming the key, even when only the
// format number is wrong.
TEST(ReplayFile, ABadOrMisplacedAssistLineIsRefused) {
  ReplayHeader h = TryHeader();
  h.speed = 50;
  const std::string text = FormatReplay(h, Frames(130), {});
  const std::pair<std::string, std::string> damages[] = {
      {"# kaede replay 3", "# kaede replay 2"},  // an older format knows no assist
      {"speed=50", "speed=55"},
      {"speed=50", "speed=40"},
      {"speed=50", "speed=110"},
      {"no-misses=0", "no-misses=2"},
      {" no-misses=0", ""},
      {"no-misses=0", "no-misses=0 more"},
      {"speed=50 no-misses=0", "no-misses=0 speed=50"},
  };
  for (const auto& [from, to] : damages) {
    std::string damaged = text;
    // If the text to damage is not found, replace throws on the npos position, so a case that no
    // longer matches the written form fails instead of passing unnoticed.
    damaged.replace(damaged.find(from), from.size(), to);
    ReplayHeader read;
    std::vector<PlayCheck> checks;
    std::string error;
    EXPECT_EQ(ReadReplay(damaged, read, checks, error), ReplayRead::kDamaged) << to;
    EXPECT_NE(error.find("bad value of 'assist'"), std::string::npos) << to << ": " << error;
  }
}

// One row of the table below: a single edit to the valid text and the refusal it must cause.
struct Damage {
  const char* name;
  std::string from, to;  // the first occurrence of from becomes to
  ReplayRead result;
  // Only a part of the expected message, so the wording around it may change freely.
  const char* message;
};

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

// Applies the row's edit to a fresh copy of the valid text, then compares both the kind of refusal
// and the message. The kind matters because a file from a newer format is told apart from a
// damaged one.
TEST_P(DamagedReplay, IsRefusedWithAMessage) {
  const Damage& d = GetParam();
  std::string text = Written();
  const size_t at = text.find(d.from);
  // Without this, a row whose text no longer occurs in the written form would not test its damage.
  ASSERT_NE(at, std::string::npos) << d.from;
  text.replace(at, d.from.size(), d.to);
  ReplayHeader read;
  std::vector<PlayCheck> checks;
  std::string error;
  EXPECT_EQ(ReadReplay(text, read, checks, error), d.result);
  EXPECT_NE(error.find(d.message), std::string::npos) << error;
}

// Since only the first occurrence is edited, each search text must hit the intended place. "\n30
// P1:2\n" skips the "30 P1:2 P1:4" line and removes frames 91-120, so the check for 120 is met
// after frame 90. Rows about bad pause choices or slots also raise the format to 3; otherwise they
// would be refused for the format and never reach the value. Format 4 is the first one reported as
// newer, so this row must move when a format is added.
const Damage kDamages[] = {
    {"NotAReplay", "# kaede replay 1", "1 C", ReplayRead::kDamaged, "not a replay"},
    {"NewerFormat", "# kaede replay 1", "# kaede replay 4", ReplayRead::kNewer, "newer version"},
    {"FocusLossInFormat1", "\n60\n", "\n60 FOCUSLOST\n", ReplayRead::kDamaged, "FOCUSLOST in a replay of format 1"},
    {"PauseChoiceInFormat1", "# stage-sha256:", "# pause-choice: 1\n# stage-sha256:", ReplayRead::kDamaged,
     "pause choice or character slots in a replay of format 1"},
    {"SlotInFormat1", "# stage-sha256:", "# slot: 3 dir=1 land=0 ground=0 float=0 carrying=0\n# stage-sha256:",
     ReplayRead::kDamaged, "in a replay of format 1"},
    {"PauseChoiceOutOfRange", "# kaede replay 1\n", "# kaede replay 3\n# pause-choice: 2\n", ReplayRead::kDamaged,
     "bad value of 'pause-choice'"},
    {"SlotBeyondTheLast", "# kaede replay 1\n",
     "# kaede replay 3\n# slot: 200 dir=1 land=0 ground=0 float=0 carrying=0\n", ReplayRead::kDamaged,
     "bad value of 'slot'"},
    {"SlotsOutOfOrder", "# kaede replay 1\n",
     "# kaede replay 3\n# slot: 5 dir=1 land=0 ground=0 float=0 carrying=0\n"
     "# slot: 5 dir=0 land=0 ground=1 float=0 carrying=0\n",
     ReplayRead::kDamaged, "bad value of 'slot'"},
    {"SlotFieldMissing", "# kaede replay 1\n", "# kaede replay 3\n# slot: 5 dir=1 land=0 ground=0 float=0\n",
     ReplayRead::kDamaged, "bad value of 'slot'"},
    {"StageOutOfRange", "# stage: 3", "# stage: 16", ReplayRead::kDamaged, "bad value of 'stage'"},
    {"DifficultyOutOfRange", "# difficulty: 2", "# difficulty: 3", ReplayRead::kDamaged, "'difficulty'"},
    {"ShortHash", "# stage-sha256: aaaa", "# stage-sha256: aaa", ReplayRead::kDamaged, "'stage-sha256'"},
    {"UnknownOutcome", "# outcome: clear", "# outcome: won", ReplayRead::kDamaged, "'outcome'"},
    {"UnknownKey", "# time: 100", "# speed: 100", ReplayRead::kDamaged, "'speed'"},
    {"KeyTwice", "# time: 100", "# time: 100\n# time: 90", ReplayRead::kDamaged, "given twice"},
    {"NoStageHash", "# stage-sha256: ", "# stage-sha: ", ReplayRead::kDamaged, "'stage-sha'"},
    {"FramesDisagree", "# frames: 130", "# frames: 131", ReplayRead::kDamaged, "input lines hold 130"},
    {"BadCount", "\n60\n", "\n6x\n", ReplayRead::kDamaged, "bad count '6x'"},
    {"LineLost", "\n30 P1:2\n", "\n", ReplayRead::kDamaged, "stands after frame 90"},
    {"CheckMisplaced", "# check 60 ", "# check 61 ", ReplayRead::kDamaged, "stands after frame 60"},
    {"CheckMangled", "heroine=00000002", "heroine=0000002", ReplayRead::kDamaged, "bad check line"},
    {"CellsOfAStoryStage", "# frames:", "# cells: 00\n# frames:", ReplayRead::kDamaged, "cells belong only"},
    {"HeroineFieldMissing", " carrying=0", "", ReplayRead::kDamaged, "bad value of 'heroine'"},
    {"HeroineFarAway", "x=300.33333333333331", "x=1e300", ReplayRead::kDamaged, "bad value of 'heroine'"},
    {"HeroineNotANumber", "y=416.5", "y=nan", ReplayRead::kDamaged, "bad value of 'heroine'"},
    {"HeroineInABootRun", "# start: try", "# start: boot", ReplayRead::kDamaged, "only a try brings"},
};

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedReplay, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Equal checks give an empty string; otherwise the differing parts are listed in a fixed order,
// joined by commas. Replay verification reports carry the same wording, such as "the heroine" or
// "the lives".
TEST(ReplayFile, NamesWhatDiffersBetweenChecks) {
  const PlayCheck want{60, 1, 2, 3, 0, 0, 7};
  PlayCheck got = want;
  EXPECT_EQ(CheckDifference(want, got), "");
  got.heroine = 9;
  got.scrollX = 5;
  EXPECT_EQ(CheckDifference(want, got), "the heroine, the scroll");
}

TEST(ReplayFile, TimesAreMinutesSecondsAndHundredths) {
  // Sixty frames make a second, and hundredths are cut off, not rounded: 340 frames are 5 seconds
  // and 40 frames, 40/60 is 0.666, shown as .66. Minutes are not padded and may pass 9, as 36059
  // frames show.
  const std::pair<int, const char*> cases[] = {{0, "0:00.00"},   {1, "0:00.01"},    {59, "0:00.98"},    {60, "0:01.00"},
                                               {340, "0:05.66"}, {3600, "1:00.00"}, {36059, "10:00.98"}};
  for (const auto& [frames, text] : cases) EXPECT_EQ(FormatTime(frames), text) << frames;
}

TEST(Sha256, MatchesTheStandardsVectors) {
  // The lengths cover different padding paths. The empty and 3-byte inputs fit in one 64-byte
  // block; 56 bytes leave no room for the end mark and the 8-byte length, so padding spills into a
  // second block; 1000 bytes fill 15 blocks and leave 40 over.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(Sha256Hex(text.data(), text.size()), hex) << text.size();
}

}  // namespace
