// The four key configurations, their defaults, and the file save/keyconfig.dat.
#pragma once

void SetDefaultKeyConfig();
// Start-up: reads the file, or writes the defaults when it cannot be opened.
void LoadKeyConfig();
// Writes all four records; called when the player confirms an assignment.
void SaveKeyConfig();
