// A picture file opened for one decode, and the identity of what was opened, to tell later whether it changed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace kobaltix {

// What a stat of a file says about which file it is and whether it changed: device and inode name the file,
// size, modification and change time (nanoseconds since the epoch) its content. A rewrite changes the change
// time even when it restores the size and the modification time; a file renamed over the name changes the
// inode.
struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;
  int64_t ChangedNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file path names now (symbolic links followed); nullopt when it names nothing,
// cannot be reached, or names a folder, a device or a pipe.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// A file opened for reading, without waiting on a pipe or device that waits for a writer. The identity is
// fstat's on the opened descriptor, so it describes exactly what the decoder reads. Closes the file at the end
// of its life. Not copyable.
class PictureFile {
 public:
  // Never throws for a file that cannot be opened: IsOpen() is then false and OpenError() holds errno.
  explicit PictureFile(std::string path);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  const std::string& Path() const { return PathName; }
  bool IsOpen() const { return Stream != nullptr; }
  int OpenError() const { return Error; }
  // True when what was opened is a regular file (never for a file that is not open).
  bool IsRegular() const { return Regular; }
  // Precondition: IsOpen(). Positioned at the start when the file is handed to a loader.
  std::FILE* File() const { return Stream; }
  // Precondition: IsOpen().
  const FileIdentity& Identity() const { return Id; }

 private:
  std::string PathName;
  std::FILE* Stream = nullptr;
  int Error = 0;
  bool Regular = false;
  FileIdentity Id;
};

// Asked by a loader between batches of rows whether its decode is still wanted; once it returns false the
// loader stops at once and throws DecodeStopped. An empty function is never asked: the decode runs to its end.
using StillWantedFn = std::function<bool()>;

}  // namespace kobaltix
