// Start-up settings: key configuration, progress, fonts and the constant tables; the progress file.
#pragma once

// Called once by the boot row, after LoadAssets and before the conversation script is read.
void LoadStartupSettings();
// Reads save/save.dat into progress (called by LoadStartupSettings); a missing file is written as all zero.
void LoadProgress();
// Writes progress to save/save.dat; called when the stage-clear screen ends.
void SaveProgress();
// The game's four fonts in the face of the language in use; called by the start-up settings.
void CreateGameFonts();
