// The queue of the frame's drawing calls, and the test that skips a frame whose drawing repeats the last one.
#include "platform/internal/DrawQueue.h"

#include <vector>

#include "platform/internal/KitCore.h"

namespace {

enum class DrawKind : Uint8 { kClear, kCopy, kFilledBox, kOutlineBox };

struct QueuedDraw {
  DrawKind kind = DrawKind::kClear;
  Uint8 red = 0, green = 0, blue = 0;  // brightness for copies, colour for boxes
  Uint8 alpha = 255;                   // copies: laid over the canvas at alpha / 255
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};  // the box, for boxes
  SDL_FRect target{};
  double degrees = 0;
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool operator==(const QueuedDraw& a, const QueuedDraw& b) {
  return a.kind == b.kind && a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha &&
         a.flip == b.flip && a.texture == b.texture && SameRect(a.source, b.source) && SameRect(a.target, b.target) &&
         a.degrees == b.degrees;
}

std::vector<QueuedDraw> frameDraws;  // this frame's calls, in order
size_t nextToRun = 0;                // frameDraws before this index are drawn already
std::vector<QueuedDraw> shownDraws;  // the calls whose picture the canvas holds
bool texturesForgotten = false;      // a texture of this frame's calls is gone: its address proves nothing

void Run(const QueuedDraw& draw) {
  SDL_Renderer* renderer = kitCore.renderer;
  switch (draw.kind) {
    case DrawKind::kClear:
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      break;
    case DrawKind::kCopy:
      SDL_SetTextureColorMod(draw.texture, draw.red, draw.green, draw.blue);
      SDL_SetTextureAlphaMod(draw.texture, draw.alpha);
      if (draw.degrees == 0 && draw.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, draw.texture, &draw.source, &draw.target);
      } else {
        SDL_RenderCopyExF(renderer, draw.texture, &draw.source, &draw.target, draw.degrees, nullptr, draw.flip);
      }
      break;
    case DrawKind::kFilledBox:
    case DrawKind::kOutlineBox:
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, draw.red, draw.green, draw.blue, 255);
      if (draw.kind == DrawKind::kFilledBox) {
        SDL_RenderFillRect(renderer, &draw.source);
      } else {
        SDL_RenderDrawRect(renderer, &draw.source);
      }
      break;
  }
}

}  // namespace

void QueueClear() { frameDraws.push_back(QueuedDraw{}); }

void QueueCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
               SDL_RendererFlip flip, const Uint8* bright, Uint8 alpha) {
  frameDraws.push_back(
      QueuedDraw{DrawKind::kCopy, bright[0], bright[1], bright[2], alpha, flip, texture, source, target, degrees});
}

void QueueBox(const SDL_Rect& box, unsigned int colour, bool filled) {
  frameDraws.push_back(QueuedDraw{filled ? DrawKind::kFilledBox : DrawKind::kOutlineBox,
                                  static_cast<Uint8>(colour >> 16 & 0xFF), static_cast<Uint8>(colour >> 8 & 0xFF),
                                  static_cast<Uint8>(colour & 0xFF), 255, SDL_FLIP_NONE, nullptr, box});
}

void RunQueuedDraws() {
  if (!kitCore.renderer) return;
  for (; nextToRun < frameDraws.size(); ++nextToRun) Run(frameDraws[nextToRun]);
  SDL_RenderFlush(kitCore.renderer);
}

void ForgetDrawnTextures() {
  RunQueuedDraws();
  shownDraws.clear();
  texturesForgotten = true;
}

// Only a frame that starts from a cleared canvas repeats exactly: one drawn over the last picture would blend twice.
bool FinishFrameDrawing() {
  const bool repeated =
      nextToRun == 0 && !frameDraws.empty() && frameDraws.front().kind == DrawKind::kClear && frameDraws == shownDraws;
  const bool drew = !frameDraws.empty();
  if (!repeated) RunQueuedDraws();
  if (drew) shownDraws.swap(frameDraws);
  if (texturesForgotten) shownDraws.clear();
  frameDraws.clear();
  nextToRun = 0;
  texturesForgotten = false;
  return drew && !repeated;
}

void StopDrawQueue() {
  frameDraws = {};
  shownDraws = {};
  nextToRun = 0;
  texturesForgotten = false;
}
