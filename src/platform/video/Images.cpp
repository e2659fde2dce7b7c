// Loading BMP images, whole or cut into cells, into the kit's image table.
#include <SDL_error.h>
#include <SDL_render.h>
#include <SDL_surface.h>

#include <vector>

#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/internal/ImageTable.h"
#include "platform/internal/KitCore.h"
#include "platform/video/Graphics.h"

namespace {

std::vector<KitImage> images;        // handle h is entry h - 1
std::vector<SDL_Texture*> textures;  // every texture the table made, shared by the cells of a file
SDL_Color transparentColour{0, 0, 0, 255};

// Both textures of one file; the transparent colour is the one in force when the file is loaded.
bool LoadTextures(const char* path, KitImage& image) {
  if (!kitCore.renderer || !path) return false;
  SDL_Surface* loaded = SDL_LoadBMP(PathForReading(path).c_str());
  if (!loaded) {
    ReportFileFault(path, "cannot load picture", SDL_GetError());
    return false;
  }
  // Paletted files are widened first, so the colour key matches only exactly that colour.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return false;
  if (!KitDraws()) {
    // A run that draws nothing needs only the size, for cutting cells and placing pictures.
    image.source = {0, 0, surface->w, surface->h};
    image.file = path;
    SDL_FreeSurface(surface);
    return true;
  }
  image.plain = SDL_CreateTextureFromSurface(kitCore.renderer, surface);
  SDL_SetColorKey(surface, SDL_TRUE,
                  SDL_MapRGB(surface->format, transparentColour.r, transparentColour.g, transparentColour.b));
  image.keyed = SDL_CreateTextureFromSurface(kitCore.renderer, surface);
  image.source = {0, 0, surface->w, surface->h};
  SDL_FreeSurface(surface);
  for (SDL_Texture* texture : {image.plain, image.keyed}) {
    if (texture) textures.push_back(texture);
  }
  if (!image.plain || !image.keyed) return false;
  SDL_SetTextureBlendMode(image.plain, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(image.keyed, SDL_BLENDMODE_BLEND);
  image.file = path;
  return true;
}

int AddImage(const KitImage& image) {
  images.push_back(image);
  return static_cast<int>(images.size());
}

bool CellsFit(const KitImage& whole, int count, int across, int down, int width, int height) {
  if (count <= 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return false;
  if (count > across * down) return false;
  const int columnsUsed = count < across ? count : across;
  const int rowsUsed = (count + across - 1) / across;
  return columnsUsed * width <= whole.source.w && rowsUsed * height <= whole.source.h;
}

}  // namespace

void SetTransparentColour(int r, int g, int b) {
  transparentColour = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
}

int LoadImageFile(const char* path) {
  KitImage image;
  if (!LoadTextures(path, image)) return -1;
  return AddImage(image);
}

int LoadImageCells(const char* path, int count, int across, int down, int width, int height, int* handles) {
  KitImage whole;
  bool loaded = handles && LoadTextures(path, whole);
  if (loaded && !CellsFit(whole, count, across, down, width, height)) {
    ReportFileFault(path, "cannot load picture", "too small for its cells");
    loaded = false;
  }
  if (!loaded) {
    for (int i = 0; handles && i < count; ++i) handles[i] = -1;
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    KitImage cell = whole;
    cell.source = {(i % across) * width, (i / across) * height, width, height};
    cell.cell = i;
    handles[i] = AddImage(cell);
  }
  return 0;
}

const KitImage* FindImage(int handle) {
  if (handle <= 0 || handle > static_cast<int>(images.size())) return nullptr;
  return &images[handle - 1];
}

void StopImages() {
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  textures.clear();
  images.clear();
  transparentColour = {0, 0, 0, 255};
}
