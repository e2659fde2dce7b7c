// base64url without padding (RFC 4648, section 5).
#include "share/Base64Url.h"

namespace {

// A character's position here is its 6-bit value; ValueOf inverts this order by hand, so the two
// must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string Base64UrlEncode(const std::vector<unsigned char>& bytes) {
  std::string text;
  // Rounds up to the exact length: 1, 2 or 3 bytes give 2, 3 or 4 characters.
  text.reserve((bytes.size() * 4 + 2) / 3);
  unsigned bits = 0;
  int count = 0;
  for (unsigned char byte : bytes) {
    // Old bits shift off the top harmlessly, since only the lowest `count` are still unwritten.
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kAlphabet[(bits >> count) & 63];
    }
  }
  // The 2 or 4 bits left over are filled with zeros on the right: the single byte 0xFF gives "_w".
  if (count > 0) text += kAlphabet[(bits << (6 - count)) & 63];
  return text;
}

bool Base64UrlDecode(const std::string& text, std::vector<unsigned char>& bytes) {
  // One character left over holds only 6 bits, never a whole byte: no encoder ends that way.
  if (text.size() % 4 == 1) return false;
  // Filled apart from `bytes`, which keeps its contents when a later character is refused.
  std::vector<unsigned char> out;
  out.reserve(text.size() * 3 / 4);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const int value = ValueOf(c);
    if (value < 0) return false;
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  bytes = std::move(out);
  return true;
}

// Length is not checked, so five letters pass here yet fail Base64UrlDecode; empty text passes
// both.
bool IsBase64UrlText(const std::string& text) {
  for (char c : text) {
    if (ValueOf(c) < 0) return false;
  }
  return true;
}
