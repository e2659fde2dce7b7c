// The four key configurations, their defaults, and the file save/keyconfig.dat.
#pragma once

#include "state/GameState.h"

// The configuration field of each logical button, in ButtonId order.
inline constexpr int32_t KeyConfig::*kButtonFields[kButtonCount] = {
    &KeyConfig::left,    &KeyConfig::right,   &KeyConfig::down,    &KeyConfig::up,     &KeyConfig::button1,
    &KeyConfig::button2, &KeyConfig::button3, &KeyConfig::button4, &KeyConfig::button5};

void SetDefaultKeyConfig();
// Configuration 0-3 (1P pad, 1P keyboard, 2P pad, 2P keyboard) as a first start has it.
const KeyConfig& DefaultKeyConfig(int index);
// Start-up: reads the file, mending a short or wiped one in memory only, or writes the defaults when there is none.
void LoadKeyConfig();
// Writes all four records; called when the player confirms an assignment. False when the save failed.
bool SaveKeyConfig();
