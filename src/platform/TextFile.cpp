// Text-mode file streams: each 0x0A of a record is stored as 0x0D 0x0A and read back as 0x0A.
#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "platform/Paths.h"

struct TextFile {
  std::FILE* file = nullptr;
  bool writing = false;
};

namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;

// A first start may find the save folder missing; it is made (one level) so that progress is kept.
std::FILE* CreateForWriting(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (file || errno != ENOENT) return file;
  const std::string wanted = path;
  const size_t slash = wanted.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return nullptr;
  if (mkdir(wanted.substr(0, slash).c_str(), 0777) != 0) return nullptr;
  return std::fopen(path, "wb");
}

}  // namespace

TextFile* OpenTextFile(const char* path, bool forWriting) {
  if (!path) return nullptr;
  const std::string where = forWriting ? PathForWriting(path) : PathForReading(path);
  std::FILE* file = forWriting ? CreateForWriting(where.c_str()) : std::fopen(where.c_str(), "rb");
  if (!file) return nullptr;
  return new TextFile{file, forWriting};
}

// A lone 0x0D, and every other byte including 0x1A, is record data.
size_t ReadTextBlock(TextFile* file, void* data, size_t size) {
  if (!file || file->writing || !data) return 0;
  unsigned char* out = static_cast<unsigned char*>(data);
  size_t count = 0;
  while (count < size) {
    int byte = std::fgetc(file->file);
    if (byte == EOF) break;
    if (byte == kCarriageReturn) {
      const int next = std::fgetc(file->file);
      if (next == kLineFeed) {
        byte = kLineFeed;
      } else if (next != EOF) {
        std::ungetc(next, file->file);
      }
    }
    out[count++] = static_cast<unsigned char>(byte);
  }
  return count;
}

void WriteTextBlock(TextFile* file, const void* data, size_t size) {
  if (!file || !file->writing || !data) return;
  const unsigned char* in = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    if (in[i] == kLineFeed) std::fputc(kCarriageReturn, file->file);
    std::fputc(in[i], file->file);
  }
}

void CloseTextFile(TextFile* file) {
  if (!file) return;
  std::fclose(file->file);
  if (file->writing) KeepSavedFiles();
  delete file;
}
