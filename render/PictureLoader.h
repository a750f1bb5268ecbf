// Decoding ".jpg" (libjpeg) and ".bmp" (stb_image) pictures and drawing them fitted into a 400 × 400 image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Surface.h"

namespace kobaltix {

// A picture that cannot be opened or decoded. The message names the file and says what is wrong.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Largest BMP accepted, in pixels (width × height); a larger header is refused before anything is allocated.
constexpr int64_t MaxBmpPixels = 100'000'000;

// Decodes the JPEG file at path, the whole image at full size in 24-bit colour, and draws it stretched
// (nearest neighbour) into ScaleRect(FitPictureRect(W, H), scale) of target, opaque. scale is the number of
// device pixels per logical pixel (1, 2, 3 …): the picture is sampled at scale times the density of the
// 400 × 400 fit; scale 1 is the plain fit. Decodes scanline by scanline and keeps only the rows the fit
// samples, so memory does not grow with the picture (progressive files excepted: libjpeg keeps their
// coefficients, capped at 1 GiB). An orientation tag is not applied.
// Preconditions: scale ≥ 1; target is at least 400·scale × 400·scale. Throws PictureError; target may then
// hold part of the picture.
void DrawJpegPicture(const std::string& path, Surface& target, int32_t scale = 1);

// Loads the BMP file at path ("BM" signature; 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or
// bit-field coded, bottom-up or top-down) and draws it like DrawJpegPicture, scale included.
// Preconditions as there. Throws PictureError.
void DrawBmpPicture(const std::string& path, Surface& target, int32_t scale = 1);

// Decodes a whole BMP held in memory into a surface of its own size; name is used in error messages.
// Throws PictureError.
Surface DecodeBmp(const uint8_t* data, size_t size, const std::string& name);

}  // namespace kobaltix
