// Key configurations: built-in defaults and the 144-byte file of four records.
#include "input/KeyConfig.h"

#include <cstring>
#include <string>

#include "input/ConfigScreens.h"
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
constexpr int kFields = kKeyConfigCount * kFieldsPerConfig;
static_assert(sizeof(int32_t[kFields]) == sizeof game.keyConfigs);

bool SaveRecords() { return SaveTextRecord(kKeyConfigPath, game.keyConfigs, sizeof game.keyConfigs); }

// Records 1 and 3 are keyboards.
bool IsKeyboardField(int field) { return field / kFieldsPerConfig % 2 == 1; }

// A keyboard field acts by its low 8 bits. It names a key when a keyboard reports that code or the key screens have a
// name for it (the colon key of a Japanese keyboard is one such); any other field could never be pressed.
bool NamesAKey(int32_t field) { return KeyboardHasKey(field & 0xFF) || KeyHasLabel(field); }

// The file as read: fields past the end of a short file, and keyboard fields that name no key, take their defaults so
// that every logical input keeps a key and a pad bit of its own. Pad fields the file holds are kept as they are; an
// out-of-range bit is reported by the pad reading every frame. False when no keyboard field the file holds names a key:
// such a file was wiped, and nothing in it can be trusted.
bool MendFields(int32_t (&fields)[kFields], size_t bytes) {
  // A field cut by the end of the file is not held.
  const int held = static_cast<int>(bytes / sizeof(int32_t));
  int32_t defaults[kFields];
  std::memcpy(defaults, kDefaults, sizeof defaults);
  bool anyKey = false;
  for (int f = 0; f < held; ++f) anyKey = anyKey || (IsKeyboardField(f) && NamesAKey(fields[f]));
  if (!anyKey) return false;
  int keyless = 0;
  for (int f = 0; f < kFields; ++f) {
    if (f >= held) {
      fields[f] = defaults[f];
    } else if (IsKeyboardField(f) && !NamesAKey(fields[f])) {
      fields[f] = defaults[f];
      ++keyless;
    }
  }
  if (held < kFields) {
    const std::string reason = "it holds " + std::to_string(bytes) + " of " + std::to_string(sizeof fields) + " bytes";
    ReportFileFault(kKeyConfigPath, "the fields past its end take their defaults", reason.c_str());
  }
  if (keyless > 0) {
    const std::string count =
        std::to_string(keyless) + (keyless == 1 ? " keyboard field names" : " keyboard fields name");
    ReportFileFault(kKeyConfigPath, "those fields use their default keys", (count + " no key").c_str());
  }
  return true;
}

}  // namespace

const KeyConfig& DefaultKeyConfig(int index) { return kDefaults[index]; }

void SetDefaultKeyConfig() {
  for (int i = 0; i < kKeyConfigCount; ++i) game.keyConfigs[i] = kDefaults[i];
}

// The file is read as far as its four records go; bytes past them are not read. Nothing is written back: the player's
// file changes only when they save a configuration, so a damaged file stays as it was for them to look at.
void LoadKeyConfig() {
  TextFile* file = OpenTextFile(kKeyConfigPath);
  if (file == nullptr) {
    SetDefaultKeyConfig();
    SaveRecords();
    TellPageTheKeys();
    return;
  }
  int32_t fields[kFields] = {};
  const size_t bytes = ReadTextBlock(file, fields, sizeof fields);
  CloseTextFile(file);
  if (MendFields(fields, bytes)) {
    std::memcpy(game.keyConfigs, fields, sizeof fields);
  } else {
    SetDefaultKeyConfig();
    ReportFileFault(kKeyConfigPath, "every input takes its default", "no keyboard field names a key");
  }
  TellPageTheKeys();
}

bool SaveKeyConfig() {
  TellPageTheKeys();
  return SaveRecords();
}
