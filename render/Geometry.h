// Drawing geometry in pixels: the cells' rectangles (from the board's geometry, BoardGeometry.h), frame pieces of
// the skin sheet, the picture fit and the device scale.
#pragma once

#include <cstdint>

#include "Board.h"
#include "BoardGeometry.h"
#include "Surface.h"

namespace kobaltix {

constexpr int32_t ImageSize = 400;  // MainImage and CompleteImage are ImageSize × ImageSize pixels
constexpr Rect ImageRect{0, 0, ImageSize, ImageSize};
constexpr Rect SolvedHalfRect{0, ImageSize, ImageSize, 2 * ImageSize};  // lower half of BufferImage

// Cell (x, y) of the playing area for tiles of tileSize pixels: column x, row y, counted from the top left.
constexpr Rect CellRect(int32_t x, int32_t y, int32_t tileSize) {
  return {CellEdge(x, tileSize), CellEdge(y, tileSize), CellEdge(x + 1, tileSize), CellEdge(y + 1, tileSize)};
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

// Device pixels per design pixel of the board: the window's zoom times its screen's pixel ratio, 1 on a plain
// screen at 100 %. Held in ten-thousandths, so that every surface and every rule rounds the same way: design
// coordinate e lies at device coordinate round(e · scale), halves rounded up, each edge rounded on its own.
// A whole scale (1, 2, 3 …) multiplies every coordinate exactly.
class DeviceScale {
 public:
  static constexpr int32_t One = 10000;  // ten-thousandths in one device pixel per design pixel

  constexpr DeviceScale() = default;
  // A whole number of device pixels per design pixel (≥ 1): every whole scale is one.
  constexpr DeviceScale(int32_t whole) : Units(whole * One) {}  // NOLINT(google-explicit-constructor)
  // Not from a fraction by accident: InTenThousandths says how it is rounded.
  DeviceScale(double) = delete;
  // A scale of units ten-thousandths (> 0).
  static constexpr DeviceScale InTenThousandths(int32_t units) {
    DeviceScale scale;
    scale.Units = units;
    return scale;
  }

  constexpr int32_t TenThousandths() const { return Units; }
  constexpr bool IsWhole() const { return Units % One == 0; }
  // The whole part: the scale itself when IsWhole.
  constexpr int32_t WholePart() const { return Units / One; }
  constexpr double Ratio() const { return static_cast<double>(Units) / One; }

  // Design coordinate e (any sign) in device pixels: round(e · scale), halves up.
  constexpr int32_t Edge(int32_t e) const {
    return static_cast<int32_t>(FloorDiv(2 * int64_t{e} * Units + One, 2 * One));
  }
  // The design pixel that holds device pixel p: floor(p / scale).
  constexpr int32_t DesignPixel(int32_t p) const { return static_cast<int32_t>(FloorDiv(int64_t{p} * One, Units)); }

  friend constexpr bool operator==(const DeviceScale&, const DeviceScale&) = default;
  friend constexpr auto operator<=>(const DeviceScale&, const DeviceScale&) = default;

 private:
  static constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
  int32_t Units = One;
};

// Rectangle r in device pixels, each edge scaled and rounded on its own (DeviceScale::Edge): rectangles that
// share an edge in design pixels share it on the device, so cells never gap or overlap. With a whole scale
// every coordinate is multiplied, and r covers exactly the device pixels of its design pixels.
constexpr Rect ScaleRect(const Rect& r, DeviceScale scale) {
  return {scale.Edge(r.Left), scale.Edge(r.Top), scale.Edge(r.Right), scale.Edge(r.Bottom)};
}

}  // namespace kobaltix
