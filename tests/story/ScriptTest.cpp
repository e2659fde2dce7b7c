// The conversation script reader, byte by byte: headings, field counting across lines, comments,
// number columns, CR LF, the end of the file and 0xFF, and the bounds of the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "story/Script.h"
#include "support/TestSupport.h"

namespace {

const std::string kHeadings = "scene,reserved,speaking,left,...\n// second heading line\n";

// One record of seventeen fields; texts and the line end as given.
std::string Record(int scene, const std::string& numbers, const std::string& texts, const std::string& end = "\n") {
  return std::to_string(scene) + "," + numbers + "," + texts + end;
}
// Columns 1-13: reserved, speakingSlot, left id/cell/mirror, middle ..., right ..., wait, advance.
const std::string kTimed = "0,0,2,0,0,0,0,0,16,0,1,60,0";
const std::string kDecide = "0,0,2,0,0,0,0,0,16,0,1,0,1";

class ScriptFile : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::filesystem::create_directories(dir_ / "dat/csv");
  }
  void Load(const std::string& bytes) {
    WriteText(dir_ / "dat/csv/kaiwa.csv", bytes);
    LoadConversationScript();
  }
  static const ConversationLine& At(int scene, int line) { return game.conversationScript[scene][line]; }
  static bool TableIsZero() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(game.conversationScript);
    for (size_t i = 0; i < sizeof game.conversationScript; ++i) {
      if (bytes[i] != 0) return false;
    }
    return true;
  }
  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
};

// The kit names the file and the reason first; the script reader's own line follows.
TEST_F(ScriptFile, MissingFileLogsReadErrorAndLeavesTheTableZero) {
  LoadConversationScript();
  EXPECT_TRUE(TableIsZero());
  const std::vector<unsigned char> log = ReadBytes(dir_ / "Log.txt");
  EXPECT_EQ(std::string(log.begin(), log.end()),
            "dat/csv/kaiwa.csv: cannot read: No such file or directory\nread error\n");
}

TEST_F(ScriptFile, HeadingsOnlyLeaveTheTableZero) {
  for (const std::string& bytes : {kHeadings, std::string("only one heading\n"), std::string("")}) {
    Load(bytes);
    EXPECT_TRUE(TableIsZero()) << bytes;
  }
  EXPECT_FALSE(FileExists(dir_ / "Log.txt"));
}

TEST_F(ScriptFile, FirstRecordFillsEveryField) {
  Load(kHeadings + "0,0,1,2,0,0,0,0,0,16,0,1,60,1,A,B,C\n");
  const ConversationLine& l = At(0, 0);
  EXPECT_EQ(l.reserved, 0);
  EXPECT_EQ(l.speakingSlot, 1);
  EXPECT_EQ(l.leftId, 2);
  EXPECT_EQ(l.middleId, 0);
  EXPECT_EQ(l.rightId, 16);
  EXPECT_EQ(l.rightCell, 0);
  EXPECT_EQ(l.rightMirror, 1);
  EXPECT_EQ(l.wait, 60);
  EXPECT_EQ(l.advance, 1);
  EXPECT_STREQ(l.text1, "A");
  EXPECT_STREQ(l.text2, "B");
  EXPECT_STREQ(l.text3, "C");
}

// With CR LF line ends the carriage return stays at the end of the last column only.
TEST_F(ScriptFile, CarriageReturnEndsUpInTheThirdText) {
  Load("h1\r\nh2\r\n0,0,1,2,0,0,0,0,0,16,0,1,60,1,A,B,C\r\n0,0,0,0,0,0,0,0,0,0,0,0,5,0,D,E,\r\n");
  EXPECT_STREQ(At(0, 0).text3, "C\r");
  EXPECT_STREQ(At(0, 0).text2, "B");
  EXPECT_EQ(At(0, 1).wait, 5);
  EXPECT_STREQ(At(0, 1).text3, "\r");
}

// atof columns truncate toward zero and read exponents; atoi columns stop at the first non-digit.
TEST_F(ScriptFile, DecimalAndIntegerColumns) {
  struct Case {
    int column;
    const char* field;
    int expected;
  } cases[] = {
      {3, "1.9", 1},
      {3, "-1.5", -1},
      {4, "2.99", 2},
      {12, "1e2", 100},
      {12, " 60", 60},
      {12, "60\r", 60},
      {1, "1.9", 1},
      {1, "1e2", 1},
      {2, "1.9", 1},
      {2, "1e2", 1},
      {13, "1e2", 1},
      {13, " -2x", -2},
      {12, "abc", 0},
      {12, "", 0},
      {2, "+3", 3},
      {12, "nan", 0},
      {12, "1e30", 2147483647},
      {13, "99999999999", 2147483647},
  };
  for (const Case& c : cases) {
    ResetGameState();
    std::string fields[17] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "a", "b", "c"};
    fields[c.column] = c.field;
    std::string line;
    for (int i = 0; i < 17; ++i) line += fields[i] + (i == 16 ? "\n" : ",");
    Load(kHeadings + line);
    const ConversationLine& l = At(0, 0);
    const int32_t byColumn[14] = {0,          l.reserved,   l.speakingSlot, l.leftId,  l.leftCell,  l.leftMirror,
                                  l.middleId, l.middleCell, l.middleMirror, l.rightId, l.rightCell, l.rightMirror,
                                  l.wait,     l.advance};
    EXPECT_EQ(byColumn[c.column], c.expected) << "column " << c.column << " '" << c.field << "'";
  }
}

// Fields are counted across lines: a record one field short takes its last column from the next line.
TEST_F(ScriptFile, SixteenFieldLineShiftsTheColumns) {
  Load(kHeadings + "0,0,0,0,0,0,0,0,0,0,0,0,7,1,A,B\n" + "0,0,0,0,0,0,0,0,0,0,0,0,9,1,C,D,E\n");
  EXPECT_STREQ(At(0, 0).text3, "0");  // the first field of the second line
  // The second record starts one column late: its scene column reads "0" (reserved), and so on.
  EXPECT_EQ(At(0, 1).wait, 1);     // from the advance field "1"
  EXPECT_EQ(At(0, 1).advance, 0);  // from "C"
  EXPECT_STREQ(At(0, 1).text1, "D");
  EXPECT_STREQ(At(0, 1).text2, "E");
}

TEST_F(ScriptFile, CommentLinesAreSkippedWithoutCountingFields) {
  Load(kHeadings + "// scene 0\n" + Record(0, kTimed, "A,B,C") + "/,,,,,\n" + Record(0, kDecide, "D,E,F"));
  EXPECT_EQ(At(0, 0).wait, 60);
  EXPECT_STREQ(At(0, 1).text1, "D");
  EXPECT_EQ(At(0, 1).advance, 1);
  EXPECT_STREQ(At(0, 2).text1, "");
}

// A slash drops the field read so far and the rest of the line; the next line's first field
// becomes that column.
TEST_F(ScriptFile, SlashInsideATextEndsTheLine) {
  Load(kHeadings + Record(0, kTimed, "A/B,never,seen") + "X,Y,Z\n");
  EXPECT_STREQ(At(0, 0).text1, "X");
  EXPECT_STREQ(At(0, 0).text2, "Y");
  EXPECT_STREQ(At(0, 0).text3, "Z");
  EXPECT_EQ(At(0, 0).wait, 60);  // the record's earlier fields keep their values
}

TEST_F(ScriptFile, EmptyFieldsReadAsZeroAndEmptyText) {
  Load(kHeadings + "0,0,1,,0,0,0,0,0,0,0,0,60,1,,B,\n");
  EXPECT_EQ(At(0, 0).leftId, 0);
  EXPECT_STREQ(At(0, 0).text1, "");
  EXPECT_STREQ(At(0, 0).text2, "B");
}

TEST_F(ScriptFile, LastRecordWithoutLineFeedLosesItsThirdText) {
  Load(kHeadings + Record(0, kTimed, "A,B,C", ""));
  EXPECT_STREQ(At(0, 0).text2, "B");
  EXPECT_STREQ(At(0, 0).text3, "");
}

// 0xFF reads as the end of the file: the field it stands in and the rest of the record are lost.
TEST_F(ScriptFile, ByteFFEndsTheReading) {
  Load(kHeadings + Record(0, kTimed, "A,B,C") + "0,0,0,0,0,0,0,0,0,0,0,0,30,1,D\xFF" + "E,F,G\n" +
       Record(0, kDecide, "H,I,J"));
  EXPECT_STREQ(At(0, 0).text3, "C");
  EXPECT_EQ(At(0, 1).wait, 30);
  EXPECT_STREQ(At(0, 1).text1, "");
  EXPECT_STREQ(At(0, 2).text1, "");
  EXPECT_EQ(At(0, 2).advance, 0);
}

// Shift-JIS texts are kept as their bytes: trail bytes such as 0x5C and 0x7C are ordinary.
TEST_F(ScriptFile, TextsKeepTheirCp932Bytes) {
  const std::string kaede = "\x82\xa9\x82\xa6\x82\xc5";  // かえで
  const std::string hyou = "\x95\x5c\x8e\xa6";           // 表示
  Load(kHeadings + Record(0, kTimed, kaede + "," + hyou + ",x"));
  EXPECT_EQ(std::string(At(0, 0).text1), kaede);
  EXPECT_EQ(std::string(At(0, 0).text2), hyou);
}

TEST_F(ScriptFile, LinesAreNumberedPerSceneInFileOrder) {
  Load(kHeadings + Record(0, kTimed, "a0,,") + Record(0, kTimed, "a1,,") + Record(3, kTimed, "b0,,") +
       Record(3, kTimed, "b1,,") + Record(0, kTimed, "again,,"));
  EXPECT_STREQ(At(0, 0).text1, "again");  // a scene that comes back starts again at line 0
  EXPECT_STREQ(At(0, 1).text1, "a1");
  EXPECT_STREQ(At(3, 0).text1, "b0");
  EXPECT_STREQ(At(3, 1).text1, "b1");
}

TEST_F(ScriptFile, FirstRecordOfAnotherSceneStartsAtLineZero) {
  Load(kHeadings + Record(5, kTimed, "first,,"));
  EXPECT_STREQ(At(5, 0).text1, "first");
}

// Scene numbers outside 0-99 and lines past the fiftieth are read over and stored nowhere.
TEST_F(ScriptFile, RecordsOutsideTheTableAreSkipped) {
  std::string bytes = kHeadings + Record(100, kTimed, "out,,") + Record(-1, kTimed, "out,,");
  for (int i = 0; i < 52; ++i) bytes += Record(98, kTimed, "l" + std::to_string(i) + ",,");
  bytes += Record(7, kTimed, "after,,");
  Load(bytes);
  EXPECT_STREQ(At(98, 49).text1, "l49");
  EXPECT_STREQ(At(99, 0).text1, "");
  EXPECT_STREQ(At(98, 0).text1, "l0");
  EXPECT_STREQ(At(7, 0).text1, "after");
  EXPECT_STREQ(At(0, 0).text1, "");
}

// Only the first 63 bytes of an overlong field are kept; the separator still ends it.
TEST_F(ScriptFile, OverlongFieldIsCutAt63Bytes) {
  const std::string longText(80, 'x');
  Load(kHeadings + Record(0, kTimed, longText + ",B,C"));
  EXPECT_EQ(std::string(At(0, 0).text1), std::string(63, 'x'));
  EXPECT_STREQ(At(0, 0).text2, "B");
}

}  // namespace
