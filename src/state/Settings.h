// The player's desktop settings: window size, fullscreen, volume and language, kept in settings.txt.
#pragma once

#include <string>

// What a first start uses, and what a missing or unreadable value falls back to.
struct Settings {
  int windowWidth = 640;
  int windowHeight = 480;
  bool fullscreen = false;
  int volume = 100;  // master volume, 0-100; each sound's own volume stays relative to it
  bool mute = false;
  // "ja" or "en"; empty while the player has not chosen, so the language follows the environment.
  std::string language;
};
