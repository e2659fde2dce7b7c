// Key configurations: built-in defaults and the 144-byte file of four records.
#include "input/KeyConfig.h"

#include <cstring>
#include <string>

#include "input/KeyHelp.h"
#include "platform/devices/Devices.h"
#include "platform/files/Files.h"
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

bool SaveRecords() { return SaveTextRecord(kKeyConfigPath, game.keyConfigs, sizeof game.keyConfigs); }

// A keyboard field acts by its low 8 bits. One whose low 8 bits name no key could never be pressed (an empty or
// short file leaves fields at 0): it gets that field's default, so no player is locked out of the keyboard. Pad fields
// are kept as they are; an out-of-range bit is reported by the pad reading every frame. Returns how many were mended.
int MendKeylessFields(KeyConfig (&configs)[kKeyConfigCount]) {
  int mended = 0;
  for (int record = 1; record < kKeyConfigCount; record += 2) {
    int32_t fields[kFieldsPerConfig];
    int32_t defaults[kFieldsPerConfig];
    std::memcpy(fields, &configs[record], sizeof fields);
    std::memcpy(defaults, &kDefaults[record], sizeof defaults);
    for (int f = 0; f < kFieldsPerConfig; ++f) {
      if (KeyboardHasKey(fields[f] & 0xFF)) continue;
      fields[f] = defaults[f];
      ++mended;
    }
    std::memcpy(&configs[record], fields, sizeof fields);
  }
  return mended;
}

}  // namespace

const KeyConfig& DefaultKeyConfig(int index) { return kDefaults[index]; }

void SetDefaultKeyConfig() {
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = kDefaults[i];
}

// The file is read as far as its four records go: a short file fills them as far as its data goes (the rest keeps
// what it held), and bytes past them are not read. Nothing is written back: the player's file changes only when they
// save a configuration.
void LoadKeyConfig() {
  TextFile* file = OpenTextFile(kKeyConfigPath);
  if (file == nullptr) {
    SetDefaultKeyConfig();
    SaveRecords();
    TellPageTheKeys();
    return;
  }
  KeyConfig read[kKeyConfigCount];
  std::memcpy(read, game.keyConfigs, sizeof read);
  ReadTextBlock(file, read, sizeof read);
  CloseTextFile(file);
  const int mended = MendKeylessFields(read);
  if (mended > 0) {
    const std::string count =
        std::to_string(mended) + (mended == 1 ? " keyboard field names" : " keyboard fields name");
    ReportFileFault(kKeyConfigPath, "those fields use their default keys", (count + " no key").c_str());
  }
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = read[i];
  TellPageTheKeys();
}

bool SaveKeyConfig() {
  TellPageTheKeys();
  return SaveRecords();
}
