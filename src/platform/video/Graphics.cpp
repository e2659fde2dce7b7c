// Drawing images, boxes and the draw brightness on the back buffer, and reading the back buffer back.
#include "platform/video/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <numbers>

#include "platform/internal/DrawLogKit.h"
#include "platform/internal/DrawQueue.h"
#include "platform/internal/ImageTable.h"
#include "platform/internal/KitCore.h"

namespace {

// Shared by the image draws that follow. QueueCopy copies the three values as each call is queued,
// so a later change leaves images already queued as they were. Boxes take their own colour and
// ignore it.
Uint8 bright[3] = {255, 255, 255};
Uint8 alpha = 255;

// No picture or box of the game reaches further than this from the canvas; a rectangle that does
// comes from a broken position and is refused before the renderer sees it (it would blit from far
// outside any surface).
constexpr double kDrawableReach = 32768.0;

bool WithinReach(double value) { return std::isfinite(value) && std::fabs(value) <= kDrawableReach; }

// Checks both corners, since a near position can still end too far out: x 32000 with width 1000
// reaches 33000 and is refused. NaN and infinity fail too.
bool DrawableRect(double x, double y, double width, double height) {
  return WithinReach(x) && WithinReach(y) && WithinReach(x + width) && WithinReach(y + height);
}

// Clamps before the cast, which would otherwise wrap: 300 becomes 255 here, not 44, and -5 becomes
// 0.
Uint8 Channel(int value) { return static_cast<Uint8>(value < 0 ? 0 : value > 255 ? 255 : value); }

// An unknown handle is still recorded, with an empty image name and cell 0. RecordDrawCall adds
// the frame and the brightness.
void RecordImage(const char* op, int handle, double x, double y, double scale, double angle, int transparent,
                 int mirrored) {
  if (!DrawLogActive()) return;
  DrawCall call = DrawCallAt(op, x, y);
  if (const KitImage* image = FindImage(handle)) {
    call.image = image->file;
    call.cell = image->cell;
  }
  call.scale = scale;
  call.angle = angle;
  call.transparent = transparent;
  call.mirrored = mirrored;
  // Must match the alpha Blit queues, or the log would disagree with the picture.
  call.alpha = transparent == 1 ? alpha : 255;
  RecordDrawCall(call);
}

// Puts the image into the rectangle, turned by angle radians clockwise about the rectangle's centre.
void Blit(int handle, int transparent, const SDL_FRect& target, double angle, int mirrored) {
  const KitImage* image = FindImage(handle);
  if (!image || !KitDraws()) return;
  // A scale of zero or less gives an empty target and ends here. The reach is tested on the
  // rectangle before it is turned.
  if (target.w <= 0 || target.h <= 0 || !DrawableRect(target.x, target.y, target.w, target.h)) return;
  SDL_Texture* texture = transparent == 1 ? image->keyed : image->plain;
  const SDL_RendererFlip flip = mirrored == 1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // Only the keyed picture blends; the plain one covers its rectangle whatever the alpha.
  QueueCopy(texture, image->source, target, angle * 180.0 / std::numbers::pi, flip, bright,
            transparent == 1 ? alpha : 255);
}

// Here (x, y) is the image's centre: a 64x32 cell at (100, 100) with scale 0.5 becomes 32x16 with
// its corner at (84, 92).
void DrawCentred(double x, double y, double scale, double angle, int handle, int transparent, int mirrored) {
  const KitImage* image = FindImage(handle);
  if (!image) return;
  const double width = image->source.w * scale;
  const double height = image->source.h * scale;
  const SDL_FRect target{static_cast<float>(x - width / 2), static_cast<float>(y - height / 2),
                         static_cast<float>(width), static_cast<float>(height)};
  Blit(handle, transparent, target, angle, mirrored);
}

}  // namespace

// Packs to 0xRRGGBB, each channel clamped first so it cannot spill into its neighbour: (255, 128,
// 0) gives 0xFF8000.
unsigned int ColourFromRgb(int r, int g, int b) {
  return static_cast<unsigned int>(Channel(r)) << 16 | static_cast<unsigned int>(Channel(g)) << 8 | Channel(b);
}

void DrawImageAt(int x, int y, int handle, int transparent) {
  RecordImage("image", handle, x, y, 1, 0, transparent, 0);
  const KitImage* image = FindImage(handle);
  if (!image) return;
  const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(image->source.w),
                         static_cast<float>(image->source.h)};
  Blit(handle, transparent, target, 0, 0);
}

void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirrored) {
  RecordImage("rotated", handle, x, y, scale, angle, transparent, mirrored);
  DrawCentred(x, y, scale, angle, handle, transparent, mirrored);
}

void DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int mirrored) {
  RecordImage("rotatedF", handle, x, y, scale, angle, transparent, mirrored);
  DrawCentred(x, y, scale, angle, handle, transparent, mirrored);
}

// Narrows the position to float before recording, so the log holds the same rounded values that
// are drawn.
void DrawRotatedF(double x, double y, double scale, double angle, int image, int transparent, int mirrored) {
  DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, angle, image, transparent, mirrored);
}

// The new values must be stored before recording, because RecordDrawCall reads them back through
// CopyDrawBrightness.
void SetDrawBrightness(int r, int g, int b) {
  bright[0] = Channel(r);
  bright[1] = Channel(g);
  bright[2] = Channel(b);
  if (!DrawLogActive()) return;
  DrawCall call = DrawCallAt("bright", 0, 0);
  RecordDrawCall(call);
}

void SetDrawAlpha(int value) { alpha = Channel(value); }

void CopyDrawBrightness(int* out) {
  for (int i = 0; i < 3; ++i) out[i] = bright[i];
}

// The corner (x2, y2) is exclusive: (10, 10)-(20, 15) covers 10x5 pixels. Empty or reversed boxes
// are logged but not drawn.
void DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int filled) {
  if (DrawLogActive()) {
    DrawCall call = DrawCallAt("box", x1, y1);
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    call.filled = filled;
    RecordDrawCall(call);
  }
  if (!KitDraws() || x2 <= x1 || y2 <= y1) return;
  // Passing both corners also keeps the subtractions below within 65536, so they cannot overflow.
  if (!DrawableRect(x1, y1, 0, 0) || !DrawableRect(x2, y2, 0, 0)) return;
  QueueBox(SDL_Rect{x1, y1, x2 - x1, y2 - y1}, colour, filled != 0);
}

// Returns 0 for a failed read or a position off the canvas, which a caller cannot tell from black.
unsigned int ReadPixel(int x, int y) {
  if (!kitCore.renderer || x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight) return 0;
  // Draws are only queued until now; without this the read would miss this frame's latest calls.
  RunQueuedDraws();
  Uint32 pixel = 0;
  const SDL_Rect area{x, y, 1, 1};
  if (SDL_RenderReadPixels(kitCore.renderer, &area, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return 0;
  // The format leaves the top byte unused, so it is masked off to give plain 0xRRGGBB.
  return pixel & 0xFFFFFF;
}

bool SaveScreenshot(const char* path) {
  if (!kitCore.renderer || !path) return false;
  RunQueuedDraws();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!shot) return false;
  bool saved = SDL_RenderReadPixels(kitCore.renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
  // A failed read skips the PNG, and the surface is freed either way.
  saved = saved && IMG_SavePNG(shot, path) == 0;
  SDL_FreeSurface(shot);
  return saved;
}
