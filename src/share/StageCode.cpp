// Writing and reading stage codes. A code comes from anyone, so every part is checked before anything of it
// is used: the prefix and version, the alphabet, the check, each part's inflated size, and the replay.
#include "share/StageCode.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "platform/files/Sha256.h"
#include "replay/ReplayFile.h"
#include "share/Base64Url.h"
#include "share/Deflate.h"

namespace {

constexpr const char* kPrefix = "KF";
constexpr const char* kLinkKey = "#stage=";
constexpr size_t kCheckDigits = 8;

std::string CheckOf(const std::string& text) { return Sha256Hex(text.data(), text.size()).substr(0, kCheckDigits); }

std::vector<unsigned char> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A replay's cells are the record the code holds already: they are left out of the code and put back.
std::string WithoutCellLines(const std::string& replay) {
  std::istringstream in(replay);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# cells: ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

std::string PackPart(const std::vector<unsigned char>& bytes) { return Base64UrlEncode(RawDeflate(bytes)); }

// The code inside a link or a pasted text: after "#stage=" when there is one, without any white space.
std::string CodeText(const std::string& text) {
  std::string code = text;
  const size_t key = code.find(kLinkKey);
  if (key != std::string::npos) code = code.substr(key + std::strlen(kLinkKey));
  const size_t more = code.find('&');
  if (more != std::string::npos) code.resize(more);
  std::string bare;
  for (char c : code) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') bare += c;
  }
  return bare;
}

std::vector<std::string> Parts(const std::string& code) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t dot; (dot = code.find('.', from)) != std::string::npos; from = dot + 1) {
    parts.push_back(code.substr(from, dot - from));
  }
  parts.push_back(code.substr(from));
  return parts;
}

struct Fault {
  CodeFault fault;
  const char* detail;  // the runner's English message
  const char* text;    // the player's message on the slot screen
};

constexpr Fault kFaults[] = {
    {CodeFault::kNone, "", ""},
    {CodeFault::kNotACode, "this is not a stage code (a code starts with KF and its version)",
     "ステージのコードではありません"},
    {CodeFault::kTooLong, "the code is far too long to be a stage", "コードが長すぎます"},
    {CodeFault::kNewer, "the code was made by a newer version of the game", "新しいバージョンのコードです"},
    {CodeFault::kIncomplete, "the code is incomplete (a part is missing)", "コードが途中で切れています"},
    {CodeFault::kNotBase64, "the code holds characters a code never has", "コードに使えない文字があります"},
    {CodeFault::kCheck, "the code is cut short or changed (its check does not match)", "コードが壊れています"},
    {CodeFault::kNotOneRecord, "the code does not hold exactly one stage", "コードの中身がステージ1つ分ではありません"},
    {CodeFault::kReplay, "the maker's replay in the code cannot be read", "コードの中のリプレイが読めません"},
};

CodeFault Refuse(CodeFault fault, std::string& error) {
  error = kFaults[static_cast<int>(fault)].detail;
  return fault;
}

// The replay part: a clear of the editor's own stage played on exactly this record.
bool ReadMakersReplay(const std::vector<unsigned char>& text, const StageRecord& record, std::string& replay,
                      std::string& why) {
  std::string full(text.begin(), text.end());
  ReplayHeader header;
  header.cells.assign(reinterpret_cast<const unsigned char*>(&record),
                      reinterpret_cast<const unsigned char*>(&record) + sizeof record);
  full += FormatCellLines(header.cells);
  std::vector<PlayCheck> checks;
  if (ReadReplay(full, header, checks, why) != ReplayRead::kOk) return false;
  if (header.start != ReplayStart::Try || header.stage != 0 || header.outcome != "clear") {
    why = "it is not a clear of the stage";
    return false;
  }
  if (header.stageHash != Sha256Hex(&record, sizeof record)) {
    why = "it was played on another stage";
    return false;
  }
  replay = std::move(full);
  return true;
}

}  // namespace

std::string EncodeStageCode(const StageRecord& record, const std::string& replay) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  std::string code = kPrefix + std::to_string(kStageCodeVersion) + "." +
                     PackPart(std::vector<unsigned char>(bytes, bytes + sizeof record));
  if (!replay.empty()) code += "." + PackPart(BytesOf(WithoutCellLines(replay)));
  return code + "." + CheckOf(code);
}

CodeFault DecodeStageCode(const std::string& text, SharedStage& stage, std::string& error) {
  if (text.size() > kMostCodeChars + 4096) return Refuse(CodeFault::kTooLong, error);
  const std::string code = CodeText(text);
  if (code.size() > kMostCodeChars) return Refuse(CodeFault::kTooLong, error);
  const std::vector<std::string> parts = Parts(code);
  const std::string& head = parts[0];
  if (head.size() < 3 || head.rfind(kPrefix, 0) != 0 || head.size() > 8 ||
      head.find_first_not_of("0123456789", 2) != std::string::npos || head[2] == '0') {
    return Refuse(CodeFault::kNotACode, error);
  }
  if (std::stoi(head.substr(2)) > kStageCodeVersion) return Refuse(CodeFault::kNewer, error);
  if (parts.size() != 3 && parts.size() != 4) return Refuse(CodeFault::kIncomplete, error);
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].empty()) return Refuse(CodeFault::kIncomplete, error);
  }
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    if (!IsBase64UrlText(parts[i])) return Refuse(CodeFault::kNotBase64, error);
  }
  const std::string& check = parts.back();
  const std::string body = code.substr(0, code.size() - check.size() - 1);
  if (check != CheckOf(body)) return Refuse(CodeFault::kCheck, error);

  std::vector<unsigned char> packed, bytes;
  if (!Base64UrlDecode(parts[1], packed)) return Refuse(CodeFault::kNotBase64, error);
  if (RawInflate(packed, sizeof(StageRecord), bytes) != InflateResult::kOk || bytes.size() != sizeof(StageRecord)) {
    return Refuse(CodeFault::kNotOneRecord, error);
  }
  // Any record is a stage play can take: codes and lifts out of range are handled where they are used, as
  // they are for a stage file.
  SharedStage read;
  std::memcpy(&read.record, bytes.data(), sizeof read.record);
  if (parts.size() == 4) {
    std::string why;
    if (!Base64UrlDecode(parts[2], packed)) return Refuse(CodeFault::kNotBase64, error);
    if (RawInflate(packed, kMostSharedReplayBytes, bytes) != InflateResult::kOk ||
        !ReadMakersReplay(bytes, read.record, read.replay, why)) {
      Refuse(CodeFault::kReplay, error);
      if (!why.empty()) error += " (" + why + ")";
      return CodeFault::kReplay;
    }
  }
  stage = std::move(read);
  error.clear();
  return CodeFault::kNone;
}

std::string StageLink(const std::string& pageAddress, const std::string& code) {
  return pageAddress.substr(0, pageAddress.find('#')) + kLinkKey + code;
}

const char* CodeFaultText(CodeFault fault) { return kFaults[static_cast<int>(fault)].text; }
