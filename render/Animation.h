// The slide animation of a line of tiles and the growing-square reveal of the finished picture, one frame at a
// time: the controller holds where an animation stands and the window's event loop asks for each frame.
#pragma once

#include <cstdint>

#include "Board.h"
#include "BoardAnimation.h"
#include "GameTypes.h"
#include "PuzzleImages.h"
#include "Surface.h"

namespace kobaltix {

// Rectangles of one slide frame: the strip is read from Source of MainImage and written to Destination of
// BufferImage.
struct SlideFrameRects {
  Rect Source;
  Rect Destination;
  friend constexpr bool operator==(const SlideFrameRects&, const SlideFrameRects&) = default;
};

// Frame frame (0 … frames − 1) of a slide of the strip from the pressed cell (col, row) to the gap of board.
// Precondition: board.CanSlide(col, row); frames divides TileSize.
SlideFrameRects SlideFrame(const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames, int32_t frame);

// Draws frame (0 … frames − 1) of the slide of the strip from the pressed cell (col, row) one cell toward the
// gap: black patch on the pressed cell of BufferImage, the strip one step further, BufferImage's board half
// onto MainImage. The strip is read from MainImage where the frame before left it, so the frames are drawn in
// order, from frame 0 on a board whose BufferImage board half equals MainImage, while board still holds the
// gap before the move. After frame frames − 1 both show the board after the move, the pressed cell black.
// A press that board.CanSlide refuses draws nothing and returns false.
bool DrawSlideFrame(PuzzleImages& images, const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames,
                    int32_t frame);

// Reveal step (1 … RevealStepCount): the square of half-size step · 200 / 500 around (200, 200) of
// CompleteImage onto MainImage. Steps 1 and 2 copy nothing; step 500 the whole image.
void DrawRevealStep(PuzzleImages& images, int32_t step);

// A mode without a reveal (ModeRules::RevealsPicture): CompleteImage onto MainImage in one copy.
void ShowCompletePicture(PuzzleImages& images);

}  // namespace kobaltix
