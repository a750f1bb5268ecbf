// The board image drawn again on surfaces of another scale: each thing the board can show, mid-slide and
// mid-reveal included, equals the same drawing made on surfaces composed at that scale from the start.
#include <gtest/gtest.h>

#include "Animation.h"
#include "BoardPicture.h"
#include "Fixtures.h"
#include "PuzzleImages.h"

namespace kobaltix {
namespace {

// A 4 × 4 board with the gap at (3, 1), two slides from solved.
PuzzleBoard Played() {
  PuzzleBoard board = test::SolvedBoard(4);
  board.SlideBlankTo(3, 1);
  board.SlideBlankTo(1, 1);
  return board;
}

TEST(BoardPicture, EachPictureOfTheBoardIsDrawnAgainAtAnotherScale) {
  test::TempFolder folder;
  const std::string path = folder.File("picture.bmp");
  test::WriteBmp(path, 640, 480, 24, false, test::TestPattern);
  const PuzzleBoard played = Played();
  PuzzleBoard solved = test::SolvedBoard(4);

  struct Case {
    const char* Name;
    BoardPicture Picture;
    std::function<void(PuzzleImages&)> Draw;  // the drawing calls that left it, on a fresh composition
  };
  BoardPicture arrangement{BoardPicture::Kind::Arrangement, played};
  BoardPicture hint{BoardPicture::Kind::SolvedView, played};
  BoardPicture slide{BoardPicture::Kind::SlideFrame, played, 0, 1, 6, 2};
  BoardPicture lastFrame{BoardPicture::Kind::SlideFrame, played, 2, 1, 6, 5};
  BoardPicture reveal{BoardPicture::Kind::RevealStep, solved};
  reveal.Step = 317;
  BoardPicture complete{BoardPicture::Kind::CompletePicture, solved};
  const Case cases[] = {
      {"arrangement", arrangement, [](PuzzleImages&) {}},
      {"hint", hint, [](PuzzleImages& images) { images.ShowSolvedView(); }},
      {"third slide frame", slide,
       [&](PuzzleImages& images) {
         for (int32_t frame = 0; frame <= 2; ++frame) DrawSlideFrame(images, played, 0, 1, 6, frame);
       }},
      {"last slide frame", lastFrame,
       [&](PuzzleImages& images) {
         for (int32_t frame = 0; frame < 6; ++frame) DrawSlideFrame(images, played, 2, 1, 6, frame);
       }},
      {"reveal step", reveal,
       [](PuzzleImages& images) {
         for (int32_t step = 1; step <= 317; ++step) DrawRevealStep(images, step);
       }},
      {"complete picture", complete, [](PuzzleImages& images) { ShowCompletePicture(images); }},
  };
  for (const DeviceScale scale : {DeviceScale::InTenThousandths(12500), DeviceScale(2)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << " at " << scale.Ratio());
      // The surfaces of the new scale were composed for the board as it stood when the zoom began.
      PuzzleSurfaces composed;
      ComposePuzzleSurfaces(composed, scale, PuzzleImages(1).Sepia, path, test::SolvedBoard(4), true);
      PuzzleImages again(scale);
      again.Adopt(std::move(composed), scale);
      DrawBoardPicture(again, c.Picture);

      PuzzleImages expected(scale);
      expected.ComposePicture(path, true);
      expected.ComposeBoard(c.Picture.Board);
      c.Draw(expected);
      EXPECT_EQ(again.MainImage, expected.MainImage);
      EXPECT_EQ(again.BufferImage, expected.BufferImage);
      EXPECT_EQ(again.CompleteImage, expected.CompleteImage);
    }
  }
}

}  // namespace
}  // namespace kobaltix
