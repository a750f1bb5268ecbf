// Slide and reveal animations: frame rectangles, hooks, final pictures, the unchanged margin and early stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Animation.h"
#include "Fixtures.h"
#include "Geometry.h"
#include "PuzzleImages.h"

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
    // Bx and By give the gap, Col and Row the pressed cell, and Frame counts from 0.
    int32_t N, Frames, Bx, By, Col, Row, Frame;
    Rect Source, Destination;
  };
  // Cells start at 20 and cover 360 pixels, so a tile is 90, 120 or 72 wide for N of 4, 3 or 5.
  // Each frame moves the strip by a tile divided by Frames. In the first row that is 90 / 6 = 15:
  // three tiles go from 20..290 to 35..305. Frame 5 starts where frame 4 ended, at 20 + 5 × 15 =
  // 95, and lands on 110, one full tile from the start.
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
  EXPECT_EQ(SlideFrameCount(GameMode::Stage), 6);
  EXPECT_EQ(SlideFrameCount(GameMode::Free), 6);
  EXPECT_EQ(SlideFrameCount(GameMode::TimeShock), 1);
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

// Every direction, near and far presses, all grid sizes, 6 and 1 frames: the end state equals a fresh
// composition of the moved board, the margin never changes, one event processing per frame.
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
  for (GameMode mode : {GameMode::Stage, GameMode::TimeShock}) {
    for (const Case& c : cases) {
      PuzzleBoard board = BoardWithGap(c.N, c.Bx, c.By);
      PuzzleImages images;
      Compose(images, board);
      // Copied before the slide and compared inside every event processing, so a frame that
      // touched the margin and repaired it later would still fail.
      const std::vector<Pixel> margin = test::Margin(images.MainImage);
      int32_t processed = 0;
      int32_t invalidated = 0;
      AnimationHooks hooks;
      hooks.Invalidate = [&] { ++invalidated; };
      hooks.ProcessEvents = [&] {
        ++processed;
        EXPECT_EQ(test::Margin(images.MainImage), margin);
      };
      // Slides rely on Invalidate followed by event processing; forced repaints belong to the
      // stepped reveal.
      hooks.ShowNow = [] { ADD_FAILURE() << "a slide frame is shown by the event processing"; };
      EXPECT_TRUE(AnimateSlide(images, board, mode, c.Col, c.Row, hooks));
      EXPECT_EQ(processed, SlideFrameCount(mode));
      EXPECT_EQ(invalidated, SlideFrameCount(mode));

      // AnimateSlide draws the move but leaves the board as it was, so the move is made here
      // before composing the expected picture.
      board.SlideBlankTo(c.Col, c.Row);
      PuzzleImages fresh;
      Compose(fresh, board);
      EXPECT_EQ(images.MainImage, fresh.MainImage) << c.N << " press " << c.Col << "," << c.Row;
      // The buffer's copy of the board must follow the slide too. Otherwise a later copy from the
      // buffer would bring back the old arrangement.
      EXPECT_EQ(test::DifferingPixels(images.BufferImage, ImageRect, images.MainImage, ImageRect), 0);
      // After the move the gap is at the pressed cell.
      EXPECT_TRUE(test::AllPixels(images.MainImage, CellRect(c.Col, c.Row, board.TileSize), Black));
    }
  }
}

TEST_F(AnimationTest, SlideFramesMoveTheStripStepByStep) {
  const PuzzleBoard board = BoardWithGap(4, 3, 0);
  PuzzleImages images;
  Compose(images, board);
  const Surface before = images.MainImage;
  std::vector<Surface> frames;
  AnimationHooks hooks;
  // Events are processed after a frame is drawn, so the first recorded picture already shows the
  // strip moved by one step.
  hooks.ProcessEvents = [&] { frames.push_back(images.MainImage); };
  AnimateSlide(images, board, GameMode::Stage, 0, 0, hooks);
  ASSERT_EQ(frames.size(), 6u);
  for (int32_t i = 0; i < 6; ++i) {
    // The strip's left edge is at 35 in the first frame and at 110 in the last, where the black
    // area behind it fills the whole pressed cell.
    const Rect strip{20 + 15 * (i + 1), 20, 290 + 15 * (i + 1), 110};
    EXPECT_EQ(test::DifferingPixels(frames[static_cast<size_t>(i)], strip, before, {20, 20, 290, 110}), 0) << i;
    EXPECT_TRUE(test::AllPixels(frames[static_cast<size_t>(i)], {20, 20, strip.Left, 110}, Black)) << i;
  }
}

TEST_F(AnimationTest, SlideStopsAtOnceWhenTheGameHasMovedOn) {
  const PuzzleBoard board = BoardWithGap(4, 3, 0);
  PuzzleImages images;
  Compose(images, board);
  bool current = true;
  int32_t processed = 0;
  Surface atStop;
  AnimationHooks hooks;
  // The second event processing ends the game. No further frame may be drawn after it, so the
  // count stays at 2 and the picture stays as copied here.
  hooks.ProcessEvents = [&] {
    if (++processed == 2) {
      current = false;  // the player went back to the title inside this event processing
      atStop = images.MainImage;
    }
  };
  hooks.StillCurrent = [&] { return current; };
  EXPECT_FALSE(AnimateSlide(images, board, GameMode::Stage, 0, 0, hooks));
  EXPECT_EQ(processed, 2);
  EXPECT_EQ(images.MainImage, atStop);

  const Surface untouched = images.MainImage;
  // The check also comes before the first frame: a slide that is already outdated draws nothing at
  // all.
  EXPECT_FALSE(AnimateSlide(images, board, GameMode::Stage, 0, 0, hooks));  // not current from the start
  EXPECT_EQ(images.MainImage, untouched);
}

TEST_F(AnimationTest, RefusedPressDrawsNothing) {
  const PuzzleBoard board = BoardWithGap(4, 3, 0);
  PuzzleImages images;
  Compose(images, board);
  const Surface main = images.MainImage;
  const Surface buffer = images.BufferImage;
  // The gap itself, a cell sharing neither row nor column with the gap, and two cells off the
  // grid. The last two lie on the gap's row, so matching the row alone is not enough to accept a
  // press.
  for (auto [col, row] : {std::pair{3, 0}, std::pair{1, 1}, std::pair{-1, 0}, std::pair{4, 0}}) {
    EXPECT_FALSE(AnimateSlide(images, board, GameMode::Stage, col, row, {}));
  }
  EXPECT_EQ(images.MainImage, main);
  EXPECT_EQ(images.BufferImage, buffer);
}

// A half side of 200 × step / 500, rounded down, fits all sizes checked here: 0 at step 2, 1 at
// step 3, 100 at step 250 and 200 at step 500. The first two steps draw nothing new but are still
// shown and still run their action.
TEST_F(AnimationTest, RevealGrowsASquareFromTheCentreIn500Steps) {
  PuzzleImages images;
  Compose(images, BoardWithGap(4, 1, 2));
  const Surface board = images.MainImage;
  std::vector<int32_t> steps;
  int32_t shown = 0;
  int32_t processed = 0;
  AnimationHooks hooks;
  hooks.ShowNow = [&] { ++shown; };
  hooks.ProcessEvents = [&] { ++processed; };
  auto step = [&](int32_t i) {
    steps.push_back(i);
    EXPECT_EQ(shown, i) << "each step is shown before its action";
    if (i <= 2) {
      EXPECT_EQ(images.MainImage, board) << i;
    }
    if (i == 3) {
      EXPECT_EQ(
          test::DifferingPixels(images.MainImage, {199, 199, 201, 201}, images.CompleteImage, {199, 199, 201, 201}), 0);
      // The square's corner is at 199 in step 3, so the pixel diagonally outside it must still
      // belong to the board.
      EXPECT_EQ(images.MainImage.At(198, 198), board.At(198, 198));
    }
    if (i == 250) {
      EXPECT_EQ(
          test::DifferingPixels(images.MainImage, {100, 100, 300, 300}, images.CompleteImage, {100, 100, 300, 300}), 0);
      EXPECT_EQ(test::Margin(images.MainImage), test::Margin(board));  // the margin goes last
    }
  };
  EXPECT_TRUE(RevealPicture(images, GameMode::Stage, step, hooks));
  ASSERT_EQ(steps.size(), 500u);
  for (int32_t i = 0; i < 500; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], i + 1);
  EXPECT_EQ(processed, 500);
  EXPECT_EQ(images.MainImage, images.CompleteImage);
}

// A clock that moves only when the test says: event processing and waiting take the time given here.
struct FakeClock {
  SteadyTime Now{};
  int32_t Waits = 0;
  // The hooks keep a pointer to this clock, so it must outlive them. A wait may return before the
  // due time, as event processing can, and the caller has to wait again: with 700 µs per wait, a
  // step due in 2 ms takes three waits and comes at 2.1 ms.
  void Hook(AnimationHooks& hooks, std::chrono::microseconds perWait, std::chrono::microseconds perStep) {
    hooks.Now = [this] { return Now; };
    hooks.ProcessEventsUntil = [this, perWait](SteadyTime due) {
      ++Waits;
      EXPECT_LT(Now, due) << "waited for a step that was already due";
      Now += perWait;
    };
    hooks.ProcessEvents = [this, perStep] { Now += perStep; };
  }
};

TEST_F(AnimationTest, RevealStepsAreSpreadOverASecondCountedFromItsStart) {
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  PuzzleImages images;
  Compose(images, BoardWithGap(4, 1, 2));
  FakeClock clock;
  // Starts away from zero, so due times counted from the clock's origin instead of the reveal's
  // start would already have passed and no step would wait.
  clock.Now += std::chrono::hours(5);
  const SteadyTime start = clock.Now;
  AnimationHooks hooks;
  hooks.RevealStep = RevealStepPace;
  clock.Hook(hooks, microseconds(700), microseconds(300));
  std::vector<SteadyTime> shown;
  auto step = [&](int32_t i) {
    shown.push_back(clock.Now);
    // 50 ms is 25 steps' worth of delay. Each late step costs 0.3 ms and gains 1.7 ms on the
    // schedule, so catching up takes about 29 steps.
    if (i == 100) clock.Now += milliseconds(50);  // one slow step: the next ones catch up without waiting
  };
  EXPECT_TRUE(RevealPicture(images, GameMode::Stage, step, hooks));
  ASSERT_EQ(shown.size(), 500u);
  for (int32_t k = 1; k <= 500; ++k) {
    // Step k is due 2k ms after the start and may be late but not early.
    EXPECT_GE(shown[static_cast<size_t>(k - 1)], start + k * milliseconds(2)) << "step " << k;
  }
  // Counted from the start, not from step to step: after the slow step the next ones follow at once.
  for (size_t i = 101; i < 120; ++i) EXPECT_EQ(shown[i] - shown[i - 1], microseconds(300)) << "step " << i + 1;
  // The last step is due at 1,000 ms, and a wait begun before that overshoots by less than 0.7 ms.
  EXPECT_LT(shown.back(), start + milliseconds(1001));
  EXPECT_EQ(images.MainImage, images.CompleteImage);

  // Without a pace no step waits.
  PuzzleImages again;
  Compose(again, BoardWithGap(4, 1, 2));
  FakeClock unpaced;
  AnimationHooks plain;
  // The waiting hooks are set but RevealStep is not, which shows that the pace alone turns waiting
  // on.
  unpaced.Hook(plain, microseconds(700), microseconds(0));
  EXPECT_TRUE(RevealPicture(again, GameMode::Free, {}, plain));
  EXPECT_EQ(unpaced.Waits, 0);
}

TEST_F(AnimationTest, RevealStopsWhileWaitingForAStep) {
  PuzzleImages images;
  Compose(images, BoardWithGap(3, 0, 0));
  FakeClock clock;
  bool current = true;
  AnimationHooks hooks;
  hooks.RevealStep = RevealStepPace;
  clock.Hook(hooks, std::chrono::microseconds(500), std::chrono::microseconds(0));
  // Keeps the clock's own hook, since the replacement below has to call it; calling
  // hooks.ProcessEventsUntil there would call itself without end.
  const auto wait = hooks.ProcessEventsUntil;
  int32_t lastStep = 0;
  hooks.ProcessEventsUntil = [&](SteadyTime due) {
    wait(due);
    // One 500 µs wait does not cover the 2 ms step, so the game changes while step 10 is still not
    // due. The reveal must notice this after waiting, without running step 10's action.
    if (lastStep == 9) current = false;  // the player left for a new game while step 10 waited
  };
  hooks.StillCurrent = [&] { return current; };
  EXPECT_FALSE(RevealPicture(
      images, GameMode::Stage, [&](int32_t i) { lastStep = i; }, hooks));
  EXPECT_EQ(lastStep, 9);
}

TEST_F(AnimationTest, TimeShockRevealIsOneCopyWithoutRepaintStepsOrEvents) {
  PuzzleImages images;
  Compose(images, BoardWithGap(4, 0, 0));
  int32_t invalidated = 0;
  AnimationHooks hooks;
  hooks.Invalidate = [&] { ++invalidated; };
  hooks.ShowNow = [] { ADD_FAILURE() << "no forced repaint"; };
  hooks.ProcessEvents = [] { ADD_FAILURE() << "no event processing"; };
  // A pace is set on purpose: Time Shock must ignore it and copy the picture without waiting.
  hooks.RevealStep = RevealStepPace;
  hooks.ProcessEventsUntil = [](SteadyTime) { ADD_FAILURE() << "no wait"; };
  EXPECT_TRUE(RevealPicture(
      images, GameMode::TimeShock, [](int32_t) { ADD_FAILURE() << "no step action"; }, hooks));
  EXPECT_EQ(images.MainImage, images.CompleteImage);
  EXPECT_EQ(invalidated, 1);
}

TEST_F(AnimationTest, RevealStopsAtOnceWhenTheGameHasMovedOn) {
  PuzzleImages images;
  Compose(images, BoardWithGap(3, 0, 0));
  bool current = true;
  int32_t lastStep = 0;
  Surface atStop;
  AnimationHooks hooks;
  hooks.ProcessEvents = [&] {
    if (lastStep == 100) {
      current = false;
      // A new game composes its board here; the old reveal must not draw over it.
      images.ComposePicture(Picture(), false);
      images.ComposeBoard(BoardWithGap(3, 1, 1));
      // Copied after the new board is composed, so a single further reveal step would make the
      // final comparison fail.
      atStop = images.MainImage;
    }
  };
  hooks.StillCurrent = [&] { return current; };
  EXPECT_FALSE(RevealPicture(
      images, GameMode::Free, [&](int32_t i) { lastStep = i; }, hooks));
  EXPECT_EQ(lastStep, 100);
  EXPECT_EQ(images.MainImage, atStop);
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
    // The scale-1 run goes first and records its frames; the scale-2 run then compares its own
    // frames with them in the same order.
    std::vector<Surface> singleFrames;
    int32_t frame = 0;
    for (PuzzleImages* images : {&single, &twice}) Compose(*images, board);
    AnimationHooks one;
    one.ProcessEvents = [&] { singleFrames.push_back(single.MainImage); };
    AnimateSlide(single, board, c.Mode, c.Col, c.Row, one);
    AnimationHooks two;
    two.ProcessEvents = [&] {
      // Guards the index below. A failed ASSERT leaves only this lambda, not the test, so the
      // frame count is checked again after the slide.
      ASSERT_LT(static_cast<size_t>(frame), singleFrames.size());
      EXPECT_EQ(twice.MainImage, test::Enlarged(singleFrames[static_cast<size_t>(frame++)], 2)) << "frame " << frame;
    };
    EXPECT_TRUE(AnimateSlide(twice, board, c.Mode, c.Col, c.Row, two));
    EXPECT_EQ(frame, SlideFrameCount(c.Mode));
    EXPECT_EQ(twice.BufferImage, test::Enlarged(single.BufferImage, 2));
  }

  PuzzleImages single(1);
  PuzzleImages twice(2);
  const PuzzleBoard board = BoardWithGap(4, 1, 2);
  for (PuzzleImages* images : {&single, &twice}) Compose(*images, board);
  // Includes steps where the growth does not divide evenly. At step 137 the logical half side is
  // 54.8, cut to 54, which doubles to 108; rounding in device pixels instead would give 109. The
  // steps are in ascending order, so the recorded pictures pair up by position.
  const std::vector<int32_t> checked = {1, 3, 4, 137, 250, 499, 500};
  std::vector<Surface> singleSteps;
  RevealPicture(single, GameMode::Stage,
                [&](int32_t i) {
                  if (std::find(checked.begin(), checked.end(), i) != checked.end())
                    singleSteps.push_back(single.MainImage);
                },
                {});
  size_t seen = 0;
  RevealPicture(twice, GameMode::Stage,
                [&](int32_t i) {
                  if (std::find(checked.begin(), checked.end(), i) == checked.end()) return;
                  ASSERT_LT(seen, singleSteps.size());
                  EXPECT_EQ(twice.MainImage, test::Enlarged(singleSteps[seen++], 2)) << "step " << i;
                },
                {});
  // Without this, a run that skipped some of the chosen steps would pass with fewer comparisons.
  EXPECT_EQ(seen, checked.size());
  EXPECT_EQ(twice.MainImage, twice.CompleteImage);
}

}  // namespace
}  // namespace kobaltix
