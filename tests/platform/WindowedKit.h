// The kit started in its real-window mode on SDL's dummy video driver, for tests of the window, keys and pads.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/video/Window.h"
#include "support/TestSupport.h"

namespace kittest {

class WindowedKit : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old) oldDriver = old;
    hadDriver = old != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    settings.headless = false;
    SetKitSettings(settings);
    SetWindowed(true);
    KeepRunningInactive(true);  // a window on the dummy driver never gets the focus
    ASSERT_EQ(StartKit(), 0) << SDL_GetError();
    started = true;
    ASSERT_EQ(SelectBackBuffer(), 0);
  }

  void TearDown() override {
    if (started) StopKit();
    KitSettings headless;
    headless.headless = true;
    SetKitSettings(headless);
    if (hadDriver) {
      setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

  static void Frame() { EXPECT_EQ(PumpMessages(), 0); }

  // A window's sounds are decoded by a worker thread: frames pass until what the test waits for has come (false when
  // that takes over two seconds).
  template <typename Condition>
  static bool FramesUntil(Condition done) {
    for (int frame = 0; frame < 200; ++frame) {
      Frame();
      if (done()) return true;
      SDL_Delay(10);
    }
    return false;
  }
  // Until a sound's samples have reached a mixer channel.
  static bool FramesUntilMixing() {
    return FramesUntil([] { return Mix_Playing(-1) > 0; });
  }

  // The kit's one window.
  static SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 16; ++id) {
      if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
  }

  // A key going down (or up) as the window system would report it, with the modifiers held.
  static void PushKey(SDL_Scancode key, Uint16 modifiers, bool down = true) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }

  KitSettings settings;  // what SetUp starts the kit with; a test's own fixture
                         // may change it first
  bool started = false;
  bool hadDriver = false;
  std::string oldDriver;
  TempDir folder;
  ScopedWorkdir cd{folder.path()};
};

}  // namespace kittest
