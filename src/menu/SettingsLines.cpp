// The settings screen's lines: language, volume, mute, full screen, the window's size and the assist.
#include "menu/SettingsLines.h"

#include <cstdio>

#include "input/KeyHelp.h"
#include "platform/audio/Sound.h"
#include "platform/system/Page.h"
#include "platform/text/Language.h"
#include "platform/video/Window.h"
#include "state/GameState.h"

namespace {

Settings saved;

constexpr const char* kLabels[kSettingsLines] = {"げんご",     "おんりょう",     "ミュート",
                                                 "ぜんがめん", "まどのおおきさ", "ゲームのはやさ",
                                                 "ミスなし",   "ゴースト",       "もどる"};

constexpr const char* kGhostValues[kGhostChoices] = {"オフ", "ベスト", "もくひょう"};

// A step past either end stays there: a step right from the loudest must never be silence.
int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

const char* OnOff(bool on) { return Translate(on ? "オン" : "オフ"); }

// The windowed size in whole times the picture; a size the player dragged counts as the factor it shows.
int WindowScale() {
  const int scale = GetKitSettings().windowWidth / kScreenWidth;
  return scale < 1 ? 1 : scale;
}

void StepLanguage() {
  const Language next = CurrentLanguage() == Language::kJapanese ? Language::kEnglish : Language::kJapanese;
  if (!SwitchLanguage(next)) return;
  saved.language = next == Language::kEnglish ? "en" : "ja";
  // The page's help line names the keys in the game's language.
  TellPageTheKeys();
}

// Each step is heard at the volume it sets.
void StepVolume(int direction) {
  const KitSettings& kit = GetKitSettings();
  const int volume = Clamp(kit.volume / kVolumeStep * kVolumeStep + direction * kVolumeStep, 0, 100);
  SetMasterVolume(volume, kit.mute);
  saved.volume = volume;
  PlaySoundHandle(game.sounds[kSoundPoka], kPlayOnce);
}

void StepMute() {
  const bool mute = !GetKitSettings().mute;
  SetMasterVolume(GetKitSettings().volume, mute);
  saved.mute = mute;
}

void StepFullscreen() {
  SetFullscreen(!GetKitSettings().fullscreen);
  saved.fullscreen = GetKitSettings().fullscreen;
}

void StepWindowSize(int direction) {
  SetWindowScale(Clamp(WindowScale() + direction, 1, LargestWindowScale()));
  saved.windowWidth = GetKitSettings().windowWidth;
  saved.windowHeight = GetKitSettings().windowHeight;
}

void StepSpeed(int direction) {
  game.gameSpeed = Clamp(GameSpeedPercent() + direction * kSpeedStep, kSlowestSpeed, 100);
  saved.speed = game.gameSpeed;
}

// Round the three choices either way.
void StepGhost(int direction) {
  game.ghost = (game.ghost + direction + kGhostChoices) % kGhostChoices;
  saved.ghost = game.ghost;
}

void StepNoMisses() {
  game.noMisses = !game.noMisses;
  saved.noMisses = game.noMisses;
}

}  // namespace

void KeepSavedSettings(const Settings& settings) { saved = settings; }

const Settings& SavedSettings() { return saved; }

void UseAssist(const Settings& settings) {
  game.gameSpeed = settings.speed;
  game.noMisses = settings.noMisses;
  game.ghost = settings.ghost;
}

bool SettingsLineShown(int line) {
  if (line == kWindowSizeLine) return !InBrowserPage();
  return line >= 0 && line < kSettingsLines;
}

bool SettingsLineChangeable(int line) {
  return SettingsLineShown(line) && line != kBackLine && !(line == kFullscreenLine && InBrowserPage());
}

const char* SettingsLineLabel(int line) {
  if (line == kFullscreenLine && InBrowserPage()) return Translate("ぜんがめん（ページ）");
  return line >= 0 && line < kSettingsLines ? Translate(kLabels[line]) : "";
}

const char* SettingsLineValue(int line) {
  static char number[16];
  switch (line) {
    // Each language is named in its own words, so that a player who cannot read the other one finds theirs.
    case kLanguageLine: return CurrentLanguage() == Language::kJapanese ? "日本語" : "English";
    case kVolumeLine: std::snprintf(number, sizeof number, "%d", GetKitSettings().volume); return number;
    case kMuteLine: return OnOff(GetKitSettings().mute);
    case kFullscreenLine: return OnOff(InBrowserPage() ? PageIsFullscreen() : GetKitSettings().fullscreen);
    case kWindowSizeLine: std::snprintf(number, sizeof number, "%d×", WindowScale()); return number;
    case kSpeedLine: std::snprintf(number, sizeof number, "%d%%", GameSpeedPercent()); return number;
    case kNoMissesLine: return OnOff(game.noMisses);
    case kGhostLine: return game.ghost >= 0 && game.ghost < kGhostChoices ? Translate(kGhostValues[game.ghost]) : "";
    default: return "";
  }
}

void StepSettingsLine(int line, int direction) {
  if (!SettingsLineChangeable(line)) return;
  switch (line) {
    case kLanguageLine: StepLanguage(); break;
    case kVolumeLine: StepVolume(direction); break;
    case kMuteLine: StepMute(); break;
    case kFullscreenLine: StepFullscreen(); break;
    case kWindowSizeLine: StepWindowSize(direction); break;
    case kSpeedLine: StepSpeed(direction); break;
    case kNoMissesLine: StepNoMisses(); break;
    case kGhostLine: StepGhost(direction); break;
    default: break;
  }
}
