// The picture fit: where a picture of a given natural size lands in a 400 × 400 image.
#include "Geometry.h"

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
  const auto left = static_cast<int32_t>((ImageSize - w) / 2);
  const auto top = static_cast<int32_t>((ImageSize - h) / 2);
  return {left, top, left + static_cast<int32_t>(w), top + static_cast<int32_t>(h)};
}

}  // namespace kobaltix
