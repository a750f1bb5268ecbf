// A breadth-first solver for test boards: the fewest presses (line slides) that restore a board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Board.h"

namespace kobaltix::test {

// (column, row) of each press, in order; each press slides the line between the cell and the gap. Empty
// when the board is solved; nullopt when no solution of at most maxPresses presses exists, or when more
// than maxPositions positions would have to be visited to find one.
using Presses = std::vector<std::pair<int32_t, int32_t>>;
std::optional<Presses> SolvingPresses(const PuzzleBoard& board, int32_t maxPresses = INT32_MAX,
                                      size_t maxPositions = 400000);

}  // namespace kobaltix::test
