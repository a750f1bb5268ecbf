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

// Rectangles of one slide frame in design pixels: the strip lies at Source before the frame and at Destination
// after it.
struct SlideFrameRects {
  Rect Source;
  Rect Destination;
  friend constexpr bool operator==(const SlideFrameRects&, const SlideFrameRects&) = default;
};

// Frame frame (0 … frames − 1) of a slide of the strip from the pressed cell (col, row) to the gap of board.
// Precondition: board.CanSlide(col, row); frames divides TileSize.
SlideFrameRects SlideFrame(const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames, int32_t frame);

// Draws frame (0 … frames − 1) of the slide of the strip from the pressed cell (col, row) one cell toward the
// gap: black patch on the pressed cell of BufferImage, each tile of the strip (frame + 1) · TileSize / frames
// design pixels further, taken from its piece in the solved half, then BufferImage's board half onto MainImage.
// Every tile's edges are its design edges moved and then rounded one by one (ScaleRect), so at any scale the
// tiles of the strip neither gap nor overlap. A frame depends only on board and frame, not on the frame before:
// drawn on the composition of board (board still holds the gap before the move), any frame shows what drawing
// every frame up to it shows. After frame frames − 1 both images equal a fresh composition of the board after
// the move, the pressed cell black. A press that board.CanSlide refuses draws nothing and returns false.
bool DrawSlideFrame(PuzzleImages& images, const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames,
                    int32_t frame);

// Reveal step (1 … RevealStepCount): the square of half-size step · 200 / 500 design pixels (rounded down) around
// (200, 200) of CompleteImage onto MainImage, each edge scaled and rounded on its own. Steps 1 and 2 copy
// nothing; step 500 the whole image. Each square holds the ones before it, so drawing one step alone on a board
// shows what drawing every step up to it shows.
void DrawRevealStep(PuzzleImages& images, int32_t step);

// A mode without a reveal (ModeRules::RevealsPicture): CompleteImage onto MainImage in one copy.
void ShowCompletePicture(PuzzleImages& images);

}  // namespace kobaltix
