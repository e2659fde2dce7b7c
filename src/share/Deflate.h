// Raw deflate (no zlib header: the code carries its own version and check) of the bytes a stage code holds.
#pragma once

#include <cstddef>
#include <vector>

std::vector<unsigned char> RawDeflate(const std::vector<unsigned char>& bytes);
enum class InflateResult { kOk, kDamaged, kTooBig };
// Inflates at most `most` bytes: kTooBig as soon as the stream would give more, kDamaged for a stream that
// is not deflate or does not end (a cut code).
InflateResult RawInflate(const std::vector<unsigned char>& packed, size_t most, std::vector<unsigned char>& bytes);
