// The soak's files: hostile stage files laid out before the run, and the read-back check of every file
// the game wrote during it.
#include "SoakFiles.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "state/GameState.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A record whose every field is drawn from values a hostile file would hold: the format's own ranges
// most of the time, the edges of int32 and other nonsense the rest.
void FillHostile(StageRecord& record, std::mt19937& random) {
  constexpr int32_t kOdd[] = {-1, -2, 7, 8, 100, 255, 256, 536870911, -536870912, INT32_MAX, INT32_MIN, 10};
  auto field = [&random, &kOdd](int32_t usualHigh) -> int32_t {
    const uint32_t pick = random() % 16;
    if (pick < 10) return static_cast<int32_t>(random() % (usualHigh + 2)) - 1;
    if (pick < 14) return kOdd[random() % std::size(kOdd)];
    return static_cast<int32_t>(random());
  };
  StageCell* cells = &record.hosei[0][0];
  const size_t count = 3 * kStageColumns * kStageRows;
  for (size_t i = 0; i < count; ++i) {
    // Most cells stay empty, so that the screen is playable enough to reach its other scenes.
    if (random() % 4 != 0) {
      cells[i] = StageCell{-1, 0, 0};
      continue;
    }
    cells[i] = StageCell{field(60), field(8), field(7)};
  }
  record.trailer = field(4);
}

// The record that once crashed the game: all zero but one hosei code, one character and its lift.
StageRecord LiftRecord() {
  StageRecord record;
  std::memset(&record, 0, sizeof record);
  record.hosei[2][3].code = -1;
  record.chara[2][3].code = 7;
  record.chara[2][3].lift = 536870911;
  return record;
}

void LayRecord(const fs::path& path, std::mt19937& random) {
  StageRecord record;
  const uint32_t kind = random() % 8;
  if (kind == 0) {
    record = LiftRecord();
  } else {
    FillHostile(record, random);
  }
  // One file in four is cut short anywhere.
  const size_t size = random() % 4 == 0 ? random() % sizeof record : sizeof record;
  Write(path, &record, size);
}

// Text-mode reading: 0x0D 0x0A reads back as 0x0A.
std::vector<unsigned char> AsRead(const std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0x0D && i + 1 < bytes.size() && bytes[i + 1] == 0x0A) continue;
    out.push_back(bytes[i]);
  }
  return out;
}

std::string CheckKeyConfig(const std::vector<unsigned char>& record) {
  KeyConfig configs[kKeyConfigCount];
  std::memcpy(configs, record.data(), sizeof configs);
  for (int c = 0; c < kKeyConfigCount; ++c) {
    const int32_t* fields = &configs[c].left;
    // Records 0 and 2 are pads (bit numbers), 1 and 3 keyboards (key codes).
    const int32_t high = c % 2 == 0 ? kPadBits - 1 : kKeyCount - 1;
    for (int f = 0; f < kButtonCount; ++f) {
      if (fields[f] < 0 || fields[f] > high) return "a value no key or pad bit has";
    }
  }
  return "";
}

// The fault of one written file, or "".
std::string CheckFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::vector<unsigned char> record = AsRead(bytes);
  size_t want = 0;
  if (name == "save/keyconfig.dat") want = sizeof(KeyConfig) * kKeyConfigCount;
  if (name == "save/save.dat") want = sizeof(int32_t) * kProgressEntries;
  if (name.rfind("stage/", 0) == 0) want = sizeof(StageRecord);
  if (want == 0) return "";
  if (record.size() != want)
    return "reads back " + std::to_string(record.size()) + " of " + std::to_string(want) + " bytes";
  if (name == "save/keyconfig.dat") return CheckKeyConfig(record);
  return "";
}

}  // namespace

std::map<std::string, std::vector<unsigned char>> LayHostileFiles(std::mt19937& random) {
  fs::create_directories("stage");
  fs::create_directories("save");
  for (int n = 0; n < 40; ++n) {
    if (random() % 3 == 0) LayRecord("stage/stage" + std::to_string(n) + ".dat", random);
  }
  for (int slot = 1; slot <= kEditSlots; ++slot) LayRecord("stage/edit" + std::to_string(slot) + ".dat", random);
  std::map<std::string, std::vector<unsigned char>> now;
  for (const char* folder : {"save", "stage"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      now[std::string(folder) + "/" + entry.path().filename().string()] = Bytes(entry.path());
    }
  }
  return now;
}

std::vector<std::string> CheckWrittenFiles(const std::map<std::string, std::vector<unsigned char>>& before,
                                           int* checked) {
  std::vector<std::string> faults;
  *checked = 0;
  for (const char* folder : {"save", "stage"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      const std::vector<unsigned char> bytes = Bytes(entry.path());
      auto old = before.find(name);
      if (old != before.end() && old->second == bytes) continue;
      *checked += 1;
      const std::string fault = CheckFile(name, bytes);
      if (!fault.empty()) faults.push_back(name + ": " + fault);
    }
  }
  return faults;
}
