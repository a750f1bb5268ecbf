// Breadth-first search over line slides, positions keyed by their piece numbers.
#include "Solver.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>

namespace kobaltix::test {

namespace {

// One char per cell, row by row. The grid size is not part of the key, so keys are comparable only
// between boards of one size.
std::string Key(const PuzzleBoard& board) {
  std::string key;
  for (int32_t y = 0; y < board.GridSize; ++y)
    for (int32_t x = 0; x < board.GridSize; ++x) key += static_cast<char>(board.PieceNumber(x, y));
  return key;
}

}  // namespace

// The queue hands out positions in order of distance, so the first solved one reached has the
// fewest presses.
std::optional<Presses> SolvingPresses(const PuzzleBoard& board, const SolveLimits& limits) {
  if (board.IsSolved()) return Presses{};
  const int32_t n = board.GridSize;
  // Each reached position remembers the one before it, the press that led here and its distance.
  struct Step {
    std::string Previous;
    std::pair<int32_t, int32_t> Pressed;
    int32_t Depth;
  };
  const std::string start = Key(board);
  std::unordered_map<std::string, Step> seen{{start, {std::string(), {-1, -1}, 0}}};
  std::deque<PuzzleBoard> queue{board};
  while (!queue.empty()) {
    const PuzzleBoard current = queue.front();
    queue.pop_front();
    const std::string key = Key(current);
    const int32_t depth = seen.at(key).Depth;
    // With MaxPresses 2, positions two presses away are still tested for being solved when
    // reached, but nothing is tried from them.
    if (depth >= limits.MaxPresses) continue;
    for (int32_t i = 0; i < n; ++i) {
      for (const auto& [col, row] : {std::pair{i, current.BlankY}, std::pair{current.BlankX, i}}) {
        if (!current.CanSlide(col, row)) continue;
        if (limits.SingleTiles && std::abs(col - current.BlankX) + std::abs(row - current.BlankY) != 1) continue;
        PuzzleBoard next = current;
        next.SlideBlankTo(col, row);
        std::string nextKey = Key(next);
        // emplace keeps an existing entry, so a position reached again retains its first, shortest
        // way.
        if (!seen.emplace(nextKey, Step{key, {col, row}, depth + 1}).second) continue;
        if (next.IsSolved()) {
          Presses presses;
          // Walks back from the solved board to the start, collecting the last press first, hence
          // the reversed copy.
          for (std::string s = nextKey; s != start; s = seen.at(s).Previous) presses.push_back(seen.at(s).Pressed);
          return Presses(presses.rbegin(), presses.rend());
        }
        // Checked after the solved test, so a solution that is itself one position over the limit
        // still counts.
        if (seen.size() > limits.MaxPositions) return std::nullopt;
        queue.push_back(next);
      }
    }
  }
  return std::nullopt;
}

}  // namespace kobaltix::test
