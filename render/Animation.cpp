// Slide frames of a strip of tiles and the steps of the reveal, each drawn on its own.
#include "Animation.h"

#include <cstdlib>

#include "Geometry.h"

namespace kobaltix {

SlideFrameRects SlideFrame(const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames, int32_t frame) {
  const int32_t t = TileSize(board.GridSize);
  // Along the slide's line: the pressed cell and the gap; across it: the line itself.
  const bool alongRow = row == board.BlankY;
  const int32_t pressed = alongRow ? col : row;
  const int32_t gap = alongRow ? board.BlankX : board.BlankY;
  const int32_t length = std::abs(pressed - gap) * t;
  const int32_t across = CellEdge(alongRow ? row : col, t);
  // Tiles before the gap move forward; tiles after it move back.
  const int32_t start = CellEdge(pressed < gap ? pressed : gap + 1, t);
  const int32_t step = pressed < gap ? t / frames : -(t / frames);
  const int32_t from = start + step * frame;
  const int32_t to = start + step * (frame + 1);
  const auto strip = [&](int32_t at) -> Rect {
    return alongRow ? Rect{at, across, at + length, across + t} : Rect{across, at, across + t, at + length};
  };
  return {strip(from), strip(to)};
}

bool DrawSlideFrame(PuzzleImages& images, const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames,
                    int32_t frame) {
  const int32_t n = board.GridSize;
  if (col < 0 || row < 0 || col >= n || row >= n || !board.CanSlide(col, row)) return false;
  const int32_t t = TileSize(board.GridSize);
  const Rect image = images.Device(ImageRect);
  const bool alongRow = row == board.BlankY;
  CopyRect(images.BufferImage, images.Device(CellRect(col, row, t)), images.SkinSheet(), BlankPatchRect);
  // Each tile of the strip from its own piece of the solved half, at its design place this frame rounded edge by
  // edge: neighbours share their device edges at any scale, so no column of a tile is lost or repeated, and the
  // last frame's tiles lie exactly where a fresh composition of the moved board puts them.
  const int32_t pressed = alongRow ? col : row;
  const int32_t gap = alongRow ? board.BlankX : board.BlankY;
  const int32_t first = pressed < gap ? pressed : gap + 1;
  const int32_t last = pressed < gap ? gap - 1 : pressed;
  const int32_t shift = (pressed < gap ? 1 : -1) * (t / frames) * (frame + 1);
  const int32_t solvedTop = images.SolvedHalf().Top;
  for (int32_t k = first; k <= last; ++k) {
    const int32_t x = alongRow ? k : col;
    const int32_t y = alongRow ? row : k;
    const Cell& cell = board.Board[x][y];
    Rect source = images.Device(CellRect(cell.SrcX, cell.SrcY, t));
    source.Top += solvedTop;
    source.Bottom += solvedTop;
    Rect place = CellRect(x, y, t);
    if (alongRow) {
      place.Left += shift;
      place.Right += shift;
    } else {
      place.Top += shift;
      place.Bottom += shift;
    }
    CopyRect(images.BufferImage, images.Device(place), images.BufferImage, source);
  }
  CopyRect(images.MainImage, image, images.BufferImage, image);
  return true;
}

void DrawRevealStep(PuzzleImages& images, int32_t step) {
  constexpr int32_t Centre = ImageSize / 2;
  const int32_t r = step * Centre / RevealStepCount;
  const Rect square = images.Device({Centre - r, Centre - r, Centre + r, Centre + r});
  CopyRect(images.MainImage, square, images.CompleteImage, square);
}

void ShowCompletePicture(PuzzleImages& images) {
  CopyRect(images.MainImage, images.Device(ImageRect), images.CompleteImage, images.Device(ImageRect));
}

}  // namespace kobaltix
