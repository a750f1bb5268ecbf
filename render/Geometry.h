// Board geometry in pixels: the playing area, cells, frame pieces of the skin sheet and the picture fit.
#pragma once

#include <cstdint>

#include "Board.h"
#include "Surface.h"

namespace kobaltix {

constexpr int32_t ImageSize = 400;  // MainImage and CompleteImage are ImageSize × ImageSize pixels
constexpr Rect ImageRect{0, 0, ImageSize, ImageSize};
constexpr Rect SolvedHalfRect{0, ImageSize, ImageSize, 2 * ImageSize};  // lower half of BufferImage

// Cell (x, y) of the playing area for tiles of tileSize pixels: column x, row y, counted from the top left.
constexpr Rect CellRect(int32_t x, int32_t y, int32_t tileSize) {
  return {PlayAreaStart + x * tileSize, PlayAreaStart + y * tileSize, PlayAreaStart + (x + 1) * tileSize,
          PlayAreaStart + (y + 1) * tileSize};
}

// Top-left corner (F, E) of a grid size's frame pair on the skin sheet: overlay (F, E, F + T, E + T), mask to its
// right (F + T, E, F + 2T, E + T).
struct FramePosition {
  int32_t F = 0;
  int32_t E = 0;
  friend constexpr bool operator==(const FramePosition&, const FramePosition&) = default;
};

// Precondition: gridSize is 3, 4 or 5 (other values give the 3 × 3 pair).
constexpr FramePosition FrameOrigin(int32_t gridSize) {
  switch (gridSize) {
    case 4: return {240, 400};
    case 5: return {240, 490};
    default: return {0, 400};
  }
}

// Skin sheet regions.
constexpr int32_t SkinSheetWidth = 420;
constexpr int32_t SkinSheetHeight = 562;
constexpr Rect BackgroundRect{0, 0, 400, 400};
constexpr Rect BlankPatchRect{17, 522, 57, 562};  // 40 × 40, all black; stretched over the empty cell

// Where a picture of natural size W × H (pixels, > 0) is drawn inside a 400 × 400 image: scaled down with its
// proportions when wider or taller than 400, never enlarged, centred, and at least one pixel in each direction
// (a sliver of 1 × 100000 is a line, not nothing). Sizes up to 2^31 − 1 are safe.
Rect FitPictureRect(int32_t W, int32_t H);

// Rectangle r in device pixels, every coordinate multiplied by scale (device pixels per logical pixel, ≥ 1):
// on a surface scale times as large it covers exactly the device pixels of r.
constexpr Rect ScaleRect(const Rect& r, int32_t scale) {
  return {r.Left * scale, r.Top * scale, r.Right * scale, r.Bottom * scale};
}

}  // namespace kobaltix
