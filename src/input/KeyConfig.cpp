// Key configurations: built-in defaults and the 144-byte file of four records.
#include "input/KeyConfig.h"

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

void WriteRecords(TextFile* file) {
  WriteTextBlock(file, game.keyConfigs, sizeof game.keyConfigs);
  CloseTextFile(file);
}

}  // namespace

void SetDefaultKeyConfig() {
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = kDefaults[i];
}

void LoadKeyConfig() {
  TextFile* file = OpenTextFile(kKeyConfigPath, false);
  if (file == nullptr) {
    SetDefaultKeyConfig();
    if (TextFile* out = OpenTextFile(kKeyConfigPath, true)) WriteRecords(out);
    return;
  }
  // A short file fills the records as far as it goes; the rest keeps what it held.
  ReadTextBlock(file, game.keyConfigs, sizeof game.keyConfigs);
  CloseTextFile(file);
}

void SaveKeyConfig() {
  if (TextFile* out = OpenTextFile(kKeyConfigPath, true)) WriteRecords(out);
}
