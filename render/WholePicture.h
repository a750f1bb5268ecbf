// What the loaders that decode a whole picture into memory share: the size check before decoding (BMP, WebP,
// HEIF), memory for the decoded picture (WebP, HEIF) and the sampled drawing with the alpha blend (all three).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Geometry.h"
#include "Surface.h"

namespace kobaltix {

// Refuses a picture of width × height pixels above WholeDecodePixelLimit(), or without a size (≤ 0), before
// anything of that size is allocated; the BMP loader's header check uses it too. Throws PictureError naming the
// file.
void CheckWholeDecodeSize(const std::string& name, int64_t width, int64_t height);

// The largest picture accepted, in pixels: MaxWholeDecodePixels, the game's limit, unless a fuzz target set a
// lower one. Safe to read from any thread.
int64_t WholeDecodePixelLimit();

// Sets the limit for the whole process; for fuzz targets, as libpng's fuzzers set its user limits: under the
// sanitizers a canvas of tens of megapixels costs seconds, and such inputs would take most of a campaign.
// Precondition: 0 < pixels ≤ MaxWholeDecodePixels.
void SetWholeDecodePixelLimit(int64_t pixels);

// Zeroed memory for one decoded picture, released at the end of the scope. A large block is mapped on its
// own and offered to the kernel's transparent huge pages: first touching 36 MB in 4 kB pages costs 0.1–0.2 s
// on a virtual machine where page faults are dear, in 2 MB pages a few milliseconds. Throws
// PictureError naming the file when the memory cannot be had.
class PictureMemory {
 public:
  PictureMemory(size_t bytes, const std::string& name);
  ~PictureMemory();
  PictureMemory(const PictureMemory&) = delete;
  PictureMemory& operator=(const PictureMemory&) = delete;

  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;  // the whole mapping (data_ lies inside it, aligned), or null for a heap block
  size_t mappingSize_ = 0;
};

// A decoded picture in memory: sample c (0 red, 1 green, 2 blue, 3 alpha) of pixel (x, y) lies at
// Channel[c] + y · Stride[c] + x · Step[c] (bytes). A sample of Bits[c] ≤ 8 bits is one byte; a deeper one (up
// to 16 bits) is a native 16-bit word, and only its top 8 bits count (v >> (Bits − 8)). Interleaved RGB or RGBA
// has the channels a byte apart and Step 3 or 4, planar 8-bit channels Step 1. Alpha is straight, or
// premultiplied (each colour c·a / 255) when Premultiplied.
struct DecodedRows {
  const uint8_t* Channel[4] = {};
  size_t Stride[4] = {};
  size_t Step[4] = {};
  int32_t Bits[4] = {8, 8, 8, 8};
  int32_t Width = 0;
  int32_t Height = 0;
  bool Alpha = false;
  bool Premultiplied = false;
};

// Rows of interleaved RGB (alpha false) or RGBA pixels, stride bytes apart, the top row at first.
DecodedRows InterleavedRows(const uint8_t* first, size_t stride, int32_t width, int32_t height, bool alpha);

// A premultiplied colour channel c of alpha a made straight, rounded to nearest and at most 255; 0 where
// a is 0 (nothing of it shows).
constexpr uint8_t StraightChannel(uint8_t c, uint8_t a) {
  if (a == 0) return 0;
  const int straight = (c * 255 + a / 2) / a;
  return static_cast<uint8_t>(straight > 255 ? 255 : straight);
}

// Draws picture stretched (nearest neighbour, NearestSource) into ScaleRect(FitPictureRect(Width, Height),
// scale) of target; a pixel with alpha is laid over the target pixel beneath it (BlendOverPaper), made
// straight first (StraightChannel) when premultiplied.
// Preconditions: Width, Height > 0; scale ≥ 1; target at least scale.Edge(400) square.
void DrawDecodedRows(const DecodedRows& picture, Surface& target, DeviceScale scale);

}  // namespace kobaltix
