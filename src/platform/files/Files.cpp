// Reading files byte by byte through small handles, or whole.
#include "platform/files/Files.h"

#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/Paths.h"

namespace {

// Reads go through integer handles into one shared table of open streams: opening fills an entry,
// reading looks it up, closing empties it. Paths are mapped by PathForReading, except in
// ReadWholeFile, which opens its path as given.
constexpr int kEndOfFile = 0xFF;

std::vector<std::FILE*> byteFiles;  // handle h is entry h - 1; closed entries are reused

std::FILE* FindByteFile(int handle) {
  if (handle <= 0 || handle > static_cast<int>(byteFiles.size())) return nullptr;
  return byteFiles[handle - 1];
}

}  // namespace

int OpenByteFile(const char* path) {
  if (!path) return 0;
  std::FILE* file = std::fopen(PathForReading(path).c_str(), "rb");
  if (!file) {
    ReportFileFault(path, "cannot read", std::strerror(errno));
    return 0;
  }
  // The lowest free entry wins: with handles 1 to 3 given out and 2 closed, the next open returns
  // 2.
  for (size_t i = 0; i < byteFiles.size(); ++i) {
    if (!byteFiles[i]) {
      byteFiles[i] = file;
      return static_cast<int>(i + 1);
    }
  }
  byteFiles.push_back(file);
  return static_cast<int>(byteFiles.size());
}

int ReadByteFrom(int handle) {
  std::FILE* file = FindByteFile(handle);
  // A stored 0xFF byte, the end and an unknown or closed handle all give 255.
  if (!file) return kEndOfFile;
  const int byte = std::fgetc(file);
  return byte == EOF ? kEndOfFile : byte;
}

void CloseByteFile(int handle) {
  std::FILE* file = FindByteFile(handle);
  if (!file) return;
  std::fclose(file);
  // Emptied rather than erased, so later handles keep their entries and a second close finds
  // nothing.
  byteFiles[handle - 1] = nullptr;
}

bool GameFileExists(const char* path) {
  struct stat info;
  // The null test must come first, since the path becomes a std::string.
  return path && stat(PathForReading(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}
