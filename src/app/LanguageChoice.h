// Which language the game speaks: the --lang option, else the settings file, else the locale environment.
#pragma once

#include <string>

#include "platform/text/Language.h"

// The locale variables in the order they are asked: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
struct LocaleEnvironment {
  std::string language, lcAll, lcMessages, lang;
};

LocaleEnvironment ReadLocaleEnvironment();
// option and setting are "ja", "en" or "" (not given).
Language ChooseLanguage(const std::string& option, const std::string& setting, const LocaleEnvironment& env);
