// Reading settings.txt: UTF-8 "key=value" lines; anything the game does not know is passed over.
#include "app/SettingsFile.h"

#include <fstream>
#include <string>

namespace {

// Lays the lines of a settings file over default Settings: each is split at its first equals sign,
// both sides are trimmed, and a pair that is not accepted changes nothing. A later accepted line
// replaces an earlier one.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // Trimming the \r lets a file with Windows line ends match, as "ja\r" becomes "ja".
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

void ApplySetting(Settings& settings, const std::string& key, const std::string& value) {
  if (key == "language" && (value == "ja" || value == "en")) settings.language = value;
}

}  // namespace

Settings ReadSettingsFile(const char* path) {
  Settings settings;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    ApplySetting(settings, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
  }
  return settings;
}
