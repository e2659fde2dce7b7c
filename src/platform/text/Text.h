// The kit's fonts and texts. Texts are UTF-8; CP932 bytes from data files are converted first.
#pragma once

#include <cstddef>

// Whether any installed font has Japanese glyphs; without one no text of the game can be shown.
bool JapaneseFontInstalled();
// A font handle (> 0), or -1 (also when no Japanese font is installed). "ＭＳ ゴシック" resolves to an installed
// Japanese gothic face. Glyphs are drawn plain, without anti-aliasing.
int CreateFontHandle(const char* face, int size, int thickness);
// The font file a handle was opened from ("" for an unknown handle), for tests and diagnostics.
const char* FontFilePath(int font);

// Draws a text with its top-left corner at (x, y).
void DrawTextWithFont(int x, int y, const char* utf8, unsigned int colour, int font);
// The width in pixels a text takes when drawn with a font; -1 for an unknown font.
int GetTextWidth(const char* utf8, int font);
// printf-style formatted text (results up to 2048 bytes).
void DrawFormattedText(int x, int y, unsigned int colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The same with the kit's default font.
void DrawFormattedTextDefault(int x, int y, unsigned int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Converts CP932 (Shift-JIS) bytes to UTF-8 into out (always NUL-terminated). Returns out.
char* Cp932ToUtf8(const char* cp932, char* out, size_t outSize);
