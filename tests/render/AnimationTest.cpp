// Slide and reveal animations, frame by frame: rectangles, final pictures, the unchanged margin, device scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Animation.h"
#include "Fixtures.h"
#include "Geometry.h"
#include "PuzzleImages.h"
#include "Rules.h"

namespace kobaltix {
namespace {

using test::TempFolder;

// Colour of the gap and of the area a sliding strip leaves behind.
const Pixel Black = MakePixel(0, 0, 0);

// Board with the gap at (gx, gy) of an n × n grid, reached from the solved order by slides.
PuzzleBoard BoardWithGap(int32_t n, int32_t gx, int32_t gy) {
  PuzzleBoard board = test::SolvedBoard(n);
  // The solved gap is in the last column and row. It moves along that column to row gy first, then
  // along the row to column gx, since a slide follows only one line. For (1, 2) on a 4 × 4 grid it
  // goes (3, 3), (3, 2), (1, 2).
  board.SlideBlankTo(n - 1, gy);
  board.SlideBlankTo(gx, gy);
  return board;
}

TEST(SlideFrameTest, RectangleTable) {
  struct Case {
    int32_t N, Frames, Bx, By, Col, Row, Frame;
    Rect Source, Destination;
  };
  const Case cases[] = {
      {4, 6, 3, 0, 0, 0, 0, {20, 20, 290, 110}, {35, 20, 305, 110}},
      {4, 6, 3, 0, 0, 0, 5, {95, 20, 365, 110}, {110, 20, 380, 110}},
      {3, 6, 1, 0, 1, 2, 0, {140, 140, 260, 380}, {140, 120, 260, 360}},
      {3, 6, 1, 0, 1, 2, 5, {140, 40, 260, 280}, {140, 20, 260, 260}},
      {4, 1, 2, 3, 2, 1, 0, {200, 110, 290, 290}, {200, 200, 290, 380}},
      {5, 6, 0, 2, 4, 2, 0, {92, 164, 380, 236}, {80, 164, 368, 236}},
      {5, 6, 0, 2, 4, 2, 5, {32, 164, 320, 236}, {20, 164, 308, 236}},
  };
  for (const Case& c : cases) {
    const PuzzleBoard board = BoardWithGap(c.N, c.Bx, c.By);
    const SlideFrameRects rects = SlideFrame(board, c.Col, c.Row, c.Frames, c.Frame);
    EXPECT_EQ(rects.Source, c.Source) << c.N << " press " << c.Col << "," << c.Row << " frame " << c.Frame;
    EXPECT_EQ(rects.Destination, c.Destination) << c.N << " press " << c.Col << "," << c.Row;
  }
  EXPECT_EQ(RulesOf(GameMode::Stage).SlideFrames, 6);
  EXPECT_EQ(RulesOf(GameMode::Free).SlideFrames, 6);
  EXPECT_EQ(RulesOf(GameMode::TimeShock).SlideFrames, 1);
}

// Gives each test its own folder with a 400 × 400 test picture. Tests compose images from it, run
// an animation with hooks that count, record or interrupt, and compare pixels with a copy or a
// separate composition.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBmp(Picture(), 400, 400, 24, false, test::TestPattern); }
  std::string Picture() const { return folder_.File("full.bmp"); }
  // The picture comes first because the board is put together from its tiles.
  void Compose(PuzzleImages& images, const PuzzleBoard& board) {
    images.ComposePicture(Picture(), true);
    images.ComposeBoard(board);
  }

  TempFolder folder_;
};

// Draws every frame of a slide in order, as the controller's passes do; returns MainImage after each frame.
std::vector<Surface> Slide(PuzzleImages& images, const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames) {
  std::vector<Surface> shown;
  for (int32_t frame = 0; frame < frames; ++frame) {
    EXPECT_TRUE(DrawSlideFrame(images, board, col, row, frames, frame));
    shown.push_back(images.MainImage);
  }
  return shown;
}

// Every direction, near and far presses, all grid sizes, 6 and 1 frames, whole and fractional device scales
// (4 × 4 tiles are 112.5 device pixels at 1.25): the end state equals a fresh composition of the moved board, so
// no tile has lost or repeated a column, and the margin never changes.
TEST_F(AnimationTest, SlideEndsOnTheMovedBoard) {
  struct Case {
    int32_t N, Bx, By, Col, Row;
  };
  const Case cases[] = {
      {4, 3, 0, 0, 0},  // right, far end
      {3, 1, 0, 1, 2},  // up
      {4, 2, 1, 2, 3},  // up, from the board's interior
      {4, 2, 3, 2, 1},  // down
      {5, 0, 2, 4, 2},  // left, far end
      {5, 2, 2, 3, 2},  // left, next to the gap
      {3, 2, 2, 1, 2},  // right, next to the gap
  };
  const DeviceScale scales[] = {1, DeviceScale::InTenThousandths(12500), DeviceScale::InTenThousandths(17500),
                                DeviceScale::InTenThousandths(15000), 2};
  for (const DeviceScale scale : scales) {
    for (GameMode mode : {GameMode::Stage, GameMode::TimeShock}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.Ratio() << ", " << c.N << " press " << c.Col << ","
                                        << c.Row << ", frames " << RulesOf(mode).SlideFrames);
        PuzzleBoard board = BoardWithGap(c.N, c.Bx, c.By);
        PuzzleImages images(scale);
        Compose(images, board);
        const std::vector<Pixel> margin = test::Margin(images.MainImage);
        const std::vector<Surface> frames = Slide(images, board, c.Col, c.Row, RulesOf(mode).SlideFrames);
        if (scale == 1) {
          for (const Surface& frame : frames) EXPECT_EQ(test::Margin(frame), margin);
        }

        board.SlideBlankTo(c.Col, c.Row);
        PuzzleImages fresh(scale);
        Compose(fresh, board);
        EXPECT_EQ(test::DifferingPixels(images.MainImage, images.MainImage.Bounds(), fresh.MainImage,
                                        fresh.MainImage.Bounds()),
                  0);
        EXPECT_EQ(images.BufferImage, fresh.BufferImage);
        EXPECT_TRUE(
            test::AllPixels(images.MainImage, images.Device(CellRect(c.Col, c.Row, TileSize(board.GridSize))), Black));
      }
    }
  }
}

// A frame is the same whether the frames before it were drawn or not: a board composed anew mid-slide (a zoom)
// goes on from the frame it had reached. At 1.25 the black part left behind in the pressed cell grows by the
// rounded offset, and the strip beside it starts right there.
TEST_F(AnimationTest, AFrameDrawnAloneEqualsTheFramesInOrder) {
  const DeviceScale scale = DeviceScale::InTenThousandths(12500);
  const PuzzleBoard board = BoardWithGap(4, 3, 1);
  PuzzleImages inOrder(scale);
  Compose(inOrder, board);
  const std::vector<Surface> frames = Slide(inOrder, board, 0, 1, 6);
  for (int32_t frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    PuzzleImages alone(scale);
    Compose(alone, board);
    ASSERT_TRUE(DrawSlideFrame(alone, board, 0, 1, 6, frame));
    EXPECT_EQ(alone.MainImage, frames[static_cast<size_t>(frame)]);
    // Tiles of 90 design pixels move 15 a frame; the strip starts at design x = 20 + 15 · (frame + 1).
    const int32_t edge = scale.Edge(20 + 15 * (frame + 1));
    const Rect pressed = alone.Device(CellRect(0, 1, 90));
    EXPECT_TRUE(test::AllPixels(alone.MainImage, {pressed.Left, pressed.Top, edge, pressed.Bottom}, Black));
    EXPECT_FALSE(test::AllPixels(alone.MainImage, {edge, pressed.Top, edge + 1, pressed.Bottom}, Black));
  }
}

TEST_F(AnimationTest, SlideFramesMoveTheStripStepByStep) {
  const PuzzleBoard board = BoardWithGap(4, 3, 0);
  PuzzleImages images;
  Compose(images, board);
  const Surface before = images.MainImage;
  const std::vector<Surface> frames = Slide(images, board, 0, 0, 6);
  ASSERT_EQ(frames.size(), 6u);
  for (int32_t i = 0; i < 6; ++i) {
    const Rect strip{20 + 15 * (i + 1), 20, 290 + 15 * (i + 1), 110};
    EXPECT_EQ(test::DifferingPixels(frames[static_cast<size_t>(i)], strip, before, {20, 20, 290, 110}), 0) << i;
    EXPECT_TRUE(test::AllPixels(frames[static_cast<size_t>(i)], {20, 20, strip.Left, 110}, Black)) << i;
  }
}

TEST_F(AnimationTest, RefusedPressDrawsNothing) {
  const PuzzleBoard board = BoardWithGap(4, 3, 0);
  PuzzleImages images;
  Compose(images, board);
  const Surface main = images.MainImage;
  const Surface buffer = images.BufferImage;
  for (auto [col, row] : {std::pair{3, 0}, std::pair{1, 1}, std::pair{-1, 0}, std::pair{4, 0}}) {
    EXPECT_FALSE(DrawSlideFrame(images, board, col, row, 6, 0));
  }
  EXPECT_EQ(images.MainImage, main);
  EXPECT_EQ(images.BufferImage, buffer);
}

TEST_F(AnimationTest, RevealGrowsASquareFromTheCentreIn500Steps) {
  PuzzleImages images;
  Compose(images, BoardWithGap(4, 1, 2));
  const Surface board = images.MainImage;
  for (int32_t i = 1; i <= RevealStepCount; ++i) {
    DrawRevealStep(images, i);
    if (i <= 2) {
      EXPECT_EQ(images.MainImage, board) << i;
    }
    if (i == 3) {
      EXPECT_EQ(
          test::DifferingPixels(images.MainImage, {199, 199, 201, 201}, images.CompleteImage, {199, 199, 201, 201}), 0);
      EXPECT_EQ(images.MainImage.At(198, 198), board.At(198, 198));
    }
    if (i == 250) {
      EXPECT_EQ(
          test::DifferingPixels(images.MainImage, {100, 100, 300, 300}, images.CompleteImage, {100, 100, 300, 300}), 0);
      EXPECT_EQ(test::Margin(images.MainImage), test::Margin(board));  // the margin goes last
    }
    if (i == 499) {
      EXPECT_EQ(test::DifferingPixels(images.MainImage, {1, 1, 399, 399}, images.CompleteImage, {1, 1, 399, 399}), 0);
      EXPECT_EQ(images.MainImage.At(0, 0), board.At(0, 0));
    }
  }
  EXPECT_EQ(images.MainImage, images.CompleteImage);
}

TEST_F(AnimationTest, TimeShockRevealIsOneCopy) {
  PuzzleImages images;
  Compose(images, BoardWithGap(4, 0, 0));
  ShowCompletePicture(images);
  EXPECT_EQ(images.MainImage, images.CompleteImage);
}

// At a device scale of 2 every slide frame and every reveal step is the scale-1 one enlarged: the strip, the
// black patch and the growing square move by twice their logical offsets in device pixels.
TEST_F(AnimationTest, AtScaleTwoSlideFramesAndRevealStepsAreTheLogicalOnesEnlarged) {
  struct Case {
    int32_t N, Bx, By, Col, Row;
    GameMode Mode;
  };
  const Case cases[] = {{4, 3, 0, 0, 0, GameMode::Stage},
                        {3, 1, 0, 1, 2, GameMode::Free},
                        {5, 0, 2, 4, 2, GameMode::Stage},
                        {4, 2, 3, 2, 1, GameMode::TimeShock}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.N << " press " << c.Col << "," << c.Row);
    const PuzzleBoard board = BoardWithGap(c.N, c.Bx, c.By);
    PuzzleImages single(1);
    PuzzleImages twice(2);
    for (PuzzleImages* images : {&single, &twice}) Compose(*images, board);
    const int32_t frames = RulesOf(c.Mode).SlideFrames;
    const std::vector<Surface> singleFrames = Slide(single, board, c.Col, c.Row, frames);
    const std::vector<Surface> twiceFrames = Slide(twice, board, c.Col, c.Row, frames);
    ASSERT_EQ(twiceFrames.size(), singleFrames.size());
    for (size_t frame = 0; frame < singleFrames.size(); ++frame) {
      EXPECT_EQ(twiceFrames[frame], test::Enlarged(singleFrames[frame], 2)) << "frame " << frame;
    }
    EXPECT_EQ(twice.BufferImage, test::Enlarged(single.BufferImage, 2));
  }

  PuzzleImages single(1);
  PuzzleImages twice(2);
  const PuzzleBoard board = BoardWithGap(4, 1, 2);
  for (PuzzleImages* images : {&single, &twice}) Compose(*images, board);
  const std::vector<int32_t> checked = {1, 3, 4, 137, 250, 499, 500};
  for (int32_t i = 1; i <= RevealStepCount; ++i) {
    DrawRevealStep(single, i);
    DrawRevealStep(twice, i);
    if (std::find(checked.begin(), checked.end(), i) != checked.end()) {
      EXPECT_EQ(twice.MainImage, test::Enlarged(single.MainImage, 2)) << "step " << i;
    }
  }
  EXPECT_EQ(twice.MainImage, twice.CompleteImage);
}

}  // namespace
}  // namespace kobaltix
