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
  const Rect pressed = images.Device(CellRect(col, row, TileSize(board.GridSize)));
  const Rect image = images.Device(ImageRect);
  const SlideFrameRects rects = SlideFrame(board, col, row, frames, frame);
  CopyRect(images.BufferImage, pressed, images.SkinSheet(), BlankPatchRect);
  CopyRect(images.BufferImage, images.Device(rects.Destination), images.MainImage, images.Device(rects.Source));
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
