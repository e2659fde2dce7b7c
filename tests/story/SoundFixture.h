// Five short silent sounds in game.sounds, so that tests can see which music a scene starts and stops.
#pragma once

#include <string>

#include "assets/FixtureFiles.h"
#include "platform/audio/Sound.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

inline void LoadFixtureSounds(const std::string& folder) {
  const std::string path = folder + "/fixture.wav";
  WriteBytes(path, fixture::SilentWav(10));
  for (int slot = 0; slot < kSoundCount; ++slot) game.sounds[slot] = LoadSoundFile(path.c_str(), 3);
}
