// Temp folders, whole-file reads and writes, UTF-16 bytes, and ways to make a path unwritable even for root.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace kobaltix::testing {

// Sets or clears the immutable attribute (chattr +i); false where the file system or the user cannot.
inline bool SetImmutable(const std::string& path, bool on) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// A fresh folder under the system's temp folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kobaltix-store-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    Root = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Root, ec)) {
      SetImmutable(e.path().string(), false);
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    }
    SetImmutable(Root, false);
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Root, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing "/", as the game passes its own directory.
  std::string Dir() const { return Root + "/"; }
  std::string Path(const std::string& name) const { return Root + "/" + name; }

 private:
  std::string Root;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// UTF-16 code units as bytes in either order, with no byte order mark (lone surrogates as they are).
inline std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string out;
  for (const char16_t u : units) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

// Makes path refuse writes for as long as the guard lives: the immutable attribute where it can be set
// (the only lock that holds for root), else the permission bits (enough for other users).
class WriteLock {
 public:
  explicit WriteLock(std::string path) : Locked(std::move(path)) {
    if (SetImmutable(Locked, true)) {
      Immutable = true;
      Works = true;
      return;
    }
    struct stat st {};
    if (::geteuid() != 0 && ::stat(Locked.c_str(), &st) == 0) {
      OldMode = st.st_mode & 07777;
      Works = ::chmod(Locked.c_str(), OldMode & ~0222u) == 0;
    }
  }
  ~WriteLock() {
    if (Immutable)
      SetImmutable(Locked, false);
    else if (Works)
      ::chmod(Locked.c_str(), OldMode);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  // False when this machine offers no way to lock the path; the test is then skipped.
  bool Holds() const { return Works; }

 private:
  std::string Locked;
  bool Immutable = false;
  bool Works = false;
  mode_t OldMode = 0;
};

}  // namespace kobaltix::testing
