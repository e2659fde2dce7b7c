// The key-configuration file: defaults, exact bytes, the line-end translation and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "input/Input.h"
#include "input/KeyConfig.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

std::vector<unsigned char> LittleEndian(const std::vector<int>& values) {
  std::vector<unsigned char> bytes;
  for (int v : values) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
  }
  return bytes;
}

const std::vector<int> kDefaultFields = {
    1,   3,   2,   0,   4,  5,  11, 13, 6,  // 1P pad
    203, 200, 205, 208, 46, 45, 2,  3,  4,  // 1P keyboard
    1,   3,   2,   0,   4,  5,  11, 13, 6,  // 2P pad
    33,  20,  35,  34,  47, 48, 5,  6,  7,  // 2P keyboard
};

class KeyConfigFile : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::filesystem::create_directory(dir_ / "save");
  }
  std::string Path() const { return dir_ / "save/keyconfig.dat"; }
  // The file holds bytes when the game starts; returns what Log.txt holds once it is loaded.
  std::string LoadFromAFreshStart(const std::vector<unsigned char>& bytes) const {
    std::filesystem::remove("Log.txt");
    ResetGameState();
    WriteBytes(Path(), bytes);
    LoadKeyConfig();
    const std::vector<unsigned char> log = ReadBytes("Log.txt");
    return std::string(log.begin(), log.end());
  }
  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
};

TEST_F(KeyConfigFile, MissingFileIsCreatedWithTheDefaults) {
  LoadKeyConfig();
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(kDefaultFields));
  EXPECT_EQ(game.keyConfigs[1].button1, 46);
  EXPECT_EQ(game.keyConfigs[3].left, 33);
}

TEST_F(KeyConfigFile, ExistingFileIsReadAsItIs) {
  std::vector<int> fields = kDefaultFields;
  fields[9 + 4] = 44;  // 1P keyboard button1 = Z
  WriteBytes(Path(), LittleEndian(fields));
  LoadKeyConfig();
  EXPECT_EQ(game.keyConfigs[1].button1, 44);
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(fields)) << "reading must not rewrite the file";
}

struct SpecialByteCase {
  const char* name;
  int keyCode;
  size_t fileSize;
};

void PrintTo(const SpecialByteCase& c, std::ostream* out) { *out << c.name; }

class KeyConfigSpecialBytes : public KeyConfigFile, public testing::WithParamInterface<SpecialByteCase> {};

// 0x0A is stored as 0x0D 0x0A; 0x1A and 0x0D are ordinary bytes.
TEST_P(KeyConfigSpecialBytes, SaveAndLoadRoundTrip) {
  SetDefaultKeyConfig();
  game.keyConfigs[1].button5 = GetParam().keyCode;
  SaveKeyConfig();
  const std::vector<unsigned char> bytes = ReadBytes(Path());
  EXPECT_EQ(bytes.size(), GetParam().fileSize);
  const KeyConfig saved[4] = {game.keyConfigs[0], game.keyConfigs[1], game.keyConfigs[2], game.keyConfigs[3]};
  std::memset(game.keyConfigs, 0, sizeof game.keyConfigs);
  LoadKeyConfig();
  EXPECT_EQ(std::memcmp(saved, game.keyConfigs, sizeof saved), 0);
}

INSTANTIATE_TEST_SUITE_P(KeyConfig, KeyConfigSpecialBytes,
                         testing::Values(SpecialByteCase{"LineFeed", 10, 145}, SpecialByteCase{"CtrlZ", 26, 144},
                                         SpecialByteCase{"CarriageReturn", 13, 144}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyConfigFile, LineFeedIsPrecededByCarriageReturnOnDisk) {
  SetDefaultKeyConfig();
  game.keyConfigs[0].left = 10;
  SaveKeyConfig();
  const std::vector<unsigned char> bytes = ReadBytes(Path());
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0x0D);
  EXPECT_EQ(bytes[1], 0x0A);
  EXPECT_EQ(bytes[2], 0x00);
}

std::vector<unsigned char> WithField(int index, int value) {
  std::vector<int> fields = kDefaultFields;
  fields[index] = value;
  return LittleEndian(fields);
}

std::vector<unsigned char> Bytes(const std::vector<unsigned char>& from, size_t count) {
  std::vector<unsigned char> bytes = from;
  bytes.resize(count, 0x77);
  return bytes;
}

int Field(int index) {
  int32_t fields[36];
  std::memcpy(fields, game.keyConfigs, sizeof fields);
  return fields[index];
}

struct FileCase {
  const char* name;
  std::vector<unsigned char> bytes;
  std::vector<std::pair<int, int>> fields;  // (index of the 36 fields, value after loading)
  const char* logged;                       // a text Log.txt holds afterwards, or nullptr for no line
};

// The file is read as its format reads it: four records, a keyboard field by its low 8 bits. Fields a short file does
// not hold and keyboard fields that name no key get their defaults (so nobody is locked out of the keyboard);
// everything that can act is kept, and the player's file is never rewritten by loading it.
TEST_F(KeyConfigFile, FieldsThatCanActAreKeptAndKeylessKeyboardFieldsGetTheirDefaults) {
  const std::vector<unsigned char> defaults = LittleEndian(kDefaultFields);
  const char* const keyless = "keyboard field";
  const FileCase cases[] = {
      {"key code 302 acts as C by its low 8 bits", WithField(9 + 4, 302), {{9 + 4, 302}, {9 + 5, 45}}, nullptr},
      {"bytes past the four records are not read", Bytes(defaults, 150), {{0, 1}, {35, 7}}, nullptr},
      // 100 bytes: 25 fields. The rest of the 2P pad record and the 2P keys take their defaults.
      {"a short file fills as far as it goes",
       Bytes(defaults, 100),
       {{18 + 6, 11}, {18 + 7, 13}, {18 + 8, 6}, {27, 33}, {35, 7}},
       "holds 100 of 144 bytes"},
      // A field the file holds only in part is not held: 101 bytes still hold 25 fields.
      {"a field cut in two takes its default", Bytes(defaults, 101), {{18 + 6, 11}, {18 + 7, 13}}, "holds 101 of 144"},
      {"pad bit 16 is kept", WithField(4, 16), {{4, 16}, {5, 5}, {9 + 4, 46}}, nullptr},
      {"pad bit -1 is kept", WithField(18 + 2, -1), {{18 + 2, -1}, {18 + 3, 0}}, nullptr},
      {"key code 256 is key 0, which no key has",
       WithField(9 + 4, 256),
       {{9 + 4, 46}, {9 + 5, 45}},
       "1 keyboard field names no key"},
      {"key code -5 is key 251, which no key has", WithField(27 + 8, -5), {{27 + 8, 7}}, keyless},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string logText = LoadFromAFreshStart(c.bytes);
    for (const auto& [index, value] : c.fields) EXPECT_EQ(Field(index), value) << "field " << index;
    EXPECT_EQ(ReadBytes(Path()), c.bytes);
    if (c.logged) {
      EXPECT_NE(logText.find(c.logged), std::string::npos) << logText;
      EXPECT_NE(logText.find("save/keyconfig.dat"), std::string::npos) << logText;
    } else {
      EXPECT_EQ(logText, "");
    }
  }
}

// Player 1's nine keys, each pressed alone, press their own input and no other: a player is not locked out.
void ExpectEachKeyPressesItsOwnInput() {
  const KeyConfig& keys = game.keyConfigs[1];
  const std::pair<int32_t, ButtonId> bindings[] = {
      {keys.left, Left},       {keys.right, Right},     {keys.down, Down},
      {keys.up, Up},           {keys.button1, Button1}, {keys.button2, Button2},
      {keys.button3, Button3}, {keys.button4, Button4}, {keys.button5, Button5},
  };
  for (const auto& [key, input] : bindings) {
    std::memset(game.KeyPressCount, 0, sizeof game.KeyPressCount);
    std::memset(game.PadPressCount, 0, sizeof game.PadPressCount);
    game.KeyPressCount[key & 0xFF] = 1;
    SamplePad(0);
    UpdateButtons(0);
    std::vector<int> pressed(kButtonCount, 0);
    pressed[input] = 1;
    EXPECT_EQ(std::vector<int>(game.buttons[0], game.buttons[0] + kButtonCount), pressed) << "key " << key;
  }
}

std::vector<int> WithFields(std::vector<int> fields, const std::vector<std::pair<int, int>>& changes) {
  for (const auto& [index, value] : changes) fields[index] = value;
  return fields;
}

struct LockoutCase {
  const char* name;
  std::vector<unsigned char> bytes;
  std::vector<int> fields;  // all 36 after loading
  const char* logged;       // the one line Log.txt holds afterwards, or nullptr for none
};

// An empty or wiped file once left every pad field 0, so every key drove the one counter all nine inputs read: one
// press of Down was a press of decide. A file without a single key is damaged and the whole configuration takes its
// defaults; a short file is kept as far as it goes; the colon key (146) has a name, so it is a key.
TEST_F(KeyConfigFile, ShortOrWipedFilesLeaveEveryInputAKeyOfItsOwn) {
  // Player 1's pad decide on bit 7, keyboard left on A and decide on Z; 60 bytes hold the first 15 fields of it.
  const std::vector<int> changed = WithFields(kDefaultFields, {{4, 7}, {9, 30}, {9 + 4, 44}});
  const std::vector<unsigned char> whole = LittleEndian(changed);
  const std::vector<unsigned char> cut(whole.begin(), whole.begin() + 60);
  const char* const wiped = "save/keyconfig.dat: every input takes its default: no keyboard field names a key";
  const LockoutCase cases[] = {
      {"empty", {}, kDefaultFields, wiped},
      {"144 zero bytes", std::vector<unsigned char>(144, 0), kDefaultFields, wiped},
      {"60 bytes", cut, changed,
       "save/keyconfig.dat: the fields past its end take their defaults: it holds 60 of 144 bytes"},
      {"decide bound to the colon key", LittleEndian(WithFields(kDefaultFields, {{9 + 4, 146}})),
       WithFields(kDefaultFields, {{9 + 4, 146}}), nullptr},
  };
  for (const LockoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string logText = LoadFromAFreshStart(c.bytes);
    std::vector<int> fields(36);
    std::memcpy(fields.data(), game.keyConfigs, sizeof game.keyConfigs);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(ReadBytes(Path()), c.bytes) << "loading must leave the file as it is";
    EXPECT_EQ(logText, c.logged ? std::string(c.logged) + "\n" : "");
    ExpectEachKeyPressesItsOwnInput();
  }
}

// A pad field out of range is the pad reading's to report, every frame it is read; the other fields still act.
TEST_F(KeyConfigFile, PadFieldOutOfRangeIsReportedWhenReadAndTheOthersAct) {
  WriteBytes(Path(), WithField(4, 16));
  LoadKeyConfig();
  UpdateButtons(0);
  EXPECT_EQ(game.buttons[0][Button1], -1);
  EXPECT_EQ(game.buttons[0][Button2], 0);
  const std::vector<unsigned char> log = ReadBytes("Log.txt");
  EXPECT_NE(std::string(log.begin(), log.end()).find("CheckStatePad"), std::string::npos);
  game.KeyPressCount[45] = 1;  // X, player 1's second button
  SamplePad(0);
  UpdateButtons(0);
  EXPECT_EQ(game.buttons[0][Button2], 1);
}

TEST_F(KeyConfigFile, EveryKeyAndPadBitAtTheEndsOfTheirRangesIsKept) {
  std::vector<int> fields = kDefaultFields;
  fields[0] = 15;      // the last pad bit
  fields[9] = 221;     // the highest code a key has
  fields[27 + 8] = 1;  // the first key code
  fields[18 + 3] = 0;  // the first pad bit
  WriteBytes(Path(), LittleEndian(fields));
  LoadKeyConfig();
  EXPECT_EQ(game.keyConfigs[0].left, 15);
  EXPECT_EQ(game.keyConfigs[1].left, 221);
  EXPECT_EQ(game.keyConfigs[3].button5, 1);
  EXPECT_EQ(game.keyConfigs[2].down, 0);
  EXPECT_FALSE(FileExists("Log.txt"));
}

TEST_F(KeyConfigFile, MissingSaveFolderIsCreatedSoSettingsAreKept) {
  std::filesystem::remove(dir_ / "save");
  LoadKeyConfig();
  EXPECT_EQ(ReadBytes(Path()), LittleEndian(kDefaultFields));
}

}  // namespace
