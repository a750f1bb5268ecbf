// The embedded skin sheet: its BMP bytes (generated at build time) and their one-time decode.
#include "SkinSheet.h"

#include "PictureLoader.h"

namespace kobaltix {

extern const uint8_t SkinSheetBmpData[];
extern const size_t SkinSheetBmpSize;

EmbeddedFile EmbeddedSkinSheetFile() { return {SkinSheetBmpData, SkinSheetBmpSize}; }

const Surface& EmbeddedSkinSheet() {
  static const Surface sheet = DecodeBmp(SkinSheetBmpData, SkinSheetBmpSize, "embedded skin sheet");
  return sheet;
}

}  // namespace kobaltix
