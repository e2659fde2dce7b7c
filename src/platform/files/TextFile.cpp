// Text-mode records: each 0x0A of a record is stored as 0x0D 0x0A and read back as 0x0A.
#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/Files.h"
#include "platform/files/Paths.h"

struct TextFile {
  std::FILE* file = nullptr;
};

namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;

}  // namespace

TextFile* OpenTextFile(const char* path) {
  if (!path) return nullptr;
  std::FILE* file = std::fopen(PathForReading(path).c_str(), "rb");
  if (!file) {
    if (errno != ENOENT) ReportFileFault(path, "cannot read", std::strerror(errno));
    return nullptr;
  }
  // A folder opens like a file here but reads as nothing; it must not pass for an empty record.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    ReportFileFault(path, "cannot read", "not a file");
    return nullptr;
  }
  return new TextFile{file};
}

// A lone 0x0D, and every other byte including 0x1A, is record data.
size_t ReadTextBlock(TextFile* file, void* data, size_t size) {
  if (!file || !data) return 0;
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

void CloseTextFile(TextFile* file) {
  if (!file) return;
  std::fclose(file->file);
  delete file;
}

bool SaveTextRecord(const char* path, const void* data, size_t size) {
  if (!data && size > 0) return false;
  const unsigned char* in = static_cast<const unsigned char*>(data);
  std::vector<unsigned char> stored;
  stored.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (in[i] == kLineFeed) stored.push_back(kCarriageReturn);
    stored.push_back(in[i]);
  }
  return SaveFileAtomically(path, stored.data(), stored.size());
}
