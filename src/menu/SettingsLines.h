// The lines of the settings screen: what each one shows and how Left and Right change it, at once and for good.
#pragma once

#include "state/Settings.h"

// The lines in the order they stand on the screen.
enum SettingsLine {
  kLanguageLine,
  kVolumeLine,
  kMuteLine,
  kFullscreenLine,
  kWindowSizeLine,
  kSpeedLine,
  kNoMissesLine,
  kGhostLine,
  kBackLine,
  kSettingsLines
};

constexpr int kVolumeStep = 10;

// Called by the runner once the settings are read: the values the screen saves, with the run's own choices (options
// on the command line) left out. The screen changes both these and the running game.
void KeepSavedSettings(const Settings& saved);
const Settings& SavedSettings();
// The game's speed, "no misses" and the ghost from the settings; the runner calls it at start-up.
void UseAssist(const Settings& settings);

// Whether a line stands on the screen: the window's size is the desktop's, a page keeps its canvas's size.
bool SettingsLineShown(int line);
// Whether Left and Right change it: a page's full screen is the page's own button, and the screen only shows it.
bool SettingsLineChangeable(int line);
// The label and the value as drawn, in the language in use; the back line has no value ("").
const char* SettingsLineLabel(int line);
const char* SettingsLineValue(int line);
// Left (-1) or Right (+1) on a line: a number moves one step and stops at its ends, a choice of two flips; the game
// takes it at once, and SavedSettings() holds it.
void StepSettingsLine(int line, int direction);
