// Where the board lies on the board image, in design pixels (a zoomed screen scales them: render/Geometry.h):
// the playing area, the size of its tiles, their centres, and the cell a point of the image lies in.
#pragma once

#include <cstdint>

namespace kobaltix {

constexpr int32_t PlayAreaSize = 360;  // pixels; TileSize × GridSize
constexpr int32_t PlayAreaStart = 20;  // the playing area's first pixel on both axes of the board image

// Pixels of one tile of a gridSize × gridSize board (3, 4 or 5): 120, 90 or 72.
constexpr int32_t TileSize(int32_t gridSize) { return PlayAreaSize / gridSize; }

// The pixel at the middle of column or row index of the playing area, for tiles of tileSize pixels.
constexpr int32_t CellCentre(int32_t index, int32_t tileSize) {
  return PlayAreaStart + index * tileSize + tileSize / 2;
}

// The column or row that pixel p of the board image (on that axis) lies in, for tiles of tileSize pixels;
// counted toward 0 from the playing area's start, so a pixel just before it lies in index 0 too.
constexpr int32_t CellIndexAt(int32_t p, int32_t tileSize) { return (p - PlayAreaStart) / tileSize; }

// The first pixel of column or row index, for tiles of tileSize pixels; index GridSize gives the area's end.
constexpr int32_t CellEdge(int32_t index, int32_t tileSize) { return PlayAreaStart + index * tileSize; }

}  // namespace kobaltix
