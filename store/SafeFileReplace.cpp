// Whole-file replacement through a synced temporary file and a rename, following symbolic links.
#include "SafeFileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace kobaltix {

namespace {

bool Durable = true;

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

// Makes a finished rename durable. Best effort: the new file is already in place when this runs, and some
// file systems refuse fsync on a directory.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes, syncs and closes fd; 0 or the first errno.
int FinishFile(int fd, const FileContentsWriter& writeContents) {
  bool ok = writeContents(fd) && (!Durable || ::fsync(fd) == 0);
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) err = errno;
  return err;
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

bool WriteAllBytes(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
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

int ReplaceFileSafely(const std::string& path, const FileContentsWriter& writeContents) {
  if (!Durable) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }

  if (fd < 0) {
    const int createError = errno;
    if (createError != EACCES && createError != EPERM) return createError;
    // The folder takes no new files but the file itself may be writable (a settings file made writable on
    // purpose in a locked folder). Writing it in place is the only way to save at all there; it gives up
    // the protection against a torn file, which only a crash in the middle of this write could cause.
    const int file = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) return errno;
    if (::ftruncate(file, 0) != 0) {
      const int err = errno;
      ::close(file);
      return err;
    }
    return FinishFile(file, writeContents);
  }

  // The new file keeps the old one's permissions.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

  int err = FinishFile(fd, writeContents);
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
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
