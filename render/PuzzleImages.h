// The puzzle's images: composing picture and framed board, and the hint's solved and board views.
#pragma once

#include <cstdint>
#include <string>

#include "Board.h"
#include "PictureFolder.h"
#include "Sepia.h"
#include "Surface.h"

namespace kobaltix {

// Draws the tile frames onto the playing area of image (rows 0 … 399): for every cell, the grid size's mask
// with AND, then its overlay with OR. Preconditions: gridSize 3, 4 or 5 with tileSize = 360 / gridSize.
void ApplyTileFrames(Surface& image, const Surface& skinSheet, int32_t gridSize, int32_t tileSize);

// The four surfaces of a puzzle and the read-only skin sheet and sepia tables. One object lives as long as
// the window; the pixel vectors are never reallocated, so the window may wrap MainImage.Pixels.data().
class PuzzleImages {
 public:
  // Uses the embedded skin sheet; builds the sepia tables.
  PuzzleImages();
  // Uses the given 420 × 562 skin sheet instead.
  explicit PuzzleImages(const Surface& skinSheet);

  Surface MainImage{400, 400};    // the visible board
  Surface BufferImage{400, 800};  // rows 0–399: the board as last drawn; rows 400–799: the solved view
  Surface CompleteImage{400, 400};  // background and picture in their own colours, no frames
  const Surface SkinSheet;
  const SepiaTables Sepia;

  // Builds every image of a new puzzle from the next picture of folder and the scrambled board:
  // TakeNextPicture (precondition: folder.PictureCount > 0), the picture phase, then the board phase.
  // tone: the caller's rule, GameMode ≠ gmFree or "Sepia" checked.
  // A path that is no regular file, or has an extension other than ".jpg"/".bmp", gives the background alone.
  // Throws PictureError when the picture cannot be decoded; CompleteImage then holds the background alone and
  // BufferImage and MainImage keep what they held before the call.
  void ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone);

  // The two phases, for callers that already hold the path.
  // Picture phase: CompleteImage = background + fitted picture; BufferImage rows 0–399 = CompleteImage,
  // toned when tone is true. Same failure rule as above.
  void ComposePicture(const std::string& path, bool tone);
  // Board phase: tile frames and the black cell on BufferImage's board half, copy to the solved half, the
  // scrambled board on MainImage and back into the board half. Reads GridSize, TileSize and every
  // in-use cell's SrcX/SrcY. Precondition: the picture phase has run; GridSize 3, 4 or 5.
  void ComposeBoard(const PuzzleBoard& board);

  // Hint down: MainImage = solved half of BufferImage.
  void ShowSolvedView();
  // Hint up: MainImage = board half of BufferImage.
  void ShowBoardView();
};

}  // namespace kobaltix
