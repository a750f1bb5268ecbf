// The picture folder: scanning it for picture names, shuffling the list and handing out one per puzzle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Random.h"

namespace kobaltix {

// The extension of a path: from the last "." after the last "/", the dot included, ASCII letters lower-cased;
// "" when there is none. "a/Beach.JPG" → ".jpg", "x.d/README" → "".
std::string PictureExtension(const std::string& path);

// True when the name's extension (PictureExtension) is one of PictureFormats (PictureLoader.h): ".jpg", ".jpeg",
// ".bmp", ".png", ".webp", ".heic" or ".heif". The name alone decides; the loader is chosen by the same table.
bool IsPictureName(const std::string& name);

struct PictureFolderState {
  // The folder as the settings file or the folder dialog gave it, normally ending with "/". A value edited by
  // hand without it is kept as it is (and saved so), and is joined to the names as FolderPath.
  std::string PictureFolder;
  // Bare names of the usable pictures, in shuffled order.
  std::vector<std::string> PictureFiles;
  // Always PictureFiles.size().
  int32_t PictureCount = 0;
  // Index of the picture the next puzzle takes; 0 after every scan.
  int32_t NextPicture = 0;

  // Rebuilds the list from PictureFolder: every entry (hidden ones and sub-folders included, "." and ".."
  // excluded) whose name passes IsPictureName, in the order the file system reports them, then 2 × count
  // random exchanges (two draws each, a then b). A folder that cannot be read gives an empty list and draws
  // nothing. Never throws except std::bad_alloc (and what draw throws).
  void ScanPictureFolder(const DrawSource& draw = RandomDraw);

  // FolderPath() + PictureFiles[NextPicture], then advances NextPicture, wrapping to 0.
  // With an empty list (never in play) it returns PictureFolder, which draws no picture.
  std::string TakeNextPicture();
  // The path TakeNextPicture returns next, without taking it: what the next set-up will draw.
  std::string NextPicturePath() const;

  // PictureFolder with a "/" appended when it is not empty and does not end with one, as the folder dialog's
  // OK does: the folder the scan lists and the names are joined to. An empty value stays empty.
  std::string FolderPath() const;
};

}  // namespace kobaltix
