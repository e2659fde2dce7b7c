// Reading settings.txt: UTF-8 "key=value" lines.
#pragma once

#include "state/Settings.h"

constexpr const char* kSettingsPath = "settings.txt";

// Called by the runner before the kit starts. A missing file, unknown keys and values out of range leave
// the defaults.
Settings ReadSettingsFile(const char* path);
