// Converting the game's CP932 (Shift-JIS) texts to UTF-8 for drawing.
#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "platform/Text.h"

namespace {

// One converter for the whole run; iconv keeps no state between texts once it is reset.
iconv_t Converter() {
  static iconv_t converter = iconv_open("UTF-8", "CP932");
  return converter;
}

}  // namespace

// Bytes that are not CP932 become '?'; a text too long for out is cut at a whole character.
char* Cp932ToUtf8(const char* cp932, char* out, size_t outSize) {
  if (!out || outSize == 0) return out;
  out[0] = '\0';
  iconv_t converter = Converter();
  if (!cp932 || converter == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(cp932);
  size_t inLeft = std::strlen(cp932);
  char* written = out;
  size_t outLeft = outSize - 1;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0 && iconv(converter, &in, &inLeft, &written, &outLeft) == static_cast<size_t>(-1)) {
    if (errno == E2BIG || outLeft == 0) break;
    *written++ = '?';
    --outLeft;
    ++in;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  *written = '\0';
  return out;
}
