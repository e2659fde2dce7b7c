// Starting and stopping the looped music and the effects by sound slot.
#pragma once

// Plays slot n looping from its start unless it is already playing.
void StartMusic(int slot);
// Stops slot n if it is playing.
void StopMusic(int slot);
