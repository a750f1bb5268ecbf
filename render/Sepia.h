// The sepia curves and the toning pass over the board half of BufferImage.
#pragma once

#include <array>
#include <cstdint>

#include "Surface.h"

namespace kobaltix {

// Red and blue output for a luminance 0 … 255: pow(i / 255, 0.75) · 255 and pow(i / 255, 1.33) · 255, truncated.
struct SepiaTables {
  std::array<uint8_t, 256> SepiaRed{};
  std::array<uint8_t, 256> SepiaBlue{};
};

SepiaTables BuildSepiaTables();

// Tones rows 0 … side − 1, columns 0 … side − 1 of image (the board half, 400 × 400 logical pixels at a
// device scale s: side 400·s): Y = (77 R + 150 G + 29 B + 128) / 256, at least 1; the pixel becomes
// (SepiaRed[Y], Y, SepiaBlue[Y]). Precondition: image is at least side × side.
void ApplySepia(Surface& image, const SepiaTables& tables, int32_t side = 400);

}  // namespace kobaltix
