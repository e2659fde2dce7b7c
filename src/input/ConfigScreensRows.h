// The nine rows of the key-assignment screen and the KeyConfig field each one edits.
#pragma once

#include <cstdint>

#include "state/GameState.h"

constexpr int kAssignRows = 9;
constexpr int kFirstButtonRow = 4;  // rows 0-3 are directions, shown for keyboards only

// The field of config that assignment row row (0-8) edits: down, left, right, up, button1 ... button5.
int32_t& AssignRowField(KeyConfig& config, int row);

// The first key, in the screen's scan order (ascending codes, ":" left out), whose counter is 1; -1 if none.
int FirstNewlyPressedKey();

// Whether the device being configured (configDevice) is a pad: devices 0 and 2.
bool ConfigDeviceIsPad();
// Whether it is a keyboard: devices 1 and 3.
bool ConfigDeviceIsKeyboard();
