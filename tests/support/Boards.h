// Boards from short text, and the text of a board: rows top to bottom separated by "/", "." the gap.
#pragma once

#include <cstdint>
#include <string>

#include "Board.h"

namespace kobaltix::test {

// "1 4 7 / 2 5 8 / 3 6 ." is the solved 3 × 3 board (pieces are numbered down each column); the gap may
// also be written as its number, n². Throws std::invalid_argument on ragged text.
PuzzleBoard ParseBoard(const std::string& text);
// The text ParseBoard reads, the gap as ".".
std::string BoardText(const PuzzleBoard& board);
PuzzleBoard SolvedBoard(int32_t gridSize);
// The solved board of gridSize with the gap moved one cell left, so a press on the bottom-right cell solves it.
std::string OneMoveFromSolved(int32_t gridSize);

}  // namespace kobaltix::test
