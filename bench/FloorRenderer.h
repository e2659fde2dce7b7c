// The drawing floor: a frame's drawing calls replayed straight to SDL's software renderer, no game logic.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/DrawLog.h"

// One call ready to submit: what to copy where, with the brightness and flip the game asked for.
struct FloorCall {
  enum Kind { kBox, kImage, kText } kind = kBox;
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};
  SDL_FRect target{};
  double degrees = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Uint8 bright[3] = {255, 255, 255};
  SDL_Colour colour{};
  bool filled = false;
};

// A 640 x 480 canvas of its own, the same format as the game's headless back buffer.
class FloorRenderer {
 public:
  FloorRenderer();
  ~FloorRenderer();
  // Loads the pictures and renders the texts the calls use (not timed), in the kit's own way.
  void Prepare(const std::vector<DrawCall>& calls);
  // Clears and submits every prepared call, then waits for the pixels as the game's frame does.
  void DrawFrame();
  size_t Calls() const { return calls_.size(); }

 private:
  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, std::pair<SDL_Texture*, SDL_Texture*>> files_;  // plain, keyed
  std::vector<SDL_Texture*> texts_;
  std::vector<FloorCall> calls_;
};
