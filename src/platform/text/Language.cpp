// Switching the game's language and looking texts up in the English catalogue with libc's gettext (in a
// browser page, whose C library has no working gettext, with our own catalogue reader).
#include "platform/text/Language.h"

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/internal/MessageCatalogue.h"
#else
#include <libintl.h>
#endif

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/internal/FontTable.h"

namespace {

constexpr const char* kCatalogue = "/en/LC_MESSAGES/kaede.mo";

Language current = Language::kJapanese;
std::string lastLocaleDir;  // where UseLanguage found the catalogues

#ifdef __EMSCRIPTEN__
MessageCatalogue english;

bool ReadEnglish(const char* localeDir) { return LoadMessageCatalogue(std::string(localeDir) + kCatalogue, english); }

void SwitchEnglishOff() {}

const char* LookUp(const char* japanese) { return LookUpMessage(english, japanese); }

// The page marks its text with the language the game speaks (screen readers, translation offers).
void TellPage(Language language) {
  // clang-format off
  EM_ASM({ if (Module.onLanguage) Module.onLanguage($0 ? 'en' : 'ja'); }, language == Language::kEnglish);
  // clang-format on
}
#else
constexpr const char* kDomain = "kaede";

// What the process had before English was switched on, so that switching back leaves no trace in the
// environment that programs started later would inherit.
std::optional<std::string> savedLanguageVariable;
std::string savedMessagesLocale;
bool englishSwitchedOn = false;

bool SwitchEnglishOn() {
  if (!englishSwitchedOn) {
    const char* variable = std::getenv("LANGUAGE");
    savedLanguageVariable = variable ? std::optional<std::string>(variable) : std::nullopt;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    savedMessagesLocale = locale ? locale : "C";
    englishSwitchedOn = true;
  }
  // gettext reads LANGUAGE only under a messages locale other than "C"; C.UTF-8 comes with every glibc,
  // so English works on a machine with no English locale installed.
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) return false;
  setenv("LANGUAGE", "en", 1);
  return true;
}

void SwitchEnglishOff() {
  if (!englishSwitchedOn) return;
  if (savedLanguageVariable) {
    setenv("LANGUAGE", savedLanguageVariable->c_str(), 1);
  } else {
    unsetenv("LANGUAGE");
  }
  std::setlocale(LC_MESSAGES, savedMessagesLocale.c_str());
  englishSwitchedOn = false;
}

bool ReadEnglish(const char* localeDir) {
  if (!SwitchEnglishOn()) {
    SwitchEnglishOff();
    return false;
  }
  bindtextdomain(kDomain, localeDir);
  bind_textdomain_codeset(kDomain, "UTF-8");
  // Setting the domain again also makes gettext forget what it looked up under an earlier language.
  textdomain(kDomain);
  return true;
}

const char* LookUp(const char* japanese) { return dgettext(kDomain, japanese); }

void TellPage(Language) {}
#endif

}  // namespace

bool UseLanguage(Language language, const char* localeDir) {
  lastLocaleDir = localeDir ? localeDir : "";
  current = Language::kJapanese;
  SwitchEnglishOff();
  const bool ok =
      language == Language::kJapanese ||
      (localeDir && access((std::string(localeDir) + kCatalogue).c_str(), R_OK) == 0 && ReadEnglish(localeDir));
  if (ok) current = language;
  TellPage(current);
  return ok;
}

bool SwitchLanguage(Language language) {
  const std::string localeDir = lastLocaleDir;
  const bool ok = UseLanguage(language, localeDir.c_str());
  ReopenFontsForLanguage();
  return ok;
}

Language CurrentLanguage() { return current; }

const char* Translate(const char* japanese) {
  if (current == Language::kJapanese || !japanese || japanese[0] == '\0') return japanese;
  return LookUp(japanese);
}
