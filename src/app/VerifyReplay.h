// Checking a replay: it is played headless, logic only, and every check line and its outcome compared.
#pragma once

#include <string>

// 0 when every check line and the outcome match; 1 naming the first frame that differs and what differs; 2 for
// a damaged file, a newer format, or stage records other than those the replay was played on. Reads the game's
// data from workdir (when not empty, already the working folder) or from beside the program; writes no file.
int VerifyReplay(const std::string& path, bool inWorkdir, const std::string& version);

// Reads a replay file whole; false with a message when it cannot be read or is too big to be one.
bool ReadReplayFile(const std::string& path, std::string& text, std::string& error);
