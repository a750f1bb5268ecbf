// Board operations: swaps, line slides, the solved test and the scramble by alternating line slides.
#include "Board.h"

#include <utility>

namespace kobaltix {

// Piece and gap trade places as ordinary cells, so a caller moving the gap must update BlankX or
// BlankY itself, as SlideBlankTo does.
void PuzzleBoard::SwapCells(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  Cell& a = Board[ax][ay];
  Cell& b = Board[bx][by];
  std::swap(a.SrcX, b.SrcX);
  std::swap(a.SrcY, b.SrcY);
}

void PuzzleBoard::SlideBlankTo(int32_t x, int32_t y) {
  if (y == BlankY) {
    if (x < BlankX) {
      // Works outward from the gap: with it in column 2 and x = 0, the pieces of columns 1 and 0
      // move to 2 and 1 in order.
      for (int32_t j = BlankX - 1; j >= x; --j) {
        SwapCells(j, y, j + 1, y);
        --BlankX;
      }
    } else {
      for (int32_t j = BlankX + 1; j <= x; ++j) {
        SwapCells(j, y, j - 1, y);
        ++BlankX;
      }
    }
  } else if (x == BlankX) {
    if (y < BlankY) {
      for (int32_t i = BlankY - 1; i >= y; --i) {
        SwapCells(x, i, x, i + 1);
        --BlankY;
      }
    } else {
      for (int32_t i = BlankY + 1; i <= y; ++i) {
        SwapCells(x, i, x, i - 1);
        ++BlankY;
      }
    }
  }
}

// The gap's own cell matches both coordinates and is refused, as is a cell matching neither.
bool PuzzleBoard::CanSlide(int32_t x, int32_t y) const { return (x == BlankX) != (y == BlankY); }

bool PuzzleBoard::IsSolved() const {
  for (int32_t x = 0; x < GridSize; ++x) {
    for (int32_t y = 0; y < GridSize; ++y) {
      if (Board[x][y].SrcX != x || Board[x][y].SrcY != y) return false;
    }
  }
  return true;
}

// Scrambling only by slides from the solved board keeps every result solvable.
void PuzzleBoard::ResetAndShuffleMoves(int32_t moves, const DrawSource& draw) {
  for (int32_t x = 0; x < GridSize; ++x) {
    for (int32_t y = 0; y < GridSize; ++y) Board[x][y] = Cell{x, y};
  }
  BlankX = BlankY = GridSize - 1;

  bool horizontal = draw() % 2 == 0;
  for (int32_t m = 0; m < moves; ++m) {
    if (horizontal) {
      int32_t r;
      // A draw of the gap's own column would slide nothing and waste the move.
      do {
        r = draw() % GridSize;
      } while (r == BlankX);
      SlideBlankTo(r, BlankY);
    } else {
      int32_t r;
      do {
        r = draw() % GridSize;
      } while (r == BlankY);
      SlideBlankTo(BlankX, r);
    }
    // Two slides in a row along one line would merge into a single slide.
    horizontal = !horizontal;
  }
}

}  // namespace kobaltix
