// Choosing the language: a Japanese locale, C, POSIX or no locale at all keeps the game Japanese, its own
// language; any other named language gives English.
#include "app/LanguageChoice.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

Language FromCode(const std::string& code) { return code == "en" ? Language::kEnglish : Language::kJapanese; }

// A locale name such as "ja_JP.UTF-8", "C.UTF-8" or "en_GB"; LANGUAGE may list several ("de:en"), and its
// first entry is the player's first choice.
Language FromLocale(const std::string& locale) {
  const std::string first = locale.substr(0, locale.find(':'));
  const std::string name = first.substr(0, first.find_first_of("_.@"));
  if (name.empty() || name == "C" || name == "POSIX" || name == "ja") return Language::kJapanese;
  return Language::kEnglish;
}

}  // namespace

LocaleEnvironment ReadLocaleEnvironment() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

Language ChooseLanguage(const std::string& option, const std::string& setting, const LocaleEnvironment& env) {
  if (!option.empty()) return FromCode(option);
  if (!setting.empty()) return FromCode(setting);
  for (const std::string* variable : {&env.language, &env.lcAll, &env.lcMessages, &env.lang}) {
    if (!variable->empty()) return FromLocale(*variable);
  }
  return Language::kJapanese;
}
