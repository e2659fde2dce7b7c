// Saving a file whole or not at all: a temporary file in the same folder, checked writes, fsync, rename.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/files/Files.h"
#include "platform/files/Paths.h"

namespace {

constexpr mode_t kSavedFileMode = 0644;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The temporary file is hidden beside its target: ".save.dat.XXXXXX" next to "save.dat". A unique name
// keeps two running copies of the game from writing into each other's temporary file.
std::string TemporaryTemplate(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return folder + "." + name + ".XXXXXX";
}

// A first start may find the save folder missing; it is made (one level) so that progress is kept.
int CreateTemporary(const std::string& path, std::string& temporary) {
  temporary = TemporaryTemplate(path);
  int fd = mkstemp(temporary.data());
  if (fd >= 0 || errno != ENOENT) return fd;
  const std::string folder = FolderOf(path);
  if (folder == "." || mkdir(folder.c_str(), 0777) != 0) {
    errno = ENOENT;
    return -1;
  }
  temporary = TemporaryTemplate(path);
  return mkstemp(temporary.data());
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// The rename itself reaches the disk only when the folder is flushed too; a folder that cannot be
// opened for that is no reason to call a finished save failed.
void FlushFolder(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool Fail(const char* name, const std::string& temporary, int error) {
  if (!temporary.empty()) unlink(temporary.c_str());
  ReportFileFault(name, "cannot save", std::strerror(error));
  return false;
}

}  // namespace

bool SaveFileAtomically(const char* name, const void* bytes, size_t size) {
  if (!name || (!bytes && size > 0) || FileWritesForbidden()) return false;
  // Reports name the file as the game knows it; the file itself may lie in the player's folder.
  const std::string where = PathForWriting(name);
  const char* path = where.c_str();
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return Fail(name, "", errno);
  const bool written =
      fchmod(fd, kSavedFileMode) == 0 && WriteAll(fd, static_cast<const unsigned char*>(bytes), size) && fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = close(fd) == 0;
  if (!written) return Fail(name, temporary, writeError);
  if (!closed) return Fail(name, temporary, errno);
  if (rename(temporary.c_str(), path) != 0) return Fail(name, temporary, errno);
  FlushFolder(path);
  KeepSavedFiles();
  return true;
}
