// Scanning the picture folder with opendir/readdir (no stat, no sorting) and the fixed exchange shuffle.
#include "PictureFolder.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "PictureLoader.h"

namespace kobaltix {

std::string PictureExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > dot) return {};
  std::string ext = path.substr(dot);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

namespace {

// The same test as LoaderFor(PictureExtension(name)) != nullptr without building a string per entry.
bool HasPictureExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr || std::strchr(dot, '/') != nullptr) return false;
  const std::string_view extension(dot);
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::any_of(std::begin(PictureFormats), std::end(PictureFormats), [&](const PictureFormat& format) {
    const std::string_view known = format.Extension;
    return std::equal(extension.begin(), extension.end(), known.begin(), known.end(),
                      [&](char a, char b) { return lower(a) == b; });
  });
}

}  // namespace

bool IsPictureName(const std::string& name) { return HasPictureExtension(name.c_str()); }

void PictureFolderState::ScanPictureFolder(const DrawSource& draw) {
  PictureCount = 0;
  NextPicture = 0;
  PictureFiles.clear();

  if (DIR* dir = opendir(FolderPath().c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (HasPictureExtension(name)) PictureFiles.emplace_back(name);
    }
    closedir(dir);
  }
  PictureCount = static_cast<int32_t>(PictureFiles.size());

  // A fixed number of random exchanges (not Fisher–Yates), two draws each, a before b.
  for (int32_t i = 0; i < 2 * PictureCount; ++i) {
    const int32_t a = draw() % PictureCount;
    const int32_t b = draw() % PictureCount;
    std::swap(PictureFiles[static_cast<size_t>(a)], PictureFiles[static_cast<size_t>(b)]);
  }
}

std::string PictureFolderState::NextPicturePath() const {
  // Not reached in play (the mode buttons stay disabled without pictures); the folder itself draws no picture.
  if (PictureFiles.empty()) return PictureFolder;
  const bool inList = NextPicture >= 0 && NextPicture < static_cast<int32_t>(PictureFiles.size());
  return FolderPath() + PictureFiles[inList ? static_cast<size_t>(NextPicture) : 0];
}

std::string PictureFolderState::TakeNextPicture() {
  if (PictureFiles.empty()) return PictureFolder;
  if (NextPicture < 0 || NextPicture >= static_cast<int32_t>(PictureFiles.size())) NextPicture = 0;
  std::string path = NextPicturePath();
  ++NextPicture;
  if (NextPicture >= PictureCount) NextPicture = 0;
  return path;
}

std::string PictureFolderState::FolderPath() const {
  if (PictureFolder.empty() || PictureFolder.back() == '/') return PictureFolder;
  return PictureFolder + '/';
}

}  // namespace kobaltix
