// A breadth-first solver for test boards: the fewest presses (line slides) that restore a board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Board.h"

namespace kobaltix::test {

// (column, row) of each press, in order; each press slides the line between the cell and the gap.
using Presses = std::vector<std::pair<int32_t, int32_t>>;

struct SolveLimits {
  int32_t MaxPresses = INT32_MAX;
  size_t MaxPositions = 400000;
  // Only presses next to the gap, one tile each, as the arrow keys make them.
  bool SingleTiles = false;
};

// Empty when the board is solved; nullopt when no solution within the limits exists, or when more than
// MaxPositions positions would have to be visited to find one.
std::optional<Presses> SolvingPresses(const PuzzleBoard& board, const SolveLimits& limits = {});

}  // namespace kobaltix::test
