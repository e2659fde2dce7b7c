// Choosing the language: the option, then settings.txt, then the locale variables in gettext's order.
#include <gtest/gtest.h>

#include <string>

#include "app/LanguageChoice.h"
#include "menu/SettingsFile.h"
#include "support/TestSupport.h"

namespace {

struct ChoiceCase {
  const char* option;
  const char* setting;
  LocaleEnvironment env;
  Language expected;
};

constexpr Language kJa = Language::kJapanese;
constexpr Language kEn = Language::kEnglish;

const ChoiceCase kChoiceCases[] = {
    // No locale at all, C and POSIX keep the game's own language.
    {"", "", {}, kJa},
    {"", "", {"", "", "", "C"}, kJa},
    {"", "", {"", "", "", "C.UTF-8"}, kJa},
    {"", "", {"", "POSIX", "", "en_US.UTF-8"}, kJa},
    // A Japanese locale, whatever its encoding.
    {"", "", {"", "", "", "ja_JP.UTF-8"}, kJa},
    {"", "", {"", "", "", "ja_JP.eucJP"}, kJa},
    {"", "", {"ja", "", "", ""}, kJa},
    // Any other named language is English.
    {"", "", {"", "", "", "en_US.UTF-8"}, kEn},
    {"", "", {"", "", "", "de_DE@euro"}, kEn},
    {"", "", {"", "", "fr_FR.UTF-8", "ja_JP.UTF-8"}, kEn},
    // LANGUAGE comes first, and its first entry counts.
    {"", "", {"en:ja", "", "", "ja_JP.UTF-8"}, kEn},
    {"", "", {"ja:en", "en_GB.UTF-8", "", ""}, kJa},
    // LC_ALL before LC_MESSAGES before LANG.
    {"", "", {"", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, kJa},
    {"", "", {"", "", "C", "en_US.UTF-8"}, kJa},
    // The settings file beats the environment; the option beats both.
    {"", "en", {"", "", "", "ja_JP.UTF-8"}, kEn},
    {"", "ja", {"", "", "", "en_US.UTF-8"}, kJa},
    {"ja", "en", {"en", "", "", "en_US.UTF-8"}, kJa},
    {"en", "ja", {}, kEn},
};

TEST(LanguageChoice, OptionThenSettingThenLocale) {
  for (const ChoiceCase& c : kChoiceCases) {
    EXPECT_EQ(ChooseLanguage(c.option, c.setting, c.env), c.expected)
        << "option '" << c.option << "' setting '" << c.setting << "' LANGUAGE '" << c.env.language << "' LC_ALL '"
        << c.env.lcAll << "' LC_MESSAGES '" << c.env.lcMessages << "' LANG '" << c.env.lang << "'";
  }
}

struct SettingsCase {
  const char* text;
  const char* language;
};

const SettingsCase kSettingsCases[] = {
    {"language=en\n", "en"},
    {"window_width=800\r\nlanguage = ja \r\nvolume=40\r\n", "ja"},
    {"language=fr\n", ""},  // not a language the game speaks: the environment decides
    {"language=\n", ""},
    {"languageen\n", ""},
    {"colour=blue\nlanguage=en", "en"},  // unknown keys are passed over; no line end at the end of the file
};

TEST(SettingsFile, ReadsTheLanguageAndPassesOverTheRest) {
  TempDir dir;
  for (const SettingsCase& c : kSettingsCases) {
    WriteText(dir / "settings.txt", c.text);
    EXPECT_EQ(ReadSettingsFile((dir / "settings.txt").c_str()).language, c.language) << c.text;
  }
}

TEST(SettingsFile, MissingFileLeavesTheChoiceToTheEnvironment) {
  TempDir dir;
  EXPECT_EQ(ReadSettingsFile((dir / "settings.txt").c_str()).language, "");
}

}  // namespace
