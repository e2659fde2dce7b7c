// Reading and writing settings.txt: UTF-8 "key=value" lines, unknown keys ignored, bad values left at their defaults.
#pragma once

#include <string>
#include <string_view>

#include "state/Settings.h"

constexpr const char* kSettingsPath = "settings.txt";

// The settings in a file's text; every key that is missing or holds a value out of range keeps its default.
Settings ParseSettings(std::string_view text);
// The file's text for these settings, one "key=value" line per key.
std::string FormatSettings(const Settings& settings);

// Settings from the file at path; the defaults when it cannot be read.
Settings ReadSettingsFile(const std::string& path);
// Saves the settings as the game's file `name` (in the player's folder), whole or not at all; false, with
// the reason reported, when it could not be saved.
bool WriteSettingsFile(const std::string& name, const Settings& settings);
