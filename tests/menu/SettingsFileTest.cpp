// The settings file: what each line sets, what falls back to the default, and the file written and read back.
#include <gtest/gtest.h>

#include "menu/SettingsFile.h"
#include "support/TestSupport.h"

namespace {

bool operator==(const Settings& a, const Settings& b) {
  return a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight && a.fullscreen == b.fullscreen &&
         a.volume == b.volume && a.mute == b.mute && a.language == b.language && a.speed == b.speed &&
         a.noMisses == b.noMisses && a.ghost == b.ghost;
}

Settings With(void (*change)(Settings&)) {
  Settings settings;
  change(settings);
  return settings;
}

TEST(SettingsFile, EachLineSetsItsKeyAndBadValuesKeepTheDefault) {
  struct Case {
    const char* text;
    Settings expected;
  };
  const Case cases[] = {
      {"", Settings{}},
      {"window_width=1280\nwindow_height=960\n", With([](Settings& s) { s.windowWidth = 1280, s.windowHeight = 960; })},
      {"fullscreen=1\nmute=1\n", With([](Settings& s) { s.fullscreen = true, s.mute = true; })},
      {"volume=0\n", With([](Settings& s) { s.volume = 0; })},
      {"volume=100\nlanguage=en\n", With([](Settings& s) { s.language = "en"; })},
      // Windows line ends and spaces around the parts, as a hand-edited file may have them.
      {" volume = 40 \r\nlanguage=en\r\n", With([](Settings& s) { s.volume = 40, s.language = "en"; })},
      {"volume=55", With([](Settings& s) { s.volume = 55; })},
      // Out of range, not a number, not a flag, not a language: the default stays.
      {"volume=101\nvolume=-1\nvolume=4x\nvolume=\n", Settings{}},
      {"window_width=639\nwindow_height=479\nwindow_width=99999\n", Settings{}},
      {"fullscreen=yes\nmute=2\nlanguage=fr\nlanguage=JA\n", Settings{}},
      // A later good line wins over an earlier one; unknown keys and lines without '=' are passed over.
      {"volume=10\nvolume=20\n", With([](Settings& s) { s.volume = 20; })},
      {"colour=blue\njust words\n=5\nmute=1\n", With([](Settings& s) { s.mute = true; })},
      // The assist: a speed of 50-100 percent in steps of 10, and a flag.
      {"speed=50\nno_misses=1\n", With([](Settings& s) { s.speed = 50, s.noMisses = true; })},
      {"speed=90\n", With([](Settings& s) { s.speed = 90; })},
      {"speed=40\nspeed=110\nspeed=75\nno_misses=yes\n", Settings{}},
      // The ghost by its word; a number or another case is no choice.
      {"ghost=best\n", With([](Settings& s) { s.ghost = kGhostBest; })},
      {"ghost=target\n", With([](Settings& s) { s.ghost = kGhostTarget; })},
      {"ghost=best\nghost=off\n", Settings{}},
      {"ghost=2\nghost=Best\nghost=\n", Settings{}},
  };
  for (const Case& c : cases) EXPECT_TRUE(ParseSettings(c.text) == c.expected) << c.text;
}

TEST(SettingsFile, WrittenFileReadsBackTheSame) {
  TempDir dir;
  Settings settings;
  settings.windowWidth = 1900;
  settings.windowHeight = 1000;
  settings.fullscreen = true;
  settings.volume = 35;
  settings.mute = true;
  settings.language = "en";
  settings.speed = 60;
  settings.noMisses = true;
  settings.ghost = kGhostTarget;
  const std::string path = dir / "settings.txt";
  ASSERT_TRUE(WriteSettingsFile(path, settings));
  EXPECT_TRUE(ReadSettingsFile(path) == settings);
  const std::vector<unsigned char> bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "window_width=1900\nwindow_height=1000\nfullscreen=1\nvolume=35\nmute=1\nspeed=60\nno_misses=1\n"
            "ghost=target\nlanguage=en\n");
}

TEST(SettingsFile, MissingOrUnwritableFileGivesDefaults) {
  TempDir dir;
  EXPECT_TRUE(ReadSettingsFile(dir / "none.txt") == Settings{});
  EXPECT_FALSE(WriteSettingsFile(dir / "no/such-folder/settings.txt", Settings{}));
}

}  // namespace
