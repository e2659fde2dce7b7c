// The whole game under the machine's faults: a full disk, read-only and missing folders, damaged
// pictures and sounds, no Japanese font, no audio device. The game goes on where it can and says what
// failed; it never crashes and never leaves a settings file empty.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "assets/Assets.h"
#include "platform/audio/Sound.h"
#include "platform/video/Window.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

bool Mentions(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// The first file found is emptied, every other one cut to a third of its length.
void CutEveryFile(const std::string& folder) {
  bool first = true;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    fs::resize_file(entry.path(), first ? 0 : entry.file_size() / 3);
    first = false;
  }
}

class Faults : public testing::Test {
 protected:
  // Copies a folder of the built game, so the test may damage its files.
  void CopyGameFolder(const std::string& folder) {
    fs::copy(fs::path(BuiltGameDir()) / folder, fs::path(dir_.path()) / folder, fs::copy_options::recursive);
  }

  std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--workdir", dir_.path()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  TempDir dir_;
};

// Nothing can grow: the first start cannot create its settings, progress or stage 1 file. The game plays
// on with the defaults and leaves no empty files behind.
TEST_F(Faults, FirstStartOnAFullDisk) {
  LinkGameData(dir_.path());
  std::string output;
  EXPECT_EQ(RunKaedeAfter("ulimit -f 0; trap '' XFSZ; ", Headless({"--stage", "1", "--frames", "200"}), &output), 0)
      << output;
  for (const char* file : {"save/keyconfig.dat", "save/save.dat", "stage/stage1.dat"}) {
    EXPECT_TRUE(Mentions(output, std::string(file) + ": cannot save: File too large")) << file << "\n" << output;
    EXPECT_FALSE(fs::exists(dir_ / file)) << file;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "save"));
}

// A key configuration cut short and zeroed in a folder the game may not write: every input takes its default for this
// run, the player is told, and the file is left as it was (loading never writes it back).
TEST_F(Faults, ReadOnlySaveFolderKeepsItsFiles) {
  LinkGameData(dir_.path());
  const std::vector<unsigned char> damaged(20, 0);
  WriteBytes(dir_ / "save/keyconfig.dat", damaged);
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir_.path(), readOnly | fs::perms::owner_write);
  fs::permissions(dir_ / "save", readOnly);
  // Root may write anywhere, so the game runs as nobody there.
  const std::string asOtherUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  std::string output;
  EXPECT_EQ(RunKaedeAfter(asOtherUser, Headless({"--frames", "30"}), &output), 0) << output;
  fs::permissions(dir_ / "save", fs::perms::all);
  EXPECT_TRUE(Mentions(output, "save/keyconfig.dat: every input takes its default: no keyboard field names a key"))
      << output;
  EXPECT_FALSE(Mentions(output, "save/keyconfig.dat: cannot save")) << output;
  EXPECT_TRUE(Mentions(output, "save/save.dat: cannot save: Permission denied")) << output;
  EXPECT_EQ(ReadBytes(dir_ / "save/keyconfig.dat"), damaged);
}

// Without pictures, sounds or the script the game still boots and plays a stage, naming each file.
TEST_F(Faults, MissingDataFoldersAreNamedAndPlayGoesOn) {
  fs::create_directory(dir_ / "save");
  std::string output;
  EXPECT_EQ(RunKaede(Headless({"--stage", "1", "--frames", "300"}), &output), 0) << output;
  for (const char* file : {"image/GAZOU/BOMB.bmp: cannot load picture", "sound/jump.mp3: cannot load sound",
                           "dat/csv/kaiwa.csv: cannot read", "stage/stage0.dat: cannot read: missing"}) {
    EXPECT_TRUE(Mentions(output, file)) << file << "\n" << output;
  }
}

// Every picture and sound cut to a third of its length, one of each emptied: the game boots, plays a
// stage and its conversation without a crash.
TEST_F(Faults, TruncatedPicturesAndSoundsPlayOn) {
  CopyGameFolder("image");
  CopyGameFolder("sound");
  CopyGameFolder("dat");
  CopyGameFolder("stage");
  fs::create_directory(dir_ / "save");
  for (const char* folder : {"image", "sound"}) CutEveryFile(dir_ / folder);
  // Title, the opening conversation clicked through, then stage 1 with the heroine rising now and then.
  WriteText(dir_ / "input.txt", "30\n1 C\n20\n1 C\n20\n1 C\n20\n1 C\n20\n1 C\n100\n60 C\n100\n60 C RIGHT\n");
  std::string output;
  EXPECT_EQ(RunKaede(Headless({"--input", dir_ / "input.txt", "--frames", "500"}), &output), 0) << output;
  EXPECT_TRUE(Mentions(output, ": cannot load picture: ")) << output;
}

// Fonts without Japanese glyphs, or none at all: an error message and exit status 1 before any window.
TEST_F(Faults, NoJapaneseFontEndsAtStartWithStatusOne) {
  fs::create_directory(dir_ / "save");
  const std::string latinOnly = "/usr/share/fonts/truetype/dejavu";
  for (const std::string& fontFolder : {std::string(""), latinOnly}) {
    SCOPED_TRACE(fontFolder);
    if (!fontFolder.empty() && !fs::exists(fontFolder)) continue;
    const std::string conf = dir_ / "fonts.conf";
    std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    if (!fontFolder.empty()) text += "<dir>" + fontFolder + "</dir>\n";
    text += "<cachedir>" + (dir_ / "fontcache") + "</cachedir>\n</fontconfig>\n";
    WriteText(conf, text);
    std::string output;
    EXPECT_EQ(RunKaedeAfter("FONTCONFIG_FILE='" + conf + "' ", Headless({"--frames", "10"}), &output), 1) << output;
    EXPECT_TRUE(Mentions(output, "No Japanese font is installed")) << output;
    EXPECT_FALSE(fs::exists(dir_ / "save/keyconfig.dat")) << "the game did not start";
  }
}

// A window (on SDL's dummy video driver) with an audio driver that cannot open: every sound of the game
// still gets a handle, and playing, stopping and asking after them work in silence.
TEST_F(Faults, NoAudioDeviceLoadsAndPlaysInSilence) {
  LinkGameData(dir_.path());
  ScopedWorkdir cd(dir_.path());
  const char* video = std::getenv("SDL_VIDEODRIVER");
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  const std::string oldVideo = video ? video : "", oldAudio = audio ? audio : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  KitSettings windowed;
  windowed.headless = false;
  SetKitSettings(windowed);
  SetWindowed(true);
  KeepRunningInactive(true);  // a window on the dummy driver never gets the focus
  ASSERT_EQ(StartKit(), 0);
  ResetGameState();
  LoadAssets();
  for (int sound : game.sounds) {
    EXPECT_GT(sound, 0);
    PlaySoundHandle(sound, kPlayLoop);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    StopSoundHandle(sound);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
  }
  StopKit();
  KitSettings headless;
  headless.headless = true;
  SetKitSettings(headless);
  for (auto [name, value] : {std::pair{"SDL_VIDEODRIVER", oldVideo}, std::pair{"SDL_AUDIODRIVER", oldAudio}}) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
}

}  // namespace
