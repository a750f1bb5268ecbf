// The checks a HEIF file must pass before libheif decodes anything: what its item boxes claim about the
// size of the pictures inside it, where libheif 1.15 takes the claims on trust.
#pragma once

#include <cstddef>
#include <string>

#include "PictureFile.h"

namespace kobaltix {

// Reads the file's ftyp and meta boxes (at most MaxHeifMetaBytes of meta) and a few bytes of each image
// item's data, and refuses the file (PictureError naming it) when it is not a HEIF file, its item tables
// are damaged, an image item is AV1-coded, or an image item would decode to more than WholeDecodePixelLimit():
// a grid's or overlay's output size, or an HEVC item's coded size (the SPS in its hvcC box or in its data).
// libheif allocates such sizes as they come, whatever the primary image's ispe box says: a 2 kB file whose
// grid claims 20000 × 20000 made it allocate 2.3 GB and work for 44 s.
// Reads through file, from wherever it stands; leaves it anywhere.
void CheckHeifContainer(PictureFile& file);

// A larger meta box is refused: the item tables of a real picture take a few kilobytes.
constexpr size_t MaxHeifMetaBytes = size_t{16} << 20;

}  // namespace kobaltix
