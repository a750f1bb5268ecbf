// Boards from text and back, for tests and benchmarks.
#include "Boards.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace kobaltix::test {

PuzzleBoard ParseBoard(const std::string& text) {
  // One row is open from the start, so empty text counts as one row without pieces and throws as
  // ragged.
  std::vector<std::vector<std::string>> rows(1);
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "/") {
      rows.emplace_back();
    } else {
      rows.back().push_back(word);
    }
  }
  PuzzleBoard board;
  const auto n = static_cast<int32_t>(rows.size());
  board.GridSize = n;
  for (int32_t y = 0; y < n; ++y) {
    // The number of rows sets the grid size, so each row must hold exactly that many pieces.
    if (static_cast<int32_t>(rows[static_cast<size_t>(y)].size()) != n) {
      throw std::invalid_argument("ragged board text");
    }
    for (int32_t x = 0; x < n; ++x) {
      const std::string& piece = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      const int32_t id = piece == "." ? n * n : std::stoi(piece);
      // Stores the piece's home as column, then row: on a 3 × 3 board, 4 gives {1, 0} and the gap,
      // 9, gives {2, 2}.
      board.Board[x][y] = Cell{(id - 1) / n, (id - 1) % n};
      if (id == n * n) {
        board.BlankX = x;
        board.BlankY = y;
      }
    }
  }
  return board;
}

std::string BoardText(const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  std::string out;
  for (int32_t y = 0; y < n; ++y) {
    if (y > 0) out += " / ";
    for (int32_t x = 0; x < n; ++x) {
      if (x > 0) out += ' ';
      const int32_t id = board.PieceNumber(x, y);
      // A gap parsed from its number also comes out as ".".
      out += id == n * n ? std::string(".") : std::to_string(id);
    }
  }
  return out;
}

PuzzleBoard SolvedBoard(int32_t gridSize) {
  PuzzleBoard board;
  board.GridSize = gridSize;
  board.ResetAndShuffleMoves(0, [] { return 0; });
  return board;
}

std::string OneMoveFromSolved(int32_t gridSize) {
  PuzzleBoard board = SolvedBoard(gridSize);
  // For size 3 the gap goes from (2, 2) to (1, 2), giving "1 4 7 / 2 5 8 / 3 . 6".
  board.SlideBlankTo(gridSize - 2, gridSize - 1);
  return BoardText(board);
}

}  // namespace kobaltix::test
