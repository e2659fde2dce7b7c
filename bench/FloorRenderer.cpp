// The drawing floor: pictures and texts loaded once, then each frame submitted with plain SDL calls.
#include "FloorRenderer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <numbers>

#include "platform/internal/FontTable.h"
#include "platform/internal/ImageTable.h"
#include "state/GameState.h"

namespace {

// The colour the game's pictures leave out.
constexpr Uint8 kKeyRed = 128, kKeyGreen = 128, kKeyBlue = 255;

// The source rectangle of a file's cell, as the game's image table cut it.
SDL_Rect SourceOf(const std::string& file, int cell) {
  // Handles count up from 1 without gaps as far as this search goes: the first one FindImage has
  // no image for ends it.
  for (int handle = 1; const KitImage* image = FindImage(handle); ++handle) {
    if (image->file == file && image->cell == cell) return image->source;
  }
  // A cell not in the table gives a 0 x 0 source, so the scaled target in Prepare is empty too and
  // the call is dropped there.
  return SDL_Rect{};
}

// The first of the game's fonts with this size wins, and the default font stands in when none has
// it. The result can still be null, which Prepare checks.
const KitFont* FontOfSize(int size) {
  for (int handle : game.fonts) {
    const KitFont* font = FindFont(handle);
    if (font && font->size == size) return font;
  }
  return FindFont(DefaultFontHandle());
}

}  // namespace

// The software renderer draws into the canvas's own pixels, so the canvas has to outlive it.
FloorRenderer::FloorRenderer() {
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = SDL_CreateSoftwareRenderer(canvas_);
}

// Textures belong to their renderer and the renderer draws on the canvas, so they go in that
// order. The texture pointers in calls_ are borrowed from files_ and texts_ and are not freed
// again.
FloorRenderer::~FloorRenderer() {
  for (auto& [file, textures] : files_) {
    SDL_DestroyTexture(textures.first);
    SDL_DestroyTexture(textures.second);
  }
  for (SDL_Texture* text : texts_) SDL_DestroyTexture(text);
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(canvas_);
}

// Turns the log into calls_ in its own order, which is also the drawing order. Brightness is a
// running state: a "bright" call adds nothing to calls_, but is copied into each image that
// follows it.
void FloorRenderer::Prepare(const std::vector<DrawCall>& calls) {
  Uint8 bright[3] = {255, 255, 255};
  for (const DrawCall& call : calls) {
    FloorCall out;
    if (call.op == "bright") {
      for (int i = 0; i < 3; ++i) bright[i] = static_cast<Uint8>(call.bright[i]);
      continue;
    }
    if (call.op == "box") {
      out.kind = FloorCall::kBox;
      // The second corner is exclusive: x = 10 and x2 = 50 give a width of 40.
      out.target = {static_cast<float>(call.x), static_cast<float>(call.y), static_cast<float>(call.x2 - call.x),
                    static_cast<float>(call.y2 - call.y)};
      // The colour is packed as 0xRRGGBB and each cast keeps the low byte: 0x3366AA becomes 0x33,
      // 0x66, 0xAA.
      out.colour = {static_cast<Uint8>(call.colour >> 16), static_cast<Uint8>(call.colour >> 8),
                    static_cast<Uint8>(call.colour), 255};
      out.filled = call.filled != 0;
      if (out.target.w <= 0 || out.target.h <= 0) continue;
    } else if (call.op == "text") {
      const KitFont* font = FontOfSize(call.fontSize);
      if (!font || call.text.empty()) continue;
      const SDL_Color colour{static_cast<Uint8>(call.colour >> 16), static_cast<Uint8>(call.colour >> 8),
                             static_cast<Uint8>(call.colour), 255};
      SDL_Surface* surface = TTF_RenderUTF8_Solid(font->font, call.text.c_str(), colour);
      if (!surface) continue;
      out.kind = FloorCall::kText;
      out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      out.source = {0, 0, surface->w, surface->h};
      out.target = {static_cast<float>(call.x), static_cast<float>(call.y), static_cast<float>(surface->w),
                    static_cast<float>(surface->h)};
      SDL_FreeSurface(surface);
      // Each text call gets a texture of its own, even for a repeated text; this list owns them.
      texts_.push_back(out.texture);
    } else {
      if (call.image.empty()) continue;
      // A file is tried once. If loading fails, its entry stays with two null textures, and later
      // calls for it are dropped by the check below.
      auto [entry, fresh] = files_.try_emplace(call.image);
      if (fresh) {
        SDL_Surface* loaded = SDL_LoadBMP(call.image.c_str());
        SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (surface) {
          // The plain texture is made before the colour key is set, so it keeps the key colour as
          // ordinary pixels; the second one leaves it out.
          entry->second.first = SDL_CreateTextureFromSurface(renderer_, surface);
          SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, kKeyRed, kKeyGreen, kKeyBlue));
          entry->second.second = SDL_CreateTextureFromSurface(renderer_, surface);
          SDL_SetTextureBlendMode(entry->second.first, SDL_BLENDMODE_NONE);
          SDL_SetTextureBlendMode(entry->second.second, SDL_BLENDMODE_BLEND);
          SDL_FreeSurface(surface);
        }
      }
      out.kind = FloorCall::kImage;
      out.texture = call.transparent == 1 ? entry->second.second : entry->second.first;
      out.source = SourceOf(call.image, call.cell);
      const float width = static_cast<float>(out.source.w * call.scale);
      const float height = static_cast<float>(out.source.h * call.scale);
      if (call.op == "image") {
        out.target = {static_cast<float>(call.x), static_cast<float>(call.y), width, height};
      } else {
        // Every other operation gives the picture's centre: a 32 x 32 cell at scale 1 and (100,
        // 80) starts at (84, 64).
        out.target = {static_cast<float>(call.x - width / 2), static_cast<float>(call.y - height / 2), width, height};
      }
      out.degrees = call.angle * 180.0 / std::numbers::pi;
      out.flip = call.mirrored == 1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
      for (int i = 0; i < 3; ++i) out.bright[i] = bright[i];
      if (!out.texture || out.target.w <= 0 || out.target.h <= 0) continue;
    }
    calls_.push_back(out);
  }
}

void FloorRenderer::DrawFrame() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const FloorCall& call : calls_) {
    switch (call.kind) {
      case FloorCall::kBox: {
        const SDL_Rect box{static_cast<int>(call.target.x), static_cast<int>(call.target.y),
                           static_cast<int>(call.target.w), static_cast<int>(call.target.h)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, 255);
        if (call.filled) {
          SDL_RenderFillRect(renderer_, &box);
        } else {
          SDL_RenderDrawRect(renderer_, &box);
        }
        break;
      }
      case FloorCall::kText: {
        const SDL_Rect target{static_cast<int>(call.target.x), static_cast<int>(call.target.y),
                              static_cast<int>(call.target.w), static_cast<int>(call.target.h)};
        SDL_RenderCopy(renderer_, call.texture, nullptr, &target);
        break;
      }
      case FloorCall::kImage:
        // The colour factor is stored in the texture, which calls for the same file share, so it
        // is set again before each copy.
        SDL_SetTextureColorMod(call.texture, call.bright[0], call.bright[1], call.bright[2]);
        if (call.degrees == 0 && call.flip == SDL_FLIP_NONE) {
          SDL_RenderCopyF(renderer_, call.texture, &call.source, &call.target);
        } else {
          // With no centre given, SDL turns the picture about the middle of its target.
          SDL_RenderCopyExF(renderer_, call.texture, &call.source, &call.target, call.degrees, nullptr, call.flip);
        }
        break;
    }
  }
  // SDL may queue drawing commands; reading one pixel back makes it carry them out, so their cost
  // falls inside the timed frame. The 4 is the row length in bytes of that one pixel.
  Uint32 pixel = 0;
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGB888, &pixel, 4);
}
