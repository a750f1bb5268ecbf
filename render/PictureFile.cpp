// Opening a picture file without blocking, and the stat identity that tells whether a file changed.
#include "PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kobaltix {

namespace {

constexpr int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOf(info);
}

PictureFile::PictureFile(std::string path) : PathName(std::move(path)) {
  // O_NONBLOCK: a pipe put where the picture was must not hold the decode until someone writes to it. It has
  // no effect on reading a regular file.
  const int fd = open(PathName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Error = errno;
    return;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    Error = errno;
    close(fd);
    return;
  }
  Stream = fdopen(fd, "rb");
  if (Stream == nullptr) {
    Error = errno;
    close(fd);
    return;
  }
  Regular = S_ISREG(info.st_mode);
  Id = IdentityOf(info);
}

PictureFile::~PictureFile() {
  if (Stream != nullptr) std::fclose(Stream);
}

}  // namespace kobaltix
