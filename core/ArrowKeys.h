// Keyboard play: which cell an arrow key presses, relative to the gap.
#pragma once

#include <cstdint>
#include <optional>

#include "Board.h"

namespace kobaltix {

enum class ArrowKey : int32_t { Left, Up, Right, Down };

struct CellPosition {
  int32_t Column = 0;
  int32_t Row = 0;
  friend constexpr bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The tile an arrow moves into the gap, in the arrow's direction: Left takes the tile right of the gap, Up the
// one below it, Right the one left of it, Down the one above it. Empty when the gap lies on that side's edge.
std::optional<CellPosition> ArrowKeyCell(const PuzzleBoard& board, ArrowKey key);

}  // namespace kobaltix
