// Start-up settings: key configuration, progress, fonts and the constant tables.
#pragma once

// Called once by the boot row, after LoadAssets and before the conversation script is read.
void LoadStartupSettings();
// The game's four fonts in the face of the language in use; called by the start-up settings.
void CreateGameFonts();
