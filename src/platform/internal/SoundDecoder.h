// Decoding sound files off the frame loop: a worker thread that turns each queued file into samples, in the order
// asked, so that no frame of a real window waits for a whole song to be decoded.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <utility>
#include <vector>

// Starts the worker if it is not running. A browser page has no threads: there each file is decoded in a task of its
// own between the display callbacks, once the device is open (its format is the samples' format).
bool StartSoundDecoder();
// Stops the worker (waiting for the file it is decoding) and frees whatever it decoded that nobody collected.
void StopSoundDecoder();
// Queues the sound with this handle and file behind the others.
void QueueSoundDecode(int handle, const std::string& path);
// Moves the sound, if it is still waiting, before everything else waiting: the game wants to play it now.
void HurrySoundDecode(int handle);
// The sounds decoded since the last call: handle and chunk (nullptr when the file did not decode).
std::vector<std::pair<int, Mix_Chunk*>> TakeDecodedSounds();
// Decodes one file on the calling thread: the samples with the encoder's padding trimmed, or nullptr.
Mix_Chunk* DecodeSoundFile(const std::string& path);
