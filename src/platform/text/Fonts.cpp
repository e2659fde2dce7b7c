// Creating fonts: a face name is resolved through fontconfig to an installed font that has the glyphs of the
// language in use (Japanese, or English), and opened.
#include <SDL_ttf.h>
#ifdef KAEDE_SHIPPED_FONTS
#include "platform/files/Paths.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <string>
#include <vector>

#include "platform/internal/FontTable.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"

namespace {

constexpr int kDefaultFontSize = 16;
const char* const kGameFace = "ＭＳ ゴシック";

struct FontFile {
  std::string path;
  int index = 0;
};

struct KitFontEntry {
  KitFont font;
  std::string path;
  std::string face;  // the name the game asked for
};

std::vector<KitFontEntry> fonts;  // handle h is entry h - 1
std::map<std::string, FontFile> resolvedFaces;
int defaultFont = 0;
bool fontconfigUsed = false;

#ifdef KAEDE_SHIPPED_FONTS
// A build without fontconfig (the browser page) carries the game's fonts in its data: every face is the
// Japanese one, or in English the narrow Latin one.
const FontFile& ResolveFace(const std::string&) {
  static const FontFile japanese{PathForReading("font/gothic.ttf"), 0};
  static const FontFile english{PathForReading("font/latin.ttf"), 0};
  return CurrentLanguage() == Language::kEnglish ? english : japanese;
}
#else
// The fontconfig name of the language whose texts the fonts draw.
const char* LanguageOfTexts() { return CurrentLanguage() == Language::kEnglish ? "en" : "ja"; }

bool SupportsLanguage(FcPattern* match, const char* language) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) != FcResultMatch) return false;
  return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

// The best installed match for the face that can show the language; family is "" for any face.
FontFile MatchFace(const char* family, const char* language) {
  FontFile found;
  FcPattern* pattern = FcPatternCreate();
  if (family[0] != '\0') FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // Without the language, fontconfig answers an unknown face with a Latin-only font.
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && SupportsLanguage(match, language)) {
    found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// A face installed by name wins when it has the language's glyphs; any other face falls back to one that
// has them. A face without the glyphs of the game's texts is never taken.
const FontFile& ResolveFace(const std::string& face) {
  const char* language = LanguageOfTexts();
  const std::string key = std::string(language) + ':' + face;
  auto known = resolvedFaces.find(key);
  if (known != resolvedFaces.end()) return known->second;
  FontFile file;
  if (FcInit()) {
    fontconfigUsed = true;
    file = MatchFace(face.c_str(), language);
    if (file.path.empty()) file = MatchFace("", language);
  }
  return resolvedFaces.emplace(key, file).first->second;
}

#endif

// The game places an N-pixel font's texts as cells of N rows down from the y it gives, with lines N pixels
// apart and the last ones at the picture's bottom edge (a 16-pixel help line at y 465). Faces are designed with
// ascent and descent that take more than their size, and a few glyphs reach past even those, so the face is
// opened smaller until the tallest and lowest glyphs of the game's texts fit the cell's rows but its last,
// which stays empty between lines.
const char* const kTallestGlyphs = "ÁÉÖgjpqy|_()[]「」（）ぎぱギパ漢";

int DrawnHeight(TTF_Font* font) {
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, kTallestGlyphs, &width, &height) != 0) return 0;
  return height > TTF_FontHeight(font) ? height : TTF_FontHeight(font);
}

bool FitToCell(TTF_Font* font, int cell) {
  const int rows = cell > 1 ? cell - 1 : 1;
  if (DrawnHeight(font) <= rows) return true;
  // A first guess in proportion, then a size at a time, since the heights round differently at each size.
  int size = cell * rows / DrawnHeight(font) + 1;
  do {
    if (size < 1 || TTF_SetFontSize(font, size) != 0) return false;
    --size;
  } while (DrawnHeight(font) > rows);
  return true;
}

}  // namespace

bool JapaneseFontInstalled() { return !ResolveFace(kGameFace).path.empty(); }

bool StartFonts() { return TTF_WasInit() || TTF_Init() == 0; }

void StopFonts() {
  for (KitFontEntry& entry : fonts) TTF_CloseFont(entry.font.font);
  fonts.clear();
  defaultFont = 0;
  resolvedFaces.clear();
  if (TTF_WasInit()) TTF_Quit();
#ifndef KAEDE_SHIPPED_FONTS
  if (fontconfigUsed) FcFini();
#endif
  fontconfigUsed = false;
}

namespace {

// The face's file for the current language, opened at the size and fitted to its cell; nullptr when it cannot be.
TTF_Font* OpenFitted(const FontFile& file, int size) {
  if (file.path.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  if (font && !FitToCell(font, size)) {
    TTF_CloseFont(font);
    return nullptr;
  }
  return font;
}

}  // namespace

// Thickness is not used: the glyphs are drawn as the font file has them.
int CreateFontHandle(const char* face, int size, int) {
  if (!TTF_WasInit()) return -1;
  if (size <= 0) size = kDefaultFontSize;
  const std::string name = face ? face : "";
  const FontFile& file = ResolveFace(name);
  TTF_Font* font = OpenFitted(file, size);
  if (!font) return -1;
  fonts.push_back({{font, size}, file.path, name});
  return static_cast<int>(fonts.size());
}

void ReopenFontsForLanguage() {
  if (!TTF_WasInit()) return;
  bool changed = false;
  for (KitFontEntry& entry : fonts) {
    const FontFile& file = ResolveFace(entry.face);
    if (file.path == entry.path) continue;
    TTF_Font* font = OpenFitted(file, entry.font.size);
    if (!font) continue;  // the old face goes on drawing what it can
    TTF_CloseFont(entry.font.font);
    entry.font.font = font;
    entry.path = file.path;
    changed = true;
  }
  if (changed) StopTextCache();
}

const KitFont* FindFont(int handle) {
  if (handle <= 0 || handle > static_cast<int>(fonts.size())) return nullptr;
  return &fonts[handle - 1].font;
}

const char* FontFilePath(int font) {
  if (font <= 0 || font > static_cast<int>(fonts.size())) return "";
  return fonts[font - 1].path.c_str();
}

int DefaultFontHandle() {
  if (defaultFont == 0) defaultFont = CreateFontHandle(kGameFace, kDefaultFontSize, 0);
  return defaultFont;
}
