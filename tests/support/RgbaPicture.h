// Pictures with straight alpha for the writers of formats that carry transparency, and the drawing such a
// picture must give: fitted by nearest neighbour and laid over the paper by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Surface.h"

namespace kobaltix::test {

// Width × Height pixels, rows from the top, 4 bytes each: red, green, blue, alpha (straight, 255 opaque).
struct RgbaPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Rgba;

  RgbaPicture() = default;
  RgbaPicture(int32_t width, int32_t height)
      : Width(width), Height(height), Rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {}
  uint8_t* At(int32_t x, int32_t y) {
    return Rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
  }
  const uint8_t* At(int32_t x, int32_t y) const {
    return Rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
  }
  bool HasTransparency() const;
  friend bool operator==(const RgbaPicture&, const RgbaPicture&) = default;
};

// TestPattern's colours; opaque, or with alpha that runs through every level: fully transparent in the
// left eighth, opaque in the right eighth, and rising and falling in between.
RgbaPicture PatternPicture(int32_t width, int32_t height, bool alpha);

// Paper of 400·scale square that differs from pixel to pixel, so a blend that takes any other pixel than the
// one beneath shows.
Surface VaryingPaper(int32_t scale = 1);

// What a loader must draw for picture: each target pixel of ScaleRect(FitPictureRect(W, H), scale) takes
// the source pixel NearestSource picks and lays it over the pixel of paper beneath it,
// (c·a + p·(255 − a) + 127) / 255 for each channel. paper is at least 400·scale square.
Surface DrawnOver(const RgbaPicture& picture, const Surface& paper, int32_t scale = 1);

}  // namespace kobaltix::test
