// Stage codes: every story stage and edit record round trips; damaged, foreign and oversized codes are refused
// with their message and leave the stage as it was.
#include "share/StageCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "platform/files/Sha256.h"
#include "share/Base64Url.h"
#include "share/Deflate.h"
#include "support/TestSupport.h"

namespace {

// Copies the record's raw memory, so comparing two results checks every byte, including values no
// editor would write.
std::vector<unsigned char> BytesOf(const StageRecord& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof record};
}

// Fewer bytes than a record leave its tail zero, and bytes beyond its size are ignored, so the
// copy never overruns the record.
StageRecord RecordOf(const std::vector<unsigned char>& bytes) {
  StageRecord record{};
  std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
  return record;
}

StageRecord StoryRecord(int n) {
  char path[512];
  std::snprintf(path, sizeof path, "%s/stage/stage%d.dat", BuiltGameDir().c_str(), n);
  return RecordOf(ReadBytes(path));
}

// Records the editor writes, and bytes no editor writes (play handles them as it handles such a file).
std::vector<StageRecord> EditRecords() {
  // Every cell of all three layers is set to the empty code explicitly, since a value-initialized
  // record is tested as a separate case.
  StageRecord fresh{};
  for (auto* layer : {&fresh.hosei, &fresh.block, &fresh.chara}) {
    for (auto& column : *layer) {
      for (StageCell& cell : column) cell = StageCell{kEmptyCode, 0, 0};
    }
  }
  // The empty stage with just a goal, a heroine's start and one block whose third field isn't
  // zero.
  StageRecord built = fresh;
  built.block[3][14] = StageCell{kBlockGoal, 0, 0};
  built.chara[1][13] = StageCell{kKindHeroine, 0, 0};
  built.block[7][9] = StageCell{1, 0, 5};
  // Every byte 0xFF, so each field of each cell holds the pattern with all its bits set.
  StageRecord hostile{};
  std::memset(&hostile, 0xFF, sizeof hostile);
  StageRecord noise{};
  auto* bytes = reinterpret_cast<unsigned char*>(&noise);
  // The product is taken before the shift and the cast keeps its low 8 bits: byte 0 is 0 and byte
  // 1 is 324027 mod 256 = 187. The noise is the same on each run, so a failure can be repeated.
  for (size_t i = 0; i < sizeof noise; ++i) bytes[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
  return {StageRecord{}, fresh, built, hostile, noise};
}

// A code around parts made by hand, with a correct check: what a hand-made hostile code looks like.
std::string CodeAround(const std::string& head, const std::vector<std::string>& parts) {
  // The check covers the head, the parts and the dots between them, but not the dot before the
  // check itself. It is the first 8 hex digits of the SHA-256, so a code built here gets past the
  // check and is refused for what its parts hold.
  std::string body = head;
  for (const std::string& part : parts) body += "." + part;
  return body + "." + Sha256Hex(body.data(), body.size()).substr(0, 8);
}

// Deflates first and encodes second; the decoder has to undo them in the opposite order.
std::string Packed(const std::vector<unsigned char>& bytes) { return Base64UrlEncode(RawDeflate(bytes)); }

std::string PackedText(const std::string& text) { return Packed(std::vector<unsigned char>(text.begin(), text.end())); }

void ExpectSameRecord(const StageRecord& want, const StageRecord& got) { EXPECT_EQ(BytesOf(want), BytesOf(got)); }

TEST(StageCode, EveryStoryStageAndEditRecordRoundTrips) {
  std::vector<StageRecord> records = EditRecords();
  // The edit records come first, so in a failure's trace records 0 to 4 are those and record 5 is
  // story stage 0.
  for (int n = 0; n < 40; ++n) records.push_back(StoryRecord(n));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const std::string code = EncodeStageCode(records[i], "");
    // Only letters, digits, '-', '_' and the separating dot may appear, which lets a code sit in a
    // link's fragment without escaping.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
    SharedStage got;
    std::string error;
    // Asserts rather than expects, because comparing the record means nothing once decoding has
    // failed.
    ASSERT_EQ(DecodeStageCode(code, got, error), CodeFault::kNone) << error;
    ExpectSameRecord(records[i], got.record);
    EXPECT_TRUE(got.replay.empty());
  }
}

// A code reaches the player as it is, inside a link, or broken over lines by a mail program.
TEST(StageCode, LinksAndWrappedCodesAreRead) {
  const StageRecord record = StoryRecord(3);
  const std::string code = EncodeStageCode(record, "");
  // The address already has a fragment with an old stage in it; the new code must replace that
  // rather than be added after it.
  const std::string link = StageLink("https://example.org/kaede/index.html#stage=OLD", code);
  EXPECT_EQ(link, "https://example.org/kaede/index.html#stage=" + code);
  std::string wrapped = "  ";
  // Cuts the code into lines of 70 characters ending in CR LF, after two leading spaces; substr
  // shortens the last piece by itself.
  for (size_t at = 0; at < code.size(); at += 70) wrapped += code.substr(at, 70) + "\r\n";
  // The third text puts another parameter after the code, so reading must stop at the '&'.
  for (const std::string& text : {link, wrapped, link + "&lang=en"}) {
    SharedStage got;
    std::string error;
    ASSERT_EQ(DecodeStageCode(text, got, error), CodeFault::kNone) << text << ": " << error;
    ExpectSameRecord(record, got.record);
  }
}

TEST(StageCode, BadCodesAreRefusedWithTheirMessageAndChangeNothing) {
  const StageRecord record = StoryRecord(2);
  const std::string good = EncodeStageCode(record, "");
  const std::string check = good.substr(good.rfind('.') + 1);
  const std::string stagePart = Packed(BytesOf(record));
  // One byte too many and one too few: the nearest misses on either side of a record's exact size.
  std::vector<unsigned char> longer = BytesOf(record);
  longer.push_back(0);
  std::vector<unsigned char> shorter = BytesOf(record);
  shorter.pop_back();
  std::string damagedCheck = good;
  // Swapping between two digits makes sure the character really changes, whatever the check ends
  // in.
  damagedCheck.back() = damagedCheck.back() == '0' ? '1' : '0';
  std::string changedBody = good;
  // Characters 0 to 3 are "KF1.", so index 10 falls inside the stage part; the check at the end is
  // left as it was and no longer fits.
  changedBody[10] = changedBody[10] == 'A' ? 'B' : 'A';
  // A whole deflate stream followed by more bytes.
  std::vector<unsigned char> trailing = RawDeflate(BytesOf(record));
  // Here the stream itself inflates to exactly one record, so only the leftover byte can cause the
  // refusal, unlike the longer record above.
  trailing.push_back(0x42);

  // The message is only a part of the expected error text, and one fault can have several: kCheck
  // says either that the check doesn't match or that it was cut short.
  struct Case {
    const char* name;
    std::string text;
    CodeFault fault;
    const char* message;
  };
  // The rows also fix which fault wins. The empty part and the overlong text carry a check
  // borrowed from another code, yet must be reported as incomplete and too long, not as a bad
  // check. Rows built with CodeAround have a correct check, so the fault named is the one in their
  // head or parts. Five parts means the head, three packed parts and the check, one more than a
  // code with a replay has.
  const Case cases[] = {
      {"damaged check", damagedCheck, CodeFault::kCheck, "its check does not match"},
      {"changed stage", changedBody, CodeFault::kCheck, "its check does not match"},
      {"truncated", good.substr(0, good.size() / 2), CodeFault::kIncomplete, "incomplete"},
      {"truncated in its check", good.substr(0, good.size() - 3), CodeFault::kCheck, "cut short"},
      {"truncated to its head", "KF1." + stagePart.substr(0, 20), CodeFault::kIncomplete, "incomplete"},
      {"empty part", "KF1.." + check, CodeFault::kIncomplete, "incomplete"},
      {"newer version", CodeAround("KF2", {stagePart}), CodeFault::kNewer, "newer version"},
      {"version 0", CodeAround("KF0", {stagePart}), CodeFault::kNotACode, "not a stage code"},
      {"no version", CodeAround("KF", {stagePart}), CodeFault::kNotACode, "not a stage code"},
      {"other prefix", CodeAround("XX1", {stagePart}), CodeFault::kNotACode, "not a stage code"},
      {"plain words", "hello there", CodeFault::kNotACode, "not a stage code"},
      {"empty", "", CodeFault::kNotACode, "not a stage code"},
      {"too long", "KF1." + std::string(kMostCodeChars, 'A') + "." + check, CodeFault::kTooLong, "too long"},
      {"not base64", CodeAround("KF1", {stagePart.substr(0, 10) + "*+/" + stagePart.substr(10)}), CodeFault::kNotBase64,
       "characters a code never has"},
      {"base64 with one char left over", CodeAround("KF1", {stagePart + "AAAAA"}), CodeFault::kNotBase64,
       "characters a code never has"},
      {"inflates past one record", CodeAround("KF1", {Packed(longer)}), CodeFault::kNotOneRecord, "exactly one stage"},
      {"inflates short of one record", CodeAround("KF1", {Packed(shorter)}), CodeFault::kNotOneRecord,
       "exactly one stage"},
      {"bytes after the stream", CodeAround("KF1", {Base64UrlEncode(trailing)}), CodeFault::kNotOneRecord,
       "exactly one stage"},
      {"not deflate", CodeAround("KF1", {"ABCDEFGHIJKL"}), CodeFault::kNotOneRecord, "exactly one stage"},
      {"replay that is not one", CodeAround("KF1", {stagePart, PackedText("hello\n")}), CodeFault::kReplay,
       "maker's replay"},
      {"replay part not deflate", CodeAround("KF1", {stagePart, "ABCDEFGH"}), CodeFault::kReplay, "maker's replay"},
      {"five parts", CodeAround("KF1", {stagePart, stagePart, stagePart}), CodeFault::kIncomplete, "incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedStage stage;
    // Fills the target with a recognizable pattern, and its replay with a text, so that even a
    // partial write by a refused decode shows up against the copy taken next.
    std::memset(&stage.record, 0x5A, sizeof stage.record);
    stage.replay = "as it was";
    const SharedStage before = stage;
    std::string error;
    EXPECT_EQ(DecodeStageCode(c.text, stage, error), c.fault);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Each fault listed above must also have a text of its own for the player, apart from the
    // detailed error.
    EXPECT_STRNE(CodeFaultText(c.fault), "");
    // Checked after every refusal, including those found late, such as a bad replay behind a good
    // stage part: the stage must not be stored before the replay is accepted.
    ExpectSameRecord(before.record, stage.record);
    EXPECT_EQ(stage.replay, before.replay);
  }
}

}  // namespace
