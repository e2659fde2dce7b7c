// The stage code: one stage record (and optionally its maker's clearing replay) as copy-safe text, and the
// link that carries it. "KF1.<stage>.<check>" or "KF1.<stage>.<replay>.<check>": the format and its version,
// base64url of the raw-deflated record, of the replay's text, and 8 hex digits of the SHA-256 of all before.
#pragma once

#include <string>

#include "state/GameState.h"

constexpr int kStageCodeVersion = 1;
// Far longer than any stage with its replay; a longer text is refused before anything is decoded.
constexpr size_t kMostCodeChars = 256 * 1024;
constexpr size_t kMostSharedReplayBytes = 512 * 1024;

// Why a text is not a stage code this game can use.
enum class CodeFault { kNone, kNotACode, kTooLong, kNewer, kIncomplete, kNotBase64, kCheck, kNotOneRecord, kReplay };

struct SharedStage {
  StageRecord record{};
  std::string replay;  // the maker's replay as a replay file holds it (cells and all), or ""
};

// replay: a replay file's text of a clear of this very record, or "" for a code without one.
std::string EncodeStageCode(const StageRecord& record, const std::string& replay);
// A code, a link holding "#stage=CODE", or either with spaces and line breaks (a code pasted from a mail).
// Everything is checked before `stage` is written; on a fault `stage` is as it was and `error` says why.
CodeFault DecodeStageCode(const std::string& text, SharedStage& stage, std::string& error);
// The link of a code on the page at pageAddress (anything after '#' in it is dropped).
std::string StageLink(const std::string& pageAddress, const std::string& code);
// The player's text for a fault, in the game's own words (its translation is in the catalogues).
const char* CodeFaultText(CodeFault fault);
