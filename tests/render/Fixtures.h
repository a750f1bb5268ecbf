// Helpers of the render tests: surface checks, beside the shared temp folders, picture writers and boards.
#pragma once

#include <cstdint>
#include <vector>

#include "Boards.h"
#include "PictureFiles.h"
#include "Surface.h"
#include "TempFolder.h"

namespace kobaltix::test {

// The stored picture turned upright as EXIF orientation o (1–8) says, written out case by case; its pixel
// (x, y) alone; and the upright picture drawn into its fit at scale on target (at least 400·scale square) by
// nearest neighbour, as the loaders draw it.
Surface Upright(const Surface& stored, int o);
Pixel UprightAt(const Surface& stored, int o, int32_t x, int32_t y);
void DrawFittedUpright(const Surface& stored, int o, int32_t scale, Surface& target);

// Copy of the rectangle r of s as its own surface.
Surface Crop(const Surface& s, const Rect& r);
// s with every pixel repeated into a scale × scale square: what the composition at a device scale must equal
// when nothing in it is sampled finer than one logical pixel.
Surface Enlarged(const Surface& s, int32_t scale);
// Number of pixels that differ between rectangle a of s and rectangle b of t (same size).
int64_t DifferingPixels(const Surface& s, const Rect& a, const Surface& t, const Rect& b);
// True when every pixel of rectangle r of s is p.
bool AllPixels(const Surface& s, const Rect& r, Pixel p);
// Pixels outside the playing area (20, 20)–(380, 380) of a 400 × 400 image, in order.
std::vector<Pixel> Margin(const Surface& s, int32_t top = 0);

}  // namespace kobaltix::test
