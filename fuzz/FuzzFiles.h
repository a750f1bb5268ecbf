// Helpers for the fuzz targets: one private scratch folder per process, and writing bytes to a file in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kobaltix::fuzz {

// A folder of this process's own under /dev/shm (or the temp folder), ending in "/". Created on first use and
// removed, with everything in it, when the process exits normally.
const std::string& ScratchFolder();

// Replaces the file at path with exactly these bytes; aborts when it cannot (the fuzz run is then useless).
void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size);

// Removes everything inside folder (not the folder itself), following no symbolic links.
void EmptyFolder(const std::string& folder);

}  // namespace kobaltix::fuzz
