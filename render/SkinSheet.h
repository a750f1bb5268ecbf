// The skin sheet shipped inside the program: background texture, tile frames and the black patch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Surface.h"

namespace kobaltix {

// The 420 × 562 skin sheet, decoded from the embedded 24-bit BMP at first use (thread-safe); lives until exit.
// Throws PictureError only if the embedded file is damaged.
const Surface& EmbeddedSkinSheet();

// The embedded BMP file itself (assets/skin.bmp at build time).
struct EmbeddedFile {
  const uint8_t* Data;
  size_t Size;
};
EmbeddedFile EmbeddedSkinSheetFile();

}  // namespace kobaltix
