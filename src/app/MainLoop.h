// The program's one loop: start the kit, run a frame at a time, stop the kit.
#pragma once

#include <functional>

// Hooks through which the runner watches and steers the loop; all optional.
struct LoopHooks {
  std::function<void()> afterScene;  // after the scene's work of each frame, before pacing
  std::function<void()> afterFrame;  // after pacing, before the Escape test
  std::function<bool()> shouldEnd;   // after presenting: true ends the loop as if the window closed
};

// The start of every frame of RunGame: pump messages, clear. True when the loop must end.
bool BeginFrame();

// Starts the kit and runs until Escape or a closed window: 0, -1 when the kit cannot start, 1 when no
// Japanese font is installed.
int RunGame(const LoopHooks& hooks);
