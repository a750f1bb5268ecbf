// Helpers of the whole-game fixture: a tiny search for short scrambles and near-solved boards.
#include "GameTable.h"

namespace kobaltix::test {

namespace {

// Finds short solutions by trying slides along the gap's row and column to a limited depth,
// undoing each failed try from a saved copy, and builds board texts that are one slide from
// solved. On success the board and path keep the solving slides.
bool Search(PuzzleBoard& board, int32_t depth, std::vector<std::pair<int32_t, int32_t>>& path) {
  if (board.IsSolved()) return true;
  if (depth == 0) return false;
  const int32_t n = board.GridSize;
  for (int32_t i = 0; i < n; ++i) {
    for (const auto& [col, row] : {std::pair{i, board.BlankY}, std::pair{board.BlankX, i}}) {
      if (!board.CanSlide(col, row)) continue;
      const PuzzleBoard before = board;
      board.SlideBlankTo(col, row);
      path.emplace_back(col, row);
      if (Search(board, depth - 1, path)) return true;
      path.pop_back();
      board = before;
    }
  }
  return false;
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> ShortSolution(const PuzzleBoard& board, int32_t maxMoves) {
  // Raising the depth one by one yields a shortest solution. An empty result means either already
  // solved or not found.
  for (int32_t depth = 1; depth <= maxMoves; ++depth) {
    PuzzleBoard work = board;
    std::vector<std::pair<int32_t, int32_t>> path;
    if (Search(work, depth, path)) return path;
  }
  return {};
}

std::string OneMoveFromSolved(int32_t gridSize) {
  const int32_t n = gridSize;
  std::string text;
  for (int32_t y = 0; y < n; ++y) {
    if (y > 0) text += " / ";
    for (int32_t x = 0; x < n; ++x) {
      if (x > 0) text += ' ';
      // Numbers run down the columns. For size 3 the text is "1 4 7 / 2 5 8 / 3 . 6", where the
      // last piece is 9 - 3 = 6.
      const int32_t home = x * n + y + 1;
      if (y == n - 1 && x == n - 2) {
        text += '.';
      } else if (y == n - 1 && x == n - 1) {
        text += std::to_string(home - n);  // the piece whose home is where the gap now is
      } else {
        text += std::to_string(home);
      }
    }
  }
  return text;
}

}  // namespace kobaltix::test
