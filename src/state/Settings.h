// The player's settings: window size, fullscreen, volume, language and assist, kept in settings.txt.
#pragma once

#include <string>
#include <vector>

// The assist's slowest speed and its step, in percent of full speed.
constexpr int kSlowestSpeed = 50;
constexpr int kSpeedStep = 10;

// The ghost beside the player's try: none, the player's best clear, or the clear that set the stage's target.
enum GhostChoice { kGhostOff, kGhostBest, kGhostTarget, kGhostChoices };
// Their words in settings.txt and on the command line.
inline const std::vector<std::string> kGhostWords = {"off", "best", "target"};

// What a first start uses, and what a missing or unreadable value falls back to.
struct Settings {
  int windowWidth = 640;
  int windowHeight = 480;
  bool fullscreen = false;
  int volume = 100;  // master volume, 0-100; each sound's own volume stays relative to it
  bool mute = false;
  // "ja" or "en"; empty while the player has not chosen, so the language follows the environment.
  std::string language;
  int speed = 100;        // assist: the game's speed in percent, 50-100 in steps of 10
  bool noMisses = false;  // assist: a miss costs no life
  int ghost = kGhostOff;
};
