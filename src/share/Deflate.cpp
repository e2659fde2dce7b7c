// Raw deflate and a bounded inflate through zlib (the page builds with emscripten's zlib port).
#include "share/Deflate.h"

#include <zlib.h>

namespace {
// -15: raw deflate with the largest window.
constexpr int kRawWindowBits = -15;
}  // namespace

std::vector<unsigned char> RawDeflate(const std::vector<unsigned char>& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::vector<unsigned char> packed(deflateBound(&stream, bytes.size()));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const int status = deflate(&stream, Z_FINISH);
  packed.resize(status == Z_STREAM_END ? stream.total_out : 0);
  deflateEnd(&stream);
  return packed;
}

InflateResult RawInflate(const std::vector<unsigned char>& packed, size_t most, std::vector<unsigned char>& bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return InflateResult::kDamaged;
  // One byte of room past the most: a stream that fills it is too big, whatever else it holds.
  std::vector<unsigned char> out(most + 1);
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const size_t made = stream.total_out;
  const bool allRead = stream.avail_in == 0;
  inflateEnd(&stream);
  if (made > most) return InflateResult::kTooBig;
  // Bytes after the end of the stream would be a second hidden message: a code holds nothing it does not use.
  if (status != Z_STREAM_END || !allRead) return InflateResult::kDamaged;
  out.resize(made);
  bytes = std::move(out);
  return InflateResult::kOk;
}
