// Fuzz target: file bytes saved as a picture of one format and composed into a puzzle's 400 × 400 image.
// Built once per format, named by KOBALTIX_FUZZ_EXTENSION. Either the picture is drawn or PictureError
// comes out and the image holds the background alone; any other outcome stops the run. Each JPEG is also
// drawn decoding every row, which must give the same pixels or the same refusal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "Geometry.h"
#include "PictureLoader.h"
#include "PuzzleImages.h"
#include "WholePicture.h"

#ifndef KOBALTIX_FUZZ_EXTENSION
#error "KOBALTIX_FUZZ_EXTENSION must name the picture format, e.g. \".jpg\""
#endif

namespace {

using namespace kobaltix;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

Surface Background(const PuzzleImages& images) {
  Surface background(ImageSize, ImageSize);
  CopyRect(background, ImageRect, images.SkinSheet(), BackgroundRect);
  return background;
}

// The most pixels a BMP, WebP or HEIF picture may have here, against the game's 100 million. Under the sanitizers
// libwebp clears and composes an animation's whole canvas in seconds for each ten million pixels, so inputs
// claiming large canvases took most of a campaign's time; a picture of up to 2000 × 2000 still takes every
// sampling path of the fit, and a larger claim takes the same refusal path as the game's limit.
constexpr int64_t FuzzWholeDecodePixels = 4'000'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetWholeDecodePixelLimit(FuzzWholeDecodePixels);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PuzzleImages images;
  static const Surface background = Background(images);
  static const std::string path = fuzz::ScratchFolder() + "picture" KOBALTIX_FUZZ_EXTENSION;

  fuzz::WriteFileBytes(path, data, size);
  bool drawn = true;
  try {
    images.ComposePicture(path, /*tone=*/true);
  } catch (const PictureError&) {
    drawn = false;
  }
  if (images.CompleteImage.Width != ImageSize || images.CompleteImage.Height != ImageSize) Fail("image size");
  if (!drawn && images.CompleteImage != background) Fail("a failed picture left more than the background");

#if defined(KOBALTIX_FUZZ_JPEG)
  // Passing over unsampled rows must draw what decoding every row draws, and refuse what it refuses.
  static Surface everyRow(ImageSize, ImageSize);
  everyRow = background;
  bool everyRowDrawn = true;
  try {
    DrawJpegPictureDecodingEveryRow(path, everyRow);
  } catch (const PictureError&) {
    everyRowDrawn = false;
  }
  if (everyRowDrawn != drawn) Fail("skipping rows and decoding every row disagree on refusing the picture");
  if (drawn && everyRow != images.CompleteImage) Fail("skipping rows drew other pixels than decoding every row");
#endif

#if defined(KOBALTIX_FUZZ_BMP)
  // The in-memory reader must agree with the file reader, and the fit must be a plain sampling of it.
  bool decoded = true;
  Surface whole;
  try {
    whole = DecodeBmp(data, size, "memory");
  } catch (const PictureError&) {
    decoded = false;
  }
  if (decoded != drawn) Fail("the file and memory BMP readers disagree");
  if (decoded) {
    Surface expected = background;
    CopyRect(expected, FitPictureRect(whole.Width, whole.Height), whole, whole.Bounds());
    if (images.CompleteImage != expected) Fail("the drawn BMP is not the fitted decode");
  }
#endif
  return 0;
}
