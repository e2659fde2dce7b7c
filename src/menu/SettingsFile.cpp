// Reading and writing settings.txt: UTF-8 "key=value" lines, unknown keys ignored, bad values left at their defaults.
#include "menu/SettingsFile.h"

#include <charconv>
#include <sstream>

#include "platform/files/Files.h"

namespace {

// The window never opens smaller than the game's picture; the upper bound only keeps a typo from asking for a window no
// screen has.
constexpr int kMinWidth = 640, kMinHeight = 480, kMaxSide = 16384;
constexpr int kMaxVolume = 100;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A whole decimal number in [low, high] into out; anything else leaves out alone.
void ReadNumber(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc() && stop == end && value >= low && value <= high) out = value;
}

void ReadFlag(std::string_view text, bool& out) {
  if (text == "0") out = false;
  if (text == "1") out = true;
}

void ReadGhost(std::string_view text, int& out) {
  for (int choice = 0; choice < kGhostChoices; ++choice) {
    if (text == kGhostWords[choice]) out = choice;
  }
}

void ApplyLine(std::string_view key, std::string_view value, Settings& s) {
  if (key == "window_width") ReadNumber(value, kMinWidth, kMaxSide, s.windowWidth);
  if (key == "window_height") ReadNumber(value, kMinHeight, kMaxSide, s.windowHeight);
  if (key == "fullscreen") ReadFlag(value, s.fullscreen);
  if (key == "volume") ReadNumber(value, 0, kMaxVolume, s.volume);
  if (key == "mute") ReadFlag(value, s.mute);
  if (key == "language" && (value == "ja" || value == "en")) s.language = value;
  if (key == "speed") {
    int speed = 0;
    ReadNumber(value, kSlowestSpeed, 100, speed);
    if (speed % kSpeedStep == 0 && speed != 0) s.speed = speed;
  }
  if (key == "no_misses") ReadFlag(value, s.noMisses);
  if (key == "ghost") ReadGhost(value, s.ghost);
}

}  // namespace

Settings ParseSettings(std::string_view text) {
  Settings settings;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    ApplyLine(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
  }
  return settings;
}

std::string FormatSettings(const Settings& s) {
  std::ostringstream text;
  text << "window_width=" << s.windowWidth << "\n"
       << "window_height=" << s.windowHeight << "\n"
       << "fullscreen=" << (s.fullscreen ? 1 : 0) << "\n"
       << "volume=" << s.volume << "\n"
       << "mute=" << (s.mute ? 1 : 0) << "\n"
       << "speed=" << s.speed << "\n"
       << "no_misses=" << (s.noMisses ? 1 : 0) << "\n"
       << "ghost=" << (s.ghost >= 0 && s.ghost < kGhostChoices ? kGhostWords[s.ghost] : kGhostWords[kGhostOff]) << "\n";
  // An unchosen language stays unwritten, so the environment keeps choosing it.
  if (!s.language.empty()) text << "language=" << s.language << "\n";
  return text.str();
}

Settings ReadSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) return Settings{};
  return ParseSettings(text);
}

bool WriteSettingsFile(const std::string& name, const Settings& settings) {
  const std::string text = FormatSettings(settings);
  return SaveFileAtomically(name.c_str(), text.data(), text.size());
}
