// The kit's table of opened fonts, shared by font creation and text drawing, and the text area's start and stop.
#pragma once

#include <SDL_ttf.h>

struct KitFont {
  TTF_Font* font = nullptr;
  int size = 0;  // pixels, as the game asked
};

// The font of a handle, or nullptr for handles that were never given out.
const KitFont* FindFont(int handle);
// The kit's own 16-pixel font, created the first time it is needed; -1 when it cannot be made.
int DefaultFontHandle();

// Called by StartKit and StopKit; StopTextCache releases the rendered texts kept as textures.
bool StartFonts();
void StopFonts();
void StopTextCache();
// After the language changed: every font whose face resolves to another file for the new language is opened again
// from it at its size (the same handles), and the rendered texts are dropped. A Latin face cannot draw Japanese.
void ReopenFontsForLanguage();
