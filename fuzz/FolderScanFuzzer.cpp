// Fuzz target: a picture folder filled with entries of arbitrary names (invalid UTF-8, newlines, 255-byte
// names, sub-folders named like pictures) is scanned; the list must hold exactly the picture names (".jpg",
// ".jpeg", ".bmp", ".png", ".webp", ".heic", ".heif" in any case), hand them out in turn, and a puzzle
// composed from the first must draw or fail cleanly.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "PictureFolder.h"
#include "PictureLoader.h"
#include "PuzzleImages.h"

namespace {

using namespace kobaltix;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

constexpr size_t NameMax = 255;  // longest entry name Linux file systems accept, in bytes

// The scan's rule written out plainly: the extension from the last ".", ASCII letters lower-cased.
bool ListedByRule(const std::string& name) {
  const std::string extension = PictureExtension(name);
  return extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" || extension == ".png" ||
         extension == ".webp" || extension == ".heic" || extension == ".heif";
}

}  // namespace

// Input: the first byte picks how deep the folder lies (long folder names make a long path); the rest is
// split at NUL bytes into entry names; a name starting with byte 0x01 becomes a sub-folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PuzzleImages images;
  const std::string& scratch = fuzz::ScratchFolder();
  fuzz::EmptyFolder(scratch);
  if (size == 0) return 0;

  std::string folder = scratch;
  for (int depth = data[0] % 4; depth > 0; --depth) {
    folder += std::string(NameMax - static_cast<size_t>(depth), static_cast<char>('d' + depth)) + "/";
    if (mkdir(folder.c_str(), 0755) != 0) Fail("cannot create the folder");
  }

  std::set<std::string> created;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(start, end - start);
    start = end + 1;
    const bool isFolder = !name.empty() && name[0] == '\x01';
    if (isFolder) name.erase(0, 1);
    std::replace(name.begin(), name.end(), '/', '_');
    if (name.size() > NameMax) name.resize(NameMax);
    if (name.empty() || name == "." || name == ".." || created.count(name) != 0) continue;
    const std::string path = folder + name;
    if (isFolder) {
      if (mkdir(path.c_str(), 0755) != 0) Fail("cannot create a sub-folder");
    } else {
      fuzz::WriteFileBytes(path, nullptr, 0);
    }
    created.insert(name);
  }

  PictureFolderState state;
  state.PictureFolder = folder;
  state.ScanPictureFolder();

  std::vector<std::string> expected;
  for (const std::string& name : created) {
    if (IsPictureName(name) != ListedByRule(name)) Fail("IsPictureName disagrees with PictureExtension");
    if (ListedByRule(name)) expected.push_back(name);
  }
  if (state.PictureCount != static_cast<int32_t>(state.PictureFiles.size())) Fail("PictureCount");
  if (state.NextPicture != 0) Fail("NextPicture after a scan");
  std::vector<std::string> listed = state.PictureFiles;
  std::sort(listed.begin(), listed.end());
  if (listed != expected) Fail("the list is not exactly the picture names");

  for (int32_t round = 0; round < 2; ++round) {
    for (int32_t k = 0; k < state.PictureCount; ++k) {
      if (state.TakeNextPicture() != folder + state.PictureFiles[static_cast<size_t>(k)]) Fail("TakeNextPicture");
    }
  }

  if (state.PictureCount > 0) {
    // Empty files and sub-folders only: a sub-folder gives the background, an empty file a clean error.
    const std::string path = folder + state.PictureFiles[0];
    try {
      images.ComposePicture(path, /*tone=*/true);
    } catch (const PictureError&) {
    }
  }
  return 0;
}
