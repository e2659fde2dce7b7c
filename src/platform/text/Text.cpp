// Drawing texts with a font; rendered texts are kept as textures so a text shown every frame costs a copy.
#include "platform/text/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/internal/DrawLogKit.h"
#include "platform/internal/DrawQueue.h"
#include "platform/internal/FontTable.h"
#include "platform/internal/KitCore.h"

namespace {

// Rendering a text costs about a millisecond; a few hundred cached ones cover every screen of the game.
constexpr size_t kCachedTexts = 384;
constexpr size_t kFormattedTextBytes = 2048;

struct CachedText {
  std::string key;
  SDL_Texture* texture = nullptr;  // nullptr for a text that renders to nothing (an empty one)
  int width = 0, height = 0;
};

std::list<CachedText> cache;  // most recently used first
std::unordered_map<std::string, std::list<CachedText>::iterator> cacheIndex;

// Built in one buffer that keeps its room, so looking up a text drawn every frame allocates nothing.
const std::string& CacheKey(int font, unsigned int colour, const char* text) {
  static std::string key;
  char head[32];
  std::snprintf(head, sizeof head, "%d:%u:", font, colour);
  key.assign(head);
  key += text;
  return key;
}

CachedText Render(const KitFont& font, unsigned int colour, const char* text, std::string key) {
  CachedText rendered{std::move(key)};
  const SDL_Color colourOfText{static_cast<Uint8>(colour >> 16 & 0xFF), static_cast<Uint8>(colour >> 8 & 0xFF),
                               static_cast<Uint8>(colour & 0xFF), 255};
  // Solid rendering: plain glyphs without anti-aliasing.
  SDL_Surface* surface = TTF_RenderUTF8_Solid(font.font, text, colourOfText);
  if (!surface) return rendered;
  rendered.texture = SDL_CreateTextureFromSurface(kitCore.renderer, surface);
  rendered.width = surface->w;
  rendered.height = surface->h;
  SDL_FreeSurface(surface);
  return rendered;
}

const CachedText& FindOrRender(const KitFont& font, int fontHandle, unsigned int colour, const char* text) {
  const std::string& key = CacheKey(fontHandle, colour, text);
  auto known = cacheIndex.find(key);
  if (known != cacheIndex.end()) {
    cache.splice(cache.begin(), cache, known->second);
    return cache.front();
  }
  if (cache.size() >= kCachedTexts) {
    if (cache.back().texture) {
      ForgetDrawnTextures();
      SDL_DestroyTexture(cache.back().texture);
    }
    cacheIndex.erase(cache.back().key);
    cache.pop_back();
  }
  cache.push_front(Render(font, colour, text, key));
  cacheIndex.emplace(cache.front().key, cache.begin());
  return cache.front();
}

void RecordText(int x, int y, const char* text, unsigned int colour, const KitFont* font) {
  if (!DrawLogActive()) return;
  DrawCall call = DrawCallAt("text", x, y);
  call.text = text;
  call.colour = colour;
  call.fontSize = font ? font->size : 0;
  // The size the text takes on the picture, as rendering makes it (an empty text takes none).
  if (font && text[0] != '\0' && TTF_SizeUTF8(font->font, text, &call.w, &call.h) != 0) call.w = call.h = 0;
  RecordDrawCall(call);
}

}  // namespace

void DrawTextWithFont(int x, int y, const char* utf8, unsigned int colour, int font) {
  if (!utf8) utf8 = "";
  const KitFont* kitFont = FindFont(font);
  RecordText(x, y, utf8, colour, kitFont);
  if (!kitFont || !KitDraws() || utf8[0] == '\0') return;
  const CachedText& text = FindOrRender(*kitFont, font, colour & 0xFFFFFF, utf8);
  if (!text.texture) return;
  static constexpr Uint8 kUnchanged[3] = {255, 255, 255};
  QueueCopy(text.texture, SDL_Rect{0, 0, text.width, text.height},
            SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(text.width),
                      static_cast<float>(text.height)},
            0, SDL_FLIP_NONE, kUnchanged);
}

int GetTextWidth(const char* utf8, int font) {
  const KitFont* kitFont = FindFont(font);
  if (!kitFont) return -1;
  int width = 0;
  if (!utf8 || utf8[0] == '\0' || TTF_SizeUTF8(kitFont->font, utf8, &width, nullptr) != 0) return 0;
  return width;
}

namespace {

void DrawFormatted(int x, int y, unsigned int colour, int font, const char* format, va_list arguments) {
  char text[kFormattedTextBytes];
  std::vsnprintf(text, sizeof text, format, arguments);
  DrawTextWithFont(x, y, text, colour, font);
}

}  // namespace

void DrawFormattedText(int x, int y, unsigned int colour, int font, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  DrawFormatted(x, y, colour, font, format, arguments);
  va_end(arguments);
}

void DrawFormattedTextDefault(int x, int y, unsigned int colour, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  DrawFormatted(x, y, colour, DefaultFontHandle(), format, arguments);
  va_end(arguments);
}

void StopTextCache() {
  ForgetDrawnTextures();
  for (CachedText& text : cache) {
    if (text.texture) SDL_DestroyTexture(text.texture);
  }
  cache.clear();
  cacheIndex.clear();
}
