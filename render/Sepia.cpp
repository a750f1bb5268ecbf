// The two sepia curves and the toning pass: luminance in green, curved luminance in red and blue.
#include "Sepia.h"

#include <cmath>

#include "Geometry.h"

namespace kobaltix {

SepiaTables BuildSepiaTables() {
  SepiaTables tables;
  auto curve = [](double x, double power) {
    const auto value = static_cast<int32_t>(std::pow(x, power) * 255.0);  // truncated toward zero
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
  };
  for (int32_t i = 0; i < 256; ++i) {
    const double x = i / 255.0;
    tables.SepiaRed[static_cast<size_t>(i)] = curve(x, 0.75);
    tables.SepiaBlue[static_cast<size_t>(i)] = curve(x, 1.33);
  }
  return tables;
}

void ApplySepia(Surface& image, const SepiaTables& tables, int32_t side) {
  for (int32_t y = 0; y < side; ++y) {
    Pixel* row = image.Row(y);
    for (int32_t x = 0; x < side; ++x) {
      const Pixel p = row[x];
      uint32_t luminance = (77u * RedOf(p) + 150u * GreenOf(p) + 29u * BlueOf(p) + 128u) >> 8;
      if (luminance < 1) luminance = 1;  // never above 255: the weights add up to 256
      row[x] = MakePixel(tables.SepiaRed[luminance], static_cast<uint8_t>(luminance), tables.SepiaBlue[luminance]);
    }
  }
}

}  // namespace kobaltix
