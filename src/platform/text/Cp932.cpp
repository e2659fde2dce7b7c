// Converting the game's CP932 (Shift-JIS) texts to UTF-8 for drawing, through our own table.
#include <cstring>

#include "Cp932Table.inc"
#include "platform/text/Text.h"

namespace {

// The code point of the character at text[0] and how many bytes it takes, or 0 when it is not CP932.
unsigned Decode(const unsigned char* text, int& length) {
  const int lead = kCp932LeadIndex[text[0]];
  if (lead == 0) {
    length = 1;
    return kCp932Single[text[0]];
  }
  const int trail = text[1];
  if (trail < kCp932TrailFirst || trail > kCp932TrailLast) return 0;
  length = 2;
  return kCp932Double[(lead - 1) * (kCp932TrailLast - kCp932TrailFirst + 1) + trail - kCp932TrailFirst];
}

int EncodeUtf8(unsigned code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | code >> 12);
  out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

}  // namespace

// Bytes that are not CP932 become '?' one byte at a time (a lead byte without its trail byte too);
// a text too long for out is cut at a whole character.
char* Cp932ToUtf8(const char* cp932, char* out, size_t outSize) {
  if (!out || outSize == 0) return out;
  size_t used = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(cp932 ? cp932 : "");
  while (*in != 0) {
    int length = 1;
    unsigned code = Decode(in, length);
    if (code == 0) {
      code = '?';
      length = 1;
    }
    char encoded[3];
    const int size = EncodeUtf8(code, encoded);
    if (used + size > outSize - 1) break;
    std::memcpy(out + used, encoded, size);
    used += size;
    in += length;
  }
  out[used] = '\0';
  return out;
}
