// The window's reference: an SDL program with no game that opens a window (640 x 480 times --scale N, or fullscreen on
// the desktop), and 60 times a second uploads a 640 x 480 picture into a streaming texture and presents it scaled by
// the largest whole factor, through the renderer SDL chooses (a graphics card's, with vsync, where there is one).
// Prints that renderer's name and runs until it is closed or sent SIGTERM.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  int scale = 1;
  bool fullscreen = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) scale = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 255;
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                                        480 * scale, SDL_WINDOW_RESIZABLE);
  if (!window) return 255;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 255;
  if (fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("%s\n", info.name);
  std::fflush(stdout);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  std::vector<Uint32> picture(640 * 480);
  const Uint64 start = SDL_GetTicks64();
  for (Uint64 frame = 0;; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    std::fill(picture.begin(), picture.end(), 0xFF000000u | static_cast<Uint32>(frame * 0x010203u));
    SDL_UpdateTexture(texture, nullptr, picture.data(), 640 * 4);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const int factor = std::max(1, std::min(width / 640, height / 480));
    const SDL_Rect area{(width - 640 * factor) / 2, (height - 480 * factor) / 2, 640 * factor, 480 * factor};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &area);
    SDL_RenderPresent(renderer);
    const Uint64 due = start + (frame + 1) * 1000 / 60;
    const Uint64 now = SDL_GetTicks64();
    if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
  }
}
