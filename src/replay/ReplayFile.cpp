// Writing and reading replay files. Every header value is checked against its range before use: replays
// travel between players, so a damaged or hand-made file must be refused, never trusted.
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "state/GameState.h"
#include "state/Settings.h"

namespace {

// ReadReplay parses everything after the trailing space as the version, so "# kaede replay 3"
// gives 3, and any further character on the line makes it a bad version.
constexpr const char* kMagic = "# kaede replay ";
// 64 bytes make 128 hex digits. The reader uses the same constant as its limit per line, so
// lowering it would refuse files already written with longer lines.
constexpr int kCellBytesPerLine = 64;
// FormatReplay writes the outcome word without looking it up here, but the reader refuses any word
// outside this set. A new outcome must be added here or its replays will not read back.
const std::set<std::string> kOutcomes = {"clear", "miss", "game-over", "give-up", "quit", "none"};

// The script reader takes input names in any case.
bool IsFocusLost(const std::string& word) {
  const std::string name = "FOCUSLOST";
  return word.size() == name.size() && std::equal(word.begin(), word.end(), name.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// Each word brings its own leading space, so the result goes straight after the run's count; a
// frame without input gives "" and its line is the bare count. Players count from 1 and bits from
// 0: pads[1] = 5 gives " P2:0 P2:2".
std::string InputWords(const FrameInput& in) {
  std::string words;
  for (int p = 0; p < 2; ++p) {
    for (int bit = 0; bit < 16; ++bit) {
      if (in.pads[p] & (1 << bit)) words += " P" + std::to_string(p + 1) + ":" + std::to_string(bit);
    }
  }
  if (in.space) words += " SPACE";
  if (in.escape) words += " ESCAPE";
  if (in.focusLost) words += " FOCUSLOST";
  return words;
}

// High half of the byte first, so 0xAF becomes "af". The digits must stay lower case, because
// IsLowerHex refuses capitals when the file is read back.
std::string Hex(const unsigned char* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}

// The number must fill the whole text: "12x" stops early and fails, as do a leading space, a plus
// sign, an empty text and a number too big for long long. A number outside low to high also
// returns false, but value has been overwritten by then.
bool WholeNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty() && value >= low && value <= high;
}

// The text is parsed as long long and narrowed only after the range check, so a huge number cannot
// wrap into the range. On failure value keeps what it held.
bool Int(const std::string& text, int low, int high, int& value) {
  long long wide = 0;
  if (!WholeNumber(text, low, high, wide)) return false;
  value = static_cast<int>(wide);
  return true;
}

// A position as "%.17g" wrote it (the game never changes the numeric locale): finite, within the far reach of any
// stage. strtod, since the browser build's library has no floating-point from_chars.
bool Position(const std::string& text, double& value) {
  // On an empty text strtod converts nothing and leaves stop at the start, which is also the end,
  // so without this line "" would pass as position 0.
  if (text.empty()) return false;
  char* stop = nullptr;
  value = std::strtod(text.c_str(), &stop);
  // The two comparisons also keep out what strtod accepts as "nan" and "inf": a NaN fails both, an
  // infinity one of them.
  return stop == text.c_str() + text.size() && value >= -1e6 && value <= 1e6;
}

// "name=value" words, each name once; false for any other word.
bool NamedFields(const std::string& value, std::map<std::string, std::string>& fields) {
  std::istringstream words(value);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    // emplace does not replace an entry, so its second is false when the name is already there;
    // that is how a repeated name is caught.
    if (equals == std::string::npos || !fields.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
      return false;
    }
  }
  return true;
}

// "x=.. y=.. dir=.. anim=.. charge=.. land=.. ground=.. pop=.. carrying=..", every one present, once.
bool ReadCarriedHeroine(const std::string& value, CarriedHeroine& h) {
  std::map<std::string, std::string> fields;
  if (!NamedFields(value, fields)) return false;
  int ground = 0, pop = 0, carrying = 0;
  // The size is checked before the first fields[...], since looking up an absent name adds it.
  // Nine entries with one misspelt still fail: the right name then yields an empty text, which
  // Position and Int refuse.
  const bool read = fields.size() == 9 && Position(fields["x"], h.x) && Position(fields["y"], h.y) &&
                    Int(fields["dir"], -1000, 1000, h.dir) && Int(fields["anim"], -1000000, 1000000, h.anim) &&
                    Int(fields["charge"], -1000000, 1000000, h.charge) &&
                    Int(fields["land"], -1000000, 1000000, h.landTimer) && Int(fields["ground"], 0, 1, ground) &&
                    Int(fields["pop"], 0, 1, pop) && Int(fields["carrying"], 0, 1, carrying);
  h.onGround = ground == 1;
  h.missPop = pop == 1;
  h.carrying = carrying == 1;
  h.known = read;
  return read;
}

// "N dir=.. land=.. ground=.. float=.. carrying=..": a slot after the last one read, every field present, once.
bool ReadSlotLeftover(const std::string& value, std::vector<SlotLeftover>& slots) {
  const size_t space = value.find(' ');
  SlotLeftover s;
  std::map<std::string, std::string> fields;
  int ground = 0, floating = 0, carrying = 0;
  // Slot numbers must rise from line to line, so 7 after 7 or after 9 is refused. This also
  // catches duplicates, which ReadReplay leaves to this check because "slot" may appear on many
  // lines.
  const bool read = space != std::string::npos && Int(value.substr(0, space), 0, kActorCount - 1, s.slot) &&
                    (slots.empty() || s.slot > slots.back().slot) && NamedFields(value.substr(space + 1), fields) &&
                    fields.size() == 5 && Int(fields["dir"], -1000, 1000, s.dir) &&
                    Int(fields["land"], -1000000, 1000000, s.landTimer) && Int(fields["ground"], 0, 1, ground) &&
                    Int(fields["float"], 0, 1, floating) && Int(fields["carrying"], 0, 1, carrying);
  s.onGround = ground == 1;
  s.floating = floating == 1;
  s.carrying = carrying == 1;
  if (read) slots.push_back(s);
  return read;
}

// "speed=N no-misses=0|1", both present, once, in that order; N is 50-100 in steps of 10.
bool ReadAssist(const std::string& value, ReplayHeader& h) {
  std::istringstream words(value);
  std::string speed, noMisses, more;
  // The third extraction has to fail: a further word on the line makes the value bad.
  if (!(words >> speed >> noMisses) || (words >> more)) return false;
  if (speed.rfind("speed=", 0) != 0 || noMisses.rfind("no-misses=", 0) != 0) return false;
  int on = 0;
  // Both the range and the step count: 75 lies between 50 and 100 but leaves 5 when divided by 10,
  // so it is refused.
  if (!Int(speed.substr(6), kSlowestSpeed, 100, h.speed) || h.speed % kSpeedStep != 0 ||
      !Int(noMisses.substr(10), 0, 1, on)) {
    return false;
  }
  h.noMisses = on == 1;
  return true;
}

// Exactly eight hex digits without "0x", the width FormatCheck prints with %08x. The length is
// tested first because the parse reads up to data() + 8.
bool Hash32(const std::string& text, uint32_t& value) {
  if (text.size() != 8) return false;
  auto [stop, error] = std::from_chars(text.data(), text.data() + 8, value, 16);
  return error == std::errc() && stop == text.data() + 8;
}

// An empty text passes, so a caller that needs digits must check the length as well, as
// "stage-sha256" does with its 64.
bool IsLowerHex(const std::string& text) { return text.find_first_not_of("0123456789abcdef") == std::string::npos; }

// Length and digits are checked before the loop, so each stoi gets two valid digits and cannot
// throw. An empty text gives no bytes and true.
bool HexBytes(const std::string& hex, std::vector<unsigned char>& bytes) {
  if (hex.size() % 2 != 0 || !IsLowerHex(hex)) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One "key: value" header line into the header; false when the key is unknown or the value out of range.
bool ReadHeaderValue(const std::string& key, const std::string& value, ReplayHeader& h, std::string& cellHex) {
  if (key == "game") {
    h.game = value;
    return !value.empty();
  }
  if (key == "start") {
    if (value != "boot" && value != "try") return false;
    h.start = value == "boot" ? ReplayStart::Boot : ReplayStart::Try;
    return true;
  }
  if (key == "stage") {
    // Both words mean stage 0, and h.editor tells them apart: "edit" is a try of the editor's own
    // stage, which must bring its cells, while "editor" is a run started in the editor. ReadReplay
    // refuses "editor" together with a try.
    if (value == "edit" || value == "editor") {
      h.stage = 0;
      h.editor = value == "editor";
      return true;
    }
    return Int(value, 0, kLastStageWithRecords, h.stage);
  }
  if (key == "difficulty") return Int(value, kDifficultyNormal, kDifficultyHard, h.difficulty);
  if (key == "lives") return Int(value, 0, 1000, h.lives);
  if (key == "checkpoint") {
    int on = 0;
    if (!Int(value, 0, 1, on)) return false;
    h.checkpoint = on == 1;
    return true;
  }
  if (key == "heroine") return ReadCarriedHeroine(value, h.heroine);
  if (key == "pause-choice") return Int(value, 0, 1, h.pauseChoice);
  if (key == "slot") return ReadSlotLeftover(value, h.slots);
  if (key == "stage-sha256") {
    h.stageHash = value;
    return value.size() == 64 && IsLowerHex(value);
  }
  if (key == "settings") {
    const std::vector<std::string> words = Words(value);
    // The three numbers are collected here first, so h.progress changes only when the whole list
    // has been read.
    int values[3] = {};
    if (words.size() != 1 || words[0].rfind("progress=", 0) != 0) return false;
    std::istringstream list(words[0].substr(9));
    std::string item;
    for (int& v : values) {
      if (!std::getline(list, item, ',') || !Int(item, 0, kLastStageWithRecords, v)) return false;
    }
    // A fourth number, as in "1,2,3,4", makes the list bad.
    if (std::getline(list, item, ',')) return false;
    for (int i = 0; i < 3; ++i) h.progress[i] = values[i];
    return true;
  }
  // Needs h.version, which ReadReplay takes from the first line before any header line. An assist
  // line in a file of format 1 or 2 is refused.
  if (key == "assist") return h.version >= kFirstAssistFormat && ReadAssist(value, h);
  if (key == "frames") return Int(value, 1, kMostReplayFrames, h.frames);
  if (key == "time") return Int(value, 0, kMostReplayFrames, h.playFrames);
  if (key == "outcome") {
    const std::vector<std::string> words = Words(value);
    if (words.size() != 2 || kOutcomes.count(words[0]) == 0) return false;
    h.outcome = words[0];
    return Int(words[1], 0, kMostReplayFrames, h.outcomeFrame);
  }
  if (key == "cells") {
    // One record spans many "cells" lines, so each is appended in file order. The total is capped
    // after every line to stop a long file from piling up digits; ReadReplay checks the exact
    // length at the end.
    if (value.size() > 2 * kCellBytesPerLine || !IsLowerHex(value)) return false;
    cellHex += value;
    return cellHex.size() <= 2 * sizeof(StageRecord);
  }
  // An unknown key fails the whole file instead of being skipped. A new header line therefore
  // needs a new format version, so that older games report a newer replay and not a damaged one.
  return false;
}

}  // namespace

std::string FormatCheck(const PlayCheck& c) {
  char line[160];
  std::snprintf(line, sizeof line, "%d scene=%08x heroine=%08x actors=%08x scroll=%d,%d lives=%d", c.frame, c.scene,
                c.heroine, c.actors, c.scrollX, c.scrollY, c.lives);
  return line;
}

// The six words must stand in the order FormatCheck writes them. On false, c may already hold some
// of the values.
bool ParseCheck(const std::string& text, PlayCheck& c) {
  const std::vector<std::string> w = Words(text);
  if (w.size() != 6) return false;
  auto field = [&w](int i, const char* name) -> std::string {
    const std::string prefix = std::string(name) + "=";
    // "?" stands for a word with the wrong name. It is neither a number nor a hash and has no
    // comma, so each of the reads below fails on it.
    return w[i].rfind(prefix, 0) == 0 ? w[i].substr(prefix.size()) : std::string("?");
  };
  const std::string scroll = field(4, "scroll");
  const size_t comma = scroll.find(',');
  return Int(w[0], 1, kMostReplayFrames, c.frame) && Hash32(field(1, "scene"), c.scene) &&
         Hash32(field(2, "heroine"), c.heroine) && Hash32(field(3, "actors"), c.actors) && comma != std::string::npos &&
         Int(scroll.substr(0, comma), -1000000, 1000000, c.scrollX) &&
         Int(scroll.substr(comma + 1), -1000000, 1000000, c.scrollY) && Int(field(5, "lives"), -1000, 1000, c.lives);
}

// The frame numbers are not compared, and equal states give "". If the scene and the lives differ
// the result is "the scene, the lives".
std::string CheckDifference(const PlayCheck& want, const PlayCheck& got) {
  std::string parts;
  auto add = [&parts](bool differs, const char* what) {
    if (!differs) return;
    if (!parts.empty()) parts += ", ";
    parts += what;
  };
  add(want.scene != got.scene, "the scene");
  add(want.heroine != got.heroine, "the heroine");
  add(want.actors != got.actors, "the characters");
  add(want.scrollX != got.scrollX || want.scrollY != got.scrollY, "the scroll");
  add(want.lives != got.lives, "the lives");
  return parts;
}

// The last line takes what is left: 100 bytes give one line of 64 bytes and one of 36. No cells
// give no lines.
std::string FormatCellLines(const std::vector<unsigned char>& cells) {
  std::string lines;
  for (size_t at = 0; at < cells.size(); at += kCellBytesPerLine) {
    const size_t n = std::min<size_t>(kCellBytesPerLine, cells.size() - at);
    lines += "# cells: " + Hex(cells.data() + at, n) + "\n";
  }
  return lines;
}

// h.version and h.frames are not used: the version is worked out from the content, and the frame
// count is the size of frames. The checks must be in rising frame order, each frame once and
// within frames.
std::string FormatReplay(const ReplayHeader& h, const std::vector<FrameInput>& frames,
                         const std::vector<PlayCheck>& checks) {
  std::ostringstream out;
  // The oldest format that holds these frames, so that every game that reads replays reads most of them.
  const bool focusLost = std::any_of(frames.begin(), frames.end(), [](const FrameInput& in) { return in.focusLost; });
  const bool leftovers = h.pauseChoice != 0 || !h.slots.empty();
  const bool assisted = h.speed != 100 || h.noMisses;
  // The newest need is asked first, because a replay may have several: a lost focus together with
  // speed 80 needs format 3, a lost focus alone 2, and neither 1.
  const int version = leftovers   ? kFirstLeftoversFormat
                      : assisted  ? kFirstAssistFormat
                      : focusLost ? kFirstFocusFormat
                                  : 1;
  out << kMagic << version << "\n";
  out << "# game: " << h.game << "\n";
  out << "# start: " << (h.start == ReplayStart::Boot ? "boot" : "try") << "\n";
  // These words mirror the "stage" branch of ReadHeaderValue. A run without a stage is written as
  // 0, and only a try with stage 0 becomes "edit", the form that requires cells.
  if (h.editor) {
    out << "# stage: editor\n";
  } else if (h.start == ReplayStart::Try && h.stage == 0) {
    out << "# stage: edit\n";
  } else {
    out << "# stage: " << h.stage << "\n";
  }
  out << "# difficulty: " << h.difficulty << "\n";
  out << "# lives: " << h.lives << "\n";
  out << "# checkpoint: " << (h.checkpoint ? 1 : 0) << "\n";
  if (h.heroine.known) {
    const CarriedHeroine& c = h.heroine;
    char line[256];
    // 17 significant digits bring a double back exactly, so the try starts from the very same
    // position.
    std::snprintf(line, sizeof line,
                  "# heroine: x=%.17g y=%.17g dir=%d anim=%d charge=%d land=%d ground=%d pop=%d carrying=%d\n", c.x,
                  c.y, c.dir, c.anim, c.charge, c.landTimer, c.onGround ? 1 : 0, c.missPop ? 1 : 0, c.carrying ? 1 : 0);
    out << line;
  }
  if (h.pauseChoice != 0) out << "# pause-choice: " << h.pauseChoice << "\n";
  for (const SlotLeftover& slot : h.slots) {
    out << "# slot: " << slot.slot << " dir=" << slot.dir << " land=" << slot.landTimer
        << " ground=" << (slot.onGround ? 1 : 0) << " float=" << (slot.floating ? 1 : 0)
        << " carrying=" << (slot.carrying ? 1 : 0) << "\n";
  }
  out << "# stage-sha256: " << h.stageHash << "\n";
  out << "# settings: progress=" << h.progress[0] << "," << h.progress[1] << "," << h.progress[2] << "\n";
  if (assisted) out << "# assist: speed=" << h.speed << " no-misses=" << (h.noMisses ? 1 : 0) << "\n";
  // Counted from the frames written below, since ReadReplay refuses a file whose header and input
  // lines disagree.
  out << "# frames: " << frames.size() << "\n";
  out << "# time: " << h.playFrames << "\n";
  out << "# outcome: " << h.outcome << " " << h.outcomeFrame << "\n";
  out << FormatCellLines(h.cells);
  // Runs of equal frames become one line; a check line cuts its run so it stands after its own frame.
  size_t nextCheck = 0;
  size_t runStart = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const int frame = static_cast<int>(i) + 1;
    // Only the next check is compared and nextCheck moves on a match alone, so a check that
    // matches no frame would hold back all later ones.
    const bool checkHere = nextCheck < checks.size() && checks[nextCheck].frame == frame;
    const bool runEnds = checkHere || i + 1 == frames.size() || !(frames[i + 1] == frames[i]);
    if (!runEnds) continue;
    // With 100 equal frames and a check at frame 60, this writes "60", then the check line, then
    // "40".
    out << (i + 1 - runStart) << InputWords(frames[i]) << "\n";
    runStart = i + 1;
    if (checkHere) out << "# check " << FormatCheck(checks[nextCheck++]) << "\n";
  }
  return out.str();
}

// header and checks are filled while reading, so they are complete only when kOk is returned. The
// loop checks line by line, and the rules that join several header lines follow once all are
// known.
ReplayRead ReadReplay(const std::string& text, ReplayHeader& header, std::vector<PlayCheck>& checks,
                      std::string& error) {
  // The defaults stand for optional lines that are absent, such as speed 100 without an assist
  // line, and nothing from an earlier read survives.
  header = ReplayHeader{};
  checks.clear();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line.rfind(kMagic, 0) != 0) {
    error = "not a replay of this game (its first line is not '# kaede replay N')";
    return ReplayRead::kDamaged;
  }
  if (!Int(line.substr(std::string(kMagic).size()), 1, 1000000, header.version)) {
    error = "line 1: bad format version";
    return ReplayRead::kDamaged;
  }
  // Decided before any other line is read, because a newer format may hold lines that this reader
  // would call damaged.
  if (header.version > kReplayFormatVersion) {
    error = "made by a newer version of the game (replay format " + std::to_string(header.version) +
            "; this game reads format " + std::to_string(kReplayFormatVersion) + " and older)";
    return ReplayRead::kNewer;
  }
  std::set<std::string> seen;
  std::string cellHex;
  long long inputFrames = 0;
  for (int number = 2; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return ReplayRead::kDamaged;
    };
    if (line.rfind("# check ", 0) == 0) {
      PlayCheck check;
      if (!ParseCheck(line.substr(8), check)) return fail("bad check line");
      // inputFrames is the sum of the counts so far, so a check must directly follow its own
      // frame. After a line "100", a check for frame 60 is refused, which is why FormatReplay cuts
      // its runs.
      if (check.frame != inputFrames)
        return fail("check line for frame " + std::to_string(check.frame) + " stands after frame " +
                    std::to_string(inputFrames));
      checks.push_back(check);
      continue;
    }
    // A "# " line with ": " in it is taken as a header line wherever it stands, so a free remark
    // must not contain ": ". Other comment lines fall through and are dropped below.
    if (line.rfind("# ", 0) == 0 && line.find(": ") != std::string::npos) {
      const size_t colon = line.find(": ");
      const std::string key = line.substr(2, colon - 2);
      if (key != "cells" && key != "slot" && !seen.insert(key).second) return fail("'" + key + "' given twice");
      if (!ReadHeaderValue(key, line.substr(colon + 2), header, cellHex)) return fail("bad value of '" + key + "'");
      continue;
    }
    const size_t comment = line.find('#');
    const std::vector<std::string> words = Words(comment == std::string::npos ? line : line.substr(0, comment));
    if (words.empty()) continue;
    long long count = 0;
    if (!WholeNumber(words[0], 1, kMostReplayFrames, count)) return fail("bad count '" + words[0] + "'");
    inputFrames += count;
    // Tested after every line, so the sum stays far below what long long holds, however many lines
    // there are.
    if (inputFrames > kMostReplayFrames) return fail("too many frames");
    if (header.version < kFirstFocusFormat) {
      for (const std::string& word : words) {
        if (IsFocusLost(word)) return fail("FOCUSLOST in a replay of format " + std::to_string(header.version));
      }
    }
  }
  // The other keys may be absent; "lives" is required further down, but only for a try.
  for (const char* key : {"game", "start", "stage", "difficulty", "stage-sha256", "frames", "outcome"}) {
    if (seen.count(key) == 0) {
      error = std::string("the header has no '") + key + "'";
      return ReplayRead::kDamaged;
    }
  }
  if (inputFrames != header.frames) {
    error = "the header says " + std::to_string(header.frames) + " frames, the input lines hold " +
            std::to_string(inputFrames);
    return ReplayRead::kDamaged;
  }
  if (header.outcomeFrame > header.frames) {
    error = "the outcome lies after the last frame";
    return ReplayRead::kDamaged;
  }
  const bool ownStage = header.start == ReplayStart::Try && header.stage == 0;
  // Checked both ways: a try of stage 0 needs exactly one whole record, two digits a byte, and any
  // other replay must have no cells.
  if (ownStage != !cellHex.empty() || (!cellHex.empty() && cellHex.size() != 2 * sizeof(StageRecord))) {
    error = ownStage ? "the editor's stage has no whole cells" : "cells belong only to the editor's stage";
    return ReplayRead::kDamaged;
  }
  // Cannot fail here: every cells line was checked for its digits, and the total is either zero or
  // twice the record size.
  HexBytes(cellHex, header.cells);
  // Asks whether the line was given, not for its value, so even "pause-choice: 0" counts and needs
  // a try of format 3.
  const bool leftovers = seen.count("pause-choice") != 0 || !header.slots.empty();
  if ((header.heroine.known || leftovers) && header.start != ReplayStart::Try) {
    error = "only a try brings a heroine, a pause choice or character slots from before";
    return ReplayRead::kDamaged;
  }
  if (leftovers && header.version < kFirstLeftoversFormat) {
    error = "a pause choice or character slots in a replay of format " + std::to_string(header.version);
    return ReplayRead::kDamaged;
  }
  if (header.start == ReplayStart::Try && (seen.count("lives") == 0 || header.editor)) {
    error = "a try needs its lives and a stage";
    return ReplayRead::kDamaged;
  }
  return ReplayRead::kOk;
}
