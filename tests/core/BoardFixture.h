// Boards from short text: rows top to bottom separated by "/", piece numbers left to right, "." the gap.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Board.h"

namespace kobaltix::test {

// "1 4 7 / 2 5 8 / 3 6 ." is the solved 3 × 3 board (pieces are numbered down each column).
inline PuzzleBoard ParseBoard(const std::string& text) {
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
  const int32_t n = static_cast<int32_t>(rows.size());
  board.GridSize = n;
  board.TileSize = PlayAreaSize / n;
  for (int32_t y = 0; y < n; ++y) {
    if (static_cast<int32_t>(rows[y].size()) != n) throw std::invalid_argument("ragged board text");
    for (int32_t x = 0; x < n; ++x) {
      const int32_t id = rows[y][x] == "." ? n * n : std::stoi(rows[y][x]);
      board.Board[x][y] = Cell{(id - 1) / n, (id - 1) % n, id, x * n + y + 1};
      if (id == n * n) {
        board.BlankX = x;
        board.BlankY = y;
      }
    }
  }
  return board;
}

inline std::string BoardText(const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  std::string out;
  for (int32_t y = 0; y < n; ++y) {
    if (y > 0) out += " / ";
    for (int32_t x = 0; x < n; ++x) {
      if (x > 0) out += ' ';
      const int32_t id = board.Board[x][y].Id;
      out += id == n * n ? std::string(".") : std::to_string(id);
    }
  }
  return out;
}

}  // namespace kobaltix::test
