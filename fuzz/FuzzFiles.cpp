// Scratch files for the fuzz targets: a private folder in memory-backed /dev/shm when there is one.
#include "FuzzFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kobaltix::fuzz {

namespace {

// Gives a fuzz process one scratch folder, created on the first ScratchFolder call and deleted at
// normal exit. The process id in its name keeps parallel runs apart, and leftovers under the same
// name are removed first, since an abort skips the destructor. Folder ends in "/" so that callers
// can append a name directly. Set-up and write failures abort the process, whereas removal errors
// are ignored.
struct Scratch {
  std::string Folder;
  Scratch() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    const auto path = base / ("kobaltix-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(path, error);
    // A false result alone can mean that the folder already exists, so only a reported error is
    // fatal.
    if (!std::filesystem::create_directories(path, error) && error) {
      std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), error.message().c_str());
      std::abort();
    }
    Folder = path.string() + "/";
  }
  ~Scratch() {
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Folder;
}

void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  size_t done = 0;
  // A single write may take only part of the data, so the loop continues from done; with size 0 it
  // never runs and data may be null.
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) {
      std::perror(path.c_str());
      std::abort();
    }
    done += static_cast<size_t>(n);
  }
  close(fd);
}

// Deletes the contents, sub-folders included, but keeps the folder itself for the next input. If
// it cannot be opened, the loop has no entries and nothing happens.
void EmptyFolder(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace kobaltix::fuzz
