// The start-up reference: an SDL program with no game that opens the game's window and renderer, clears
// and presents one frame, then ends. With --headless it opens the game's offscreen canvas instead. With --picture it
// also shows one 640 x 480 picture the way the game shows its canvas (a texture, uploaded and drawn scaled), so a
// driver that compiles a shader for that draw does so here too.
#include <SDL.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  const bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  if (headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 255;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  } else {
    window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
    // As the game's window: a graphics card's renderer with vsync where there is one.
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return 255;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    const std::vector<Uint32> pixels(640 * 480, 0xFF3366AAu);
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
  }
  if (window) SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  if (canvas) SDL_FreeSurface(canvas);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
