// Key configurations: built-in defaults and the 144-byte file of four records.
#include "input/KeyConfig.h"

#include <cstring>

#include "platform/Files.h"
#include "state/GameState.h"

namespace {

const char* const kKeyConfigPath = "save/keyconfig.dat";

// 1P pad, 1P keyboard, 2P pad, 2P keyboard; fields left, up, right, down, button1..button5.
constexpr KeyConfig kDefaults[kKeyConfigCount] = {
    {1, 3, 2, 0, 4, 5, 11, 13, 6},
    {203, 200, 205, 208, 46, 45, 2, 3, 4},
    {1, 3, 2, 0, 4, 5, 11, 13, 6},
    {33, 20, 35, 34, 47, 48, 5, 6, 7},
};

constexpr int kFieldsPerConfig = sizeof(KeyConfig) / sizeof(int32_t);
constexpr int kPadBits = 16;
constexpr int kFirstKeyCode = 1;  // code 0 is no key: a field of 0 could never be pressed
constexpr int kKeyCodes = 256;

bool SaveRecords() { return SaveTextRecord(kKeyConfigPath, game.keyConfigs, sizeof game.keyConfigs); }

// Records 0 and 2 hold pad bits 0-15, records 1 and 3 key codes 1-255.
bool HoldsOnlyKeysAndPadBits(const KeyConfig (&configs)[kKeyConfigCount]) {
  for (int record = 0; record < kKeyConfigCount; ++record) {
    int32_t fields[kFieldsPerConfig];
    std::memcpy(fields, &configs[record], sizeof fields);
    const bool pad = record % 2 == 0;
    const int first = pad ? 0 : kFirstKeyCode;
    const int end = pad ? kPadBits : kKeyCodes;
    for (int f = 0; f < kFieldsPerConfig; ++f) {
      if (fields[f] < first || fields[f] >= end) return false;
    }
  }
  return true;
}

// True when the file holds exactly the four records and nothing more.
bool ReadWholeFile(TextFile* file, KeyConfig (&configs)[kKeyConfigCount]) {
  const size_t read = ReadTextBlock(file, configs, sizeof configs);
  unsigned char extra = 0;
  return read == sizeof configs && ReadTextBlock(file, &extra, 1) == 0;
}

}  // namespace

const KeyConfig& DefaultKeyConfig(int index) { return kDefaults[index]; }

void SetDefaultKeyConfig() {
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = kDefaults[i];
}

// A file cut short, or one with a value no key or pad bit can have, would leave keys dead at every
// start (an empty file binds every input to key 0); it is replaced by the defaults.
void LoadKeyConfig() {
  TextFile* file = OpenTextFile(kKeyConfigPath);
  if (file == nullptr) {
    SetDefaultKeyConfig();
    SaveRecords();
    return;
  }
  KeyConfig read[kKeyConfigCount] = {};
  const bool whole = ReadWholeFile(file, read);
  CloseTextFile(file);
  if (whole && HoldsOnlyKeysAndPadBits(read)) {
    for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = read[i];
    return;
  }
  ReportFileFault(kKeyConfigPath, "replaced by the defaults", whole ? "a value is no key or pad button" : "not whole");
  SetDefaultKeyConfig();
  SaveRecords();
}

bool SaveKeyConfig() { return SaveRecords(); }
