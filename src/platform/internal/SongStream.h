// Songs played from their compressed bytes: a decoder turns an MP3 into samples a few at a time, in the mixer's
// format, and starts it again at its end with no sample missing or added.
#pragma once

#include <SDL.h>

#include <string>

struct SongStream;

// Opens the file for the mixer's output format (the device must be open): nullptr when it is not an MP3 that decodes.
SongStream* OpenSongStream(const std::string& path);
void CloseSongStream(SongStream* song);
// Back to the song's first sample, for a play from the beginning (not while the mixer reads it).
void RewindSongStream(SongStream* song);
// Fills bytes of the mixer's format with the song from where it stands, going on from its start after its end; the
// samples are those of the whole file decoded with the encoder's silence cut off. Returns the bytes filled: all of
// them, or fewer (the rest silence) only when the file stops decoding.
int ReadSongStream(SongStream* song, Uint8* out, int bytes);
