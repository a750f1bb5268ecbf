// What the board image shows at a moment of a puzzle, so that surfaces composed at another scale show it too.
#pragma once

#include <cstdint>

#include "Board.h"
#include "PuzzleImages.h"

namespace kobaltix {

// The last thing drawn on MainImage: the board's arrangement, the hint's solved view, a slide's frame, a
// reveal's step or the finished picture. Board is the arrangement the drawing was made for: for a slide the
// board before the move (its last frame is also the moved board's picture).
struct BoardPicture {
  enum class Kind : int32_t { Arrangement, SolvedView, SlideFrame, RevealStep, CompletePicture };
  Kind Shows = Kind::Arrangement;
  PuzzleBoard Board;
  // A slide frame: the pressed cell, the slide's frame count and the frame drawn (DrawSlideFrame).
  int32_t Col = 0;
  int32_t Row = 0;
  int32_t Frames = 1;
  int32_t Frame = 0;
  // A reveal step (DrawRevealStep).
  int32_t Step = 0;
};

// Draws picture on images whose CompleteImage and BufferImage's solved half hold the puzzle (composed at
// images.Scale(), any board): the arrangement (ArrangeBoard), then what was drawn over it. MainImage and
// BufferImage then equal what the drawing calls since the set-up leave on surfaces composed at that scale.
void DrawBoardPicture(PuzzleImages& images, const BoardPicture& picture);

}  // namespace kobaltix
