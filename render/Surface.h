// Plain RGB pixel surfaces and the rectangle copies all drawing uses: plain, AND, OR, nearest-neighbour and smooth
// scaling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kobaltix {

// A pixel rectangle (left, top, right, bottom); right and bottom are exclusive. Width or height ≤ 0 is empty.
struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// One pixel as the 32-bit word 0xFFRRGGBB. In memory (little-endian) the bytes are blue, green, red, 0xFF:
// the byte order of a 24-bit BMP row plus one pad byte, and the layout of QImage::Format_RGB32.
using Pixel = uint32_t;

constexpr Pixel MakePixel(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | b;
}
constexpr uint8_t RedOf(Pixel p) { return static_cast<uint8_t>(p >> 16); }
constexpr uint8_t GreenOf(Pixel p) { return static_cast<uint8_t>(p >> 8); }
constexpr uint8_t BlueOf(Pixel p) { return static_cast<uint8_t>(p); }

// A raster of Width × Height pixels, rows from the top, Width pixels per row with no padding
// (the row stride is Width × 4 bytes). The pixel vector is never resized after construction, so a window
// may wrap Pixels.data() for as long as the surface lives.
struct Surface {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<Pixel> Pixels;

  Surface() = default;
  // Precondition: width, height ≥ 0.
  Surface(int32_t width, int32_t height, Pixel fill = MakePixel(0, 0, 0));

  Pixel* Row(int32_t y) { return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width); }
  const Pixel* Row(int32_t y) const { return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width); }
  Pixel& At(int32_t x, int32_t y) { return Row(y)[x]; }
  Pixel At(int32_t x, int32_t y) const { return Row(y)[x]; }
  Rect Bounds() const { return {0, 0, Width, Height}; }
  friend bool operator==(const Surface&, const Surface&) = default;
};

// How a copied source pixel combines with the destination pixel: plain (take the source), or each colour
// byte ANDed / ORed with the destination's.
enum class CopyMode : int32_t { Plain, And, Or };

// Copies rectangle s of src onto rectangle d of dst. When the sizes differ the source is scaled to d by
// nearest neighbour (see NearestSource). src and dst may be the same surface if s and d do not overlap.
// An empty d or s copies nothing. Throws std::out_of_range when a non-empty rectangle leaves its surface.
void CopyRect(Surface& dst, const Rect& d, const Surface& src, const Rect& s, CopyMode mode = CopyMode::Plain);

// Rectangle s of src scaled to width × height pixels (both > 0) by the share of s that each new pixel
// covers (an area average): an enlargement by a whole factor repeats every pixel, any other mixes the pixels
// that a new one straddles in proportion, so a one-pixel line enlarged 1.5 times is one pixel and a half-
// covered one. Each colour is rounded to nearest. Throws std::out_of_range when s leaves src or is empty.
Surface SmoothlyScaled(const Surface& src, const Rect& s, int32_t width, int32_t height);

// Copies rectangle s of src onto rectangle d of dst, scaled smoothly (SmoothlyScaled) when the sizes differ.
// Same rules as CopyRect otherwise; plain copy only.
void CopyRectSmoothly(Surface& dst, const Rect& d, const Surface& src, const Rect& s);

// The source index sampled for destination index i (0 ≤ i < dstLength) when srcLength pixels are stretched
// onto dstLength: the source pixel under the centre of the destination pixel, (2i + 1) · srcLength / (2 · dstLength).
// Equal lengths map i to i. Preconditions: lengths > 0.
constexpr int32_t NearestSource(int32_t i, int32_t dstLength, int32_t srcLength) {
  return static_cast<int32_t>((2 * static_cast<int64_t>(i) + 1) * srcLength / (2 * static_cast<int64_t>(dstLength)));
}

}  // namespace kobaltix
