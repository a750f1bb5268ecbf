// Command-line check of the drawing: composes a scrambled board of one picture and writes the images as PNG.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Animation.h"
#include "Board.h"
#include "PuzzleImages.h"

#include "Rules.h"
#include "StbImageWrite.h"

namespace {

using namespace kobaltix;

// Copies the pixels into a packed RGB buffer, three bytes each. The path is printed only on
// success; a failed write just returns false.
bool WritePng(const Surface& surface, const std::string& path) {
  std::vector<uint8_t> rgb;
  rgb.reserve(surface.Pixels.size() * 3);
  for (Pixel p : surface.Pixels) {
    rgb.push_back(RedOf(p));
    rgb.push_back(GreenOf(p));
    rgb.push_back(BlueOf(p));
  }
  // The stride is bytes per row: rows follow each other without padding, so a surface 400 wide
  // gives 1200.
  const bool ok = stbi_write_png(path.c_str(), surface.Width, surface.Height, 3, rgb.data(), surface.Width * 3) != 0;
  if (ok) std::printf("wrote %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s PICTURE OUTPUT-PREFIX [GRID 3|4|5] [SEPIA 1|0] [SEED]\n"
                 "writes PREFIX-board.png, -solved.png, -complete.png and -slide.png (a slide halfway)\n",
                 argv[0]);
    return 2;
  }
  const std::string prefix = argv[2];
  PuzzleBoard board;
  board.GridSize = argc > 3 ? std::atoi(argv[3]) : 4;
  // Text that atoi cannot read gives 0, so it ends up as 4 here too, like 2 or 6.
  if (board.GridSize < 3 || board.GridSize > 5) board.GridSize = 4;
  const bool tone = argc > 4 ? std::atoi(argv[4]) != 0 : true;
  // Seeding has to come before the shuffle, so that a given seed repeats its scramble.
  std::srand(argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : 1u);
  board.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1));

  try {
    PuzzleImages images;
    images.ComposePicture(argv[1], tone);
    images.ComposeBoard(board);
    bool ok =
        WritePng(images.MainImage, prefix + "-board.png") && WritePng(images.CompleteImage, prefix + "-complete.png");
    // This changes MainImage, so the scrambled board must already be written; ShowBoardView brings
    // it back before the slide is drawn.
    images.ShowSolvedView();
    ok = ok && WritePng(images.MainImage, prefix + "-solved.png");
    images.ShowBoardView();

    // Slide the farthest tile of the gap's row: three of six frames.
    const int32_t col = board.BlankX == 0 ? board.GridSize - 1 : 0;
    // Frames 0, 1 and 2 are drawn in turn into the same images, and only the state after the last
    // is saved.
    for (int32_t frame = 0; frame < 3; ++frame) DrawSlideFrame(images, board, col, board.BlankY, 6, frame);
    ok = ok && WritePng(images.MainImage, prefix + "-slide.png");
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
