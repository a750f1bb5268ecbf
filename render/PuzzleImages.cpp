// Composing a puzzle's images: fitted picture and sepia, tile frames, solved copy, scrambled board; hint views.
#include "PuzzleImages.h"

#include <sys/stat.h>

#include "Geometry.h"
#include "PictureLoader.h"
#include "SkinSheet.h"

namespace kobaltix {

namespace {

// An existing regular file (symbolic links followed); a folder, a device or a missing path is not.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void ApplyTileFrames(Surface& image, const Surface& skinSheet, int32_t gridSize, int32_t tileSize) {
  const FramePosition origin = FrameOrigin(gridSize);
  const Rect overlay{origin.F, origin.E, origin.F + tileSize, origin.E + tileSize};
  const Rect mask{origin.F + tileSize, origin.E, origin.F + 2 * tileSize, origin.E + tileSize};
  for (int32_t x = 0; x < gridSize; ++x) {
    for (int32_t y = 0; y < gridSize; ++y) {
      const Rect cell = CellRect(x, y, tileSize);
      CopyRect(image, cell, skinSheet, mask, CopyMode::And);
      CopyRect(image, cell, skinSheet, overlay, CopyMode::Or);
    }
  }
}

PuzzleImages::PuzzleImages() : PuzzleImages(EmbeddedSkinSheet()) {}

PuzzleImages::PuzzleImages(const Surface& skinSheet) : SkinSheet(skinSheet), Sepia(BuildSepiaTables()) {}

void PuzzleImages::ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone) {
  ComposePicture(folder.TakeNextPicture(), tone);
  ComposeBoard(board);
}

void PuzzleImages::ComposePicture(const std::string& path, bool tone) {
  CopyRect(CompleteImage, ImageRect, SkinSheet, BackgroundRect);
  if (IsRegularFile(path)) {
    const std::string extension = PictureExtension(path);
    try {
      if (extension == ".jpg") {
        DrawJpegPicture(path, CompleteImage);
      } else if (extension == ".bmp") {
        DrawBmpPicture(path, CompleteImage);
      }
    } catch (...) {
      // A decoder may have drawn part of the picture before it failed; leave the background alone.
      CopyRect(CompleteImage, ImageRect, SkinSheet, BackgroundRect);
      throw;
    }
  }
  CopyRect(BufferImage, ImageRect, CompleteImage, ImageRect);
  if (tone) ApplySepia(BufferImage, Sepia);
}

void PuzzleImages::ComposeBoard(const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  const int32_t t = board.TileSize;
  ApplyTileFrames(BufferImage, SkinSheet, n, t);
  CopyRect(BufferImage, CellRect(n - 1, n - 1, t), SkinSheet, BlankPatchRect);
  CopyRect(BufferImage, SolvedHalfRect, BufferImage, ImageRect);
  CopyRect(MainImage, ImageRect, BufferImage, ImageRect);
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y = 0; y < n; ++y) {
      const Cell& cell = board.Board[x][y];
      CopyRect(MainImage, CellRect(x, y, t), BufferImage, CellRect(cell.SrcX, cell.SrcY, t));
    }
  }
  CopyRect(BufferImage, ImageRect, MainImage, ImageRect);
}

void PuzzleImages::ShowSolvedView() { CopyRect(MainImage, ImageRect, BufferImage, SolvedHalfRect); }

void PuzzleImages::ShowBoardView() { CopyRect(MainImage, ImageRect, BufferImage, ImageRect); }

}  // namespace kobaltix
