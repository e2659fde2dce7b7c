// The four key configurations, their defaults, and the file save/keyconfig.dat.
#pragma once

void SetDefaultKeyConfig();
// Start-up: reads the file, or writes the defaults when it cannot be opened or is damaged.
void LoadKeyConfig();
// Writes all four records; called when the player confirms an assignment. False when the save failed.
bool SaveKeyConfig();
