// The puzzle board: pieces on a grid of up to 5 × 5 cells, the empty cell, line slides and the scramble.
#pragma once

#include <cstdint>

#include "GameTypes.h"
#include "Random.h"

namespace kobaltix {

// A cell shows the piece that belongs at (SrcX, SrcY); it is home when that is the cell itself.
struct Cell {
  int32_t SrcX = 0;
  int32_t SrcY = 0;
};

constexpr int32_t MaxGridSize = 5;
struct PuzzleBoard {
  // Indexed [column][row]; only the top-left GridSize × GridSize cells are in use.
  Cell Board[MaxGridSize][MaxGridSize];
  int32_t BlankX = 0;
  int32_t BlankY = 0;
  int32_t GridSize = 3;  // 3, 4 or 5; its tiles' size on the board image: TileSize (BoardGeometry.h)

  // The number of the piece cell (x, y) shows, counted down the columns from 1: the piece whose home is
  // (SrcX, SrcY) is SrcX × GridSize + SrcY + 1; the gap's is GridSize².
  int32_t PieceNumber(int32_t x, int32_t y) const { return Board[x][y].SrcX * GridSize + Board[x][y].SrcY + 1; }
  // Exchanges the pieces of two cells; the blank position stays.
  void SwapCells(int32_t ax, int32_t ay, int32_t bx, int32_t by);
  // Moves the empty cell to (x, y) along its row (tested first) or column, one cell at a time.
  // Does nothing when (x, y) is in neither.
  void SlideBlankTo(int32_t x, int32_t y);
  // True when exactly one of x = BlankX, y = BlankY holds. Precondition: (x, y) inside the grid.
  bool CanSlide(int32_t x, int32_t y) const;
  // True when every in-use cell shows its own piece.
  bool IsSolved() const;
  // Puts every piece home, then scrambles with moves random line slides (a mode's count: ScrambleMoves in
  // Rules.h). Draws one number for the first direction (even: along the row), then per move one or more until
  // the target differs from the gap's column or row. Precondition: GridSize is 3, 4 or 5.
  void ResetAndShuffleMoves(int32_t moves, const DrawSource& draw = RandomDraw);
};

}  // namespace kobaltix
