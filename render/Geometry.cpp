// The picture fit: where a picture of a given natural size lands in a 400 × 400 image.
#include "Geometry.h"

#include <algorithm>

namespace kobaltix {

Rect FitPictureRect(int32_t W, int32_t H) {
  // 64-bit products: a BMP may be millions of pixels along one side.
  int64_t w = W;
  int64_t h = H;
  if (W > H && W > ImageSize) {
    w = ImageSize;
    h = static_cast<int64_t>(H) * ImageSize / W;
  } else if (H > ImageSize) {
    w = static_cast<int64_t>(W) * ImageSize / H;
    h = ImageSize;
  }
  // A side that the scale rounds to nothing keeps one pixel, so that the picture still shows.
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
  const auto left = static_cast<int32_t>((ImageSize - w) / 2);
  const auto top = static_cast<int32_t>((ImageSize - h) / 2);
  return {left, top, left + static_cast<int32_t>(w), top + static_cast<int32_t>(h)};
}

}  // namespace kobaltix
