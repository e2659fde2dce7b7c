// Music slots are started only when the kit says they are stopped, and stopped only while playing,
// so a slot whose file failed to load (-1) is never touched.
#include "assets/Music.h"

#include "platform/audio/Sound.h"
#include "state/GameState.h"

void StartMusic(int slot) {
  if (slot < 0 || slot >= kSoundCount) return;
  if (IsSoundPlaying(game.sounds[slot]) == 0) PlaySoundHandle(game.sounds[slot], kPlayLoop);
}

void StopMusic(int slot) {
  if (slot < 0 || slot >= kSoundCount) return;
  if (IsSoundPlaying(game.sounds[slot]) == 1) StopSoundHandle(game.sounds[slot]);
}
