// The soak's input: a seeded random script of keys and pad buttons that never presses Escape.
#pragma once

#include <random>
#include <string>

// Writes an input script of at least frames frames to path.
void WriteSoakScript(const std::string& path, long long frames, std::mt19937& random);
