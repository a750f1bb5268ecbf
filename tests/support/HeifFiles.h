// HEIC files written on the spot through libheif's encoder (x265), box surgery on them, and libheif's own
// full decode, the reference the loader is held against (HEVC is never exact, not even "lossless").
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RgbaPicture.h"

namespace kobaltix::test {

struct HeifOptions {
  int Quality = 90;
  bool Lossless = false;
  bool Alpha = false;                // keep the picture's alpha, as an auxiliary alpha image
  bool Premultiplied = false;        // store the colours multiplied by alpha, marked so (a prem reference)
  int BitDepth = 8;                  // 8, 10 or 12; the picture's 8-bit samples scaled to the full range
  int Orientation = 1;               // 1–8 as EXIF numbers them, written as libheif's irot and imir boxes
  int ExifOrientation = 0;           // 0: no EXIF; otherwise an EXIF block holding this orientation
  bool GridForOddSizes = true;       // libheif's default: a padded picture cut to size by a 1 × 1 grid, else by clap
  const char* Preset = "ultrafast";  // x265's speed preset
  bool Av1 = false;                  // AV1-coded (libaom) instead of HEVC, an AVIF picture in a .heic file
};

// A HEIC file of the picture. Throws std::runtime_error when libheif refuses.
std::vector<uint8_t> HeifBytes(const RgbaPicture& picture, const HeifOptions& options = {});
void WriteHeif(const std::string& path, const RgbaPicture& picture, const HeifOptions& options = {});
// The same for a picture too large to hold as RGBA: row(y, rgb) fills row y, width × 3 bytes.
void WriteHeifRows(const std::string& path, int32_t width, int32_t height,
                   const std::function<void(int32_t, uint8_t*)>& row, const HeifOptions& options = {});

// libheif's own decode of the primary image as its defaults give it (irot, imir and clap applied, EXIF
// ignored), as interleaved 8-bit RGB(A), deeper samples reduced by libheif (convert_hdr_to_8bit); then
// premultiplied colours made straight ((c·255 + a/2) / a, at most 255; 0 where a is 0), alpha 255 where the
// file has none. An empty picture when libheif refuses the file.
RgbaPicture DecodeHeifWhole(const std::string& path);

// Where the four bytes of the first box of this type begin in bytes (its size field), or npos.
size_t FindBox(const std::vector<uint8_t>& bytes, const char* type, size_t from = 0);
// The bytes of a HEIF file whose every ispe box (the picture's size, and its tiles') claims width × height.
// Throws std::runtime_error when there is none.
std::vector<uint8_t> HeifClaimingSize(std::vector<uint8_t> heif, uint32_t width, uint32_t height);

}  // namespace kobaltix::test
