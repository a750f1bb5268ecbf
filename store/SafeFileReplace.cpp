// Whole-file replacement through a synced temporary file and a rename, following symbolic links; in place,
// with the old bytes at hand to put back, where the folder takes no new file.
#include "SafeFileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace kobaltix {

namespace {

bool Durable = true;
SaveFaultInjector FaultInjector;

// Linux's own limit on links followed in one path lookup.
constexpr int MaxLinkHops = 40;
// A temporary file untouched for this long belongs to no save that is still running.
constexpr time_t StaleAfterSeconds = 60;
constexpr std::string_view TempInfix = ".tmp-";

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "<name>.tmp-<digits>-<digits>", the names ReplaceFileSafely gives its temporary files.
bool IsTempNameOf(std::string_view candidate, std::string_view name) {
  if (candidate.size() <= name.size() + TempInfix.size() || candidate.substr(0, name.size()) != name ||
      candidate.substr(name.size(), TempInfix.size()) != TempInfix) {
    return false;
  }
  const std::string_view numbers = candidate.substr(name.size() + TempInfix.size());
  const size_t dash = numbers.find('-');
  return dash != std::string_view::npos && IsDigits(numbers.substr(0, dash)) && IsDigits(numbers.substr(dash + 1));
}

// The calls a fault injector can make fail: each asks it first, and fails as the real call would.
bool Injected(SaveCall call, size_t* bytes = nullptr) {
  if (!FaultInjector) return false;
  const int err = FaultInjector(call);
  // A short write still puts out a byte: a write of none would never finish.
  if (bytes != nullptr && *bytes > 0) *bytes = std::clamp<size_t>(call.Bytes, 1, *bytes);
  if (err == 0) return false;
  errno = err;
  return true;
}

int OpenFile(const std::string& path, int flags, mode_t mode = 0) {
  if (Injected({SaveStep::Open, &path, flags})) return -1;
  return ::open(path.c_str(), flags, mode);
}

ssize_t ReadFile(int fd, char* buffer, size_t size) {
  if (Injected({SaveStep::Read})) return -1;
  return ::read(fd, buffer, size);
}

ssize_t WriteFile(int fd, const char* data, size_t size) {
  if (Injected({SaveStep::Write, nullptr, 0, size}, &size)) return -1;
  return ::write(fd, data, size);
}

int SyncFile(int fd) { return Injected({SaveStep::Fsync}) ? -1 : ::fsync(fd); }

int CloseFile(int fd) {
  if (Injected({SaveStep::Close})) {
    // A failed close still releases the descriptor.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return ::close(fd);
}

int RenameFile(const std::string& from, const std::string& to) {
  if (Injected({SaveStep::Rename, &from})) return -1;
  return ::rename(from.c_str(), to.c_str());
}

int TruncateFile(int fd, off_t length) { return Injected({SaveStep::Ftruncate}) ? -1 : ::ftruncate(fd, length); }

// Makes a finished rename durable. Best effort: the new file is already in place when this runs, and some
// file systems refuse fsync on a directory.
void SyncDirectory(const std::string& dir) {
  const int fd = OpenFile(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncFile(fd);
  CloseFile(fd);
}

// Writes, syncs and closes fd; 0 or the first errno.
int FinishFile(int fd, const FileContentsWriter& writeContents) {
  bool ok = writeContents(fd) && (!Durable || SyncFile(fd) == 0);
  int err = ok ? 0 : errno;
  if (CloseFile(fd) != 0 && ok) err = errno;
  return err;
}

// All of fd's bytes from where it stands, or false with errno set.
bool ReadRest(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ReadFile(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Puts old back as fd's whole contents; false with errno set.
bool WriteBack(int fd, const std::string& old) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAllBytes(fd, old) &&
         TruncateFile(fd, static_cast<off_t>(old.size())) == 0 && (!Durable || SyncFile(fd) == 0);
}

// Rewrites target where it lies, for a folder that takes no new file. The new bytes go over the old ones
// from the start and the file is cut to their length only once they are all in it, so that it is never
// empty nor shorter than the old file on the way; any failure writes the old bytes back.
int ReplaceInPlace(const std::string& target, const FileContentsWriter& writeContents) {
  const int fd = OpenFile(target, O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string old;
  if (!ReadRest(fd, old) || ::lseek(fd, 0, SEEK_SET) != 0) {
    const int err = errno;
    CloseFile(fd);
    return err;
  }
  bool ok = writeContents(fd);
  if (ok) {
    const off_t written = ::lseek(fd, 0, SEEK_CUR);
    ok = written >= 0 && TruncateFile(fd, written) == 0 && (!Durable || SyncFile(fd) == 0);
  }
  if (!ok) {
    const int err = errno;
    WriteBack(fd, old);
    CloseFile(fd);
    return err;
  }
  if (CloseFile(fd) != 0) {
    // The descriptor is gone, and with it the certainty that the new bytes are in the file.
    const int err = errno;
    const int again = OpenFile(target, O_WRONLY | O_CLOEXEC);
    if (again >= 0) {
      WriteBack(again, old);
      CloseFile(again);
    }
    return err;
  }
  return 0;
}

// Removes the stale temporary files of the file at path itself (no link followed).
void RemoveStaleFilesBeside(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const std::string name = NameOf(path);
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTempNameOf(entry->d_name, name)) continue;
    struct stat st {};
    // Not following links: a link of that name is not ours, and neither is anything but a regular file.
    if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime > StaleAfterSeconds) ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace

void SetDurableReplace(bool durable) { Durable = durable; }

void SetSaveFaultInjector(SaveFaultInjector injector) { FaultInjector = std::move(injector); }

bool WriteAllBytes(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = WriteFile(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FinalLinkTarget(const std::string& path, int& error) {
  error = 0;
  std::string target = path;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    if (hop == MaxLinkHops) {
      error = ELOOP;
      return target;
    }
    // The size lstat gives can be 0 (on /proc, say) or change meanwhile; grow until the text fits.
    std::vector<char> buffer(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 256);
    ssize_t n;
    while ((n = ::readlink(target.c_str(), buffer.data(), buffer.size())) >= static_cast<ssize_t>(buffer.size())) {
      buffer.resize(buffer.size() * 2);
    }
    if (n < 0) {
      error = errno;
      return target;
    }
    std::string next(buffer.data(), static_cast<size_t>(n));
    if (next.empty() || next.front() != '/') next = DirectoryOf(target) + "/" + next;
    target = std::move(next);
  }
}

std::string ReplacedFilePath(const std::string& path) {
  namespace fs = std::filesystem;
  int linkError = 0;
  const std::string target = FinalLinkTarget(path, linkError);
  std::error_code ec;
  const fs::path absolute = fs::absolute(target, ec);
  if (ec) return target;
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : resolved).string();
}

int ReplaceFileSafely(const std::string& path, const FileContentsWriter& writeContents) {
  if (!Durable) {
    const int file = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return file < 0 ? errno : FinishFile(file, writeContents);
  }
  int linkError = 0;
  const std::string target = FinalLinkTarget(path, linkError);
  if (linkError != 0) return linkError;

  // A file made read-only stays unchanged, although the rename below could replace it.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return errno;

  int fd = -1;
  std::string temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + std::string(TempInfix) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = OpenFile(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }

  if (fd < 0) {
    const int createError = errno;
    if (createError != EACCES && createError != EPERM) return createError;
    // The folder takes no new files but the file itself may be writable (a settings file made writable on
    // purpose in a locked folder): in place is the only way to save there at all.
    const int err = ReplaceInPlace(target, writeContents);
    // Without a file to write over, what stopped the save is the folder.
    return err == ENOENT ? createError : err;
  }

  // The new file keeps the old one's permissions.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

  int err = FinishFile(fd, writeContents);
  if (err == 0 && RenameFile(temp, target) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return err;
  }
  SyncDirectory(DirectoryOf(target));
  return 0;
}

void RemoveStaleReplaceFiles(const std::string& path) {
  RemoveStaleFilesBeside(path);
  int linkError = 0;
  const std::string target = FinalLinkTarget(path, linkError);
  if (linkError == 0 && target != path) RemoveStaleFilesBeside(target);
}

}  // namespace kobaltix
