// SHA-256 of a block of bytes, as 64 lower-case hex digits (replays name the stage records they were played on).
#pragma once

#include <cstddef>
#include <string>

std::string Sha256Hex(const void* data, size_t size);
