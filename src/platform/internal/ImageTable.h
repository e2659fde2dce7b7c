// The kit's table of loaded images, shared by image loading and drawing.
#pragma once

#include <SDL_render.h>

#include <string>

// One image handle: a rectangle of a loaded file's textures (the whole file, or one cell of it).
struct KitImage {
  SDL_Texture* plain = nullptr;  // every pixel as in the file
  SDL_Texture* keyed = nullptr;  // the transparent colour left out
  SDL_Rect source{};
  std::string file;
  int cell = 0;
};

// The image of a handle, or nullptr for 0, -1 and handles that were never given out.
const KitImage* FindImage(int handle);
// Called by StopKit: every image is released.
void StopImages();
