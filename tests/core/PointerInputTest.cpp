// Presses on the board, the cursor over it, and the hint button, on boards from text.
#include <gtest/gtest.h>

#include "GameTable.h"

using namespace kobaltix;
using namespace kobaltix::test;

namespace {

using BoardPress = GameTable;
using BoardCursor = GameTable;

}  // namespace

// Sends presses and mouse moves in picture coordinates to the controller and checks which line
// slides, when the solved test runs and which cursor shows. Boards come from text, rows divided by
// "/", with the numbers running down the columns and "." for the gap. PlayBoard brings such a
// board into play and FinishAnimation runs what a press started; Host then holds the recorded
// calls, while Game and Ui hold the state. Loops that play several boards clear Host.Calls first
// and return to the title last, so that no case sees another's traces.
TEST_F(BoardPress, PressAreaIsTwentyToThreeSeventyNine) {
  struct Case {
    int32_t x, y;
    const char* slide;  // the recorded animation, or "" for none
  };
  // 3 × 3, TileSize 120, gap in the middle (1, 1).
  const Case cases[] = {
      {379, 140, "AnimateSlide 2 1"},
      {380, 140, ""},
      {140, 379, "AnimateSlide 1 2"},
      {140, 380, ""},
      {20, 140, "AnimateSlide 0 1"},
      {19, 140, ""},
      {140, 20, "AnimateSlide 1 0"},
      {140, 19, ""},
      {139, 60, ""},   // column 0, row 0: neither in the gap's row nor column
      {200, 200, ""},  // the gap itself
      {-5, 140, ""},
      {140, 1000, ""},
  };
  // A column is (x − 20) / 120 rounded down, and a row likewise: x 379 gives 2 and x 139 gives 0.
  // The press at (379, 140) therefore hits cell (2, 1), in the gap's row, and slides.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Host.Calls.clear();
    PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
    Controller.MainImageMouseDown(MouseButton::Left, c.x, c.y);
    FinishAnimation();
    // An empty string starts with its terminating zero, so *c.slide is false for the cases where
    // nothing may slide.
    EXPECT_EQ(Host.CountCalls("AnimateSlide"), *c.slide ? 1 : 0);
    if (*c.slide) {
      EXPECT_EQ(Host.Calls.back(), c.slide);
    }
    // None of these slides solves the board, so play must go on after each case.
    EXPECT_EQ(Game.State, GameState::Playing);
    Controller.AbandonGameToTitle();
  }
}

// The 360 pixels from 20 on are shared by the columns, 90 each on a 4 × 4 grid and 72 on a 5 × 5.
// So x 109 is still column 0 and x 110 column 1; x 307 gives 287 / 72 = 3 and x 308 gives 288 / 72
// = 4.
TEST_F(BoardPress, ColumnBoundariesForEachGrid) {
  struct Case {
    const char* board;  // gap in row 0 at the right end
    int32_t x;
    int32_t column;
  };
  const Case cases[] = {
      {"1 4 . / 2 5 8 / 3 6 7", 139, 0},
      {"1 4 . / 2 5 8 / 3 6 7", 140, 1},
      {"1 5 9 . / 2 6 10 14 / 3 7 11 15 / 4 8 12 13", 109, 0},
      {"1 5 9 . / 2 6 10 14 / 3 7 11 15 / 4 8 12 13", 110, 1},
      {"1 5 9 . / 2 6 10 14 / 3 7 11 15 / 4 8 12 13", 290, 3},  // the gap: nothing slides
      {"1 6 11 16 . / 2 7 12 17 22 / 3 8 13 18 23 / 4 9 14 19 24 / 5 10 15 20 21", 379, 4},
      {"1 6 11 16 . / 2 7 12 17 22 / 3 8 13 18 23 / 4 9 14 19 24 / 5 10 15 20 21", 307, 3},
      {"1 6 11 16 . / 2 7 12 17 22 / 3 8 13 18 23 / 4 9 14 19 24 / 5 10 15 20 21", 308, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << " x " << c.x);
    Host.Calls.clear();
    PlayBoard(c.board);
    // Read before the press, because a slide moves the gap to the pressed column.
    const int32_t gap = Game.Puzzle.BlankX;
    // A y of 25 lies in row 0 on each grid, which is the gap's row, so only the column decides
    // what slides.
    Controller.MainImageMouseDown(MouseButton::Left, c.x, 25);
    FinishAnimation();
    if (c.column == gap) {
      EXPECT_EQ(Host.CountCalls("AnimateSlide"), 0);
    } else {
      EXPECT_EQ(Host.Calls.back(), "AnimateSlide " + std::to_string(c.column) + " 0");
      EXPECT_EQ(Game.Puzzle.BlankX, c.column);
    }
    Controller.AbandonGameToTitle();
  }
}

// With the gap at (3, 0), a press on (0, 0) moves the tiles 1, 5 and 9 one cell right together:
// six frames in all, not six for each tile. The press on (0, 3) then moves three tiles up the
// first column.
TEST_F(BoardPress, FarPressSlidesTheWholeLineInOneAnimation) {
  PlayBoard("1 5 9 . / 2 6 10 14 / 3 7 11 15 / 4 8 12 13");
  Press(0, 0);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  EXPECT_EQ(BoardText(Game.Puzzle), ". 1 5 9 / 2 6 10 14 / 3 7 11 15 / 4 8 12 13");
  Press(0, 3);
  EXPECT_EQ(BoardText(Game.Puzzle), "2 1 5 9 / 3 6 10 14 / 4 7 11 15 / . 8 12 13");
  EXPECT_EQ(Game.State, GameState::Playing);
}

// The board is already solved, so any solved test would end the game at once; staying in play
// proves that the right and middle buttons do not reach it.
TEST_F(BoardPress, RightPressDoesNothingNotEvenTheSolvedTest) {
  PlayBoard("1 4 7 / 2 5 8 / 3 6 .");  // the scramble left it solved
  Controller.MainImageMouseDown(MouseButton::Right, 140, 140);
  Controller.MainImageMouseDown(MouseButton::Middle, 140, 140);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 0);
  EXPECT_TRUE(Ui.TimerEnabled);
}

TEST_F(BoardPress, ASolvedScrambleCompletesOnTheFirstLeftPressAnywhere) {
  // None of these can slide a tile: two lie outside the press area, (140, 140) is a cell diagonal
  // to the gap, and (379, 379) is the gap itself. The solved test must run even so.
  const std::pair<int32_t, int32_t> positions[] = {{0, 0}, {399, 399}, {140, 140}, {379, 379}};
  for (const auto& [x, y] : positions) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    Host.Calls.clear();
    PlayBoard("1 4 7 / 2 5 8 / 3 6 .");
    Controller.MainImageMouseDown(MouseButton::Left, x, y);
    EXPECT_EQ(Game.State, GameState::Cleared);  // at once: the reveal follows
    FinishAnimation();
    EXPECT_EQ(Host.CountCalls("AnimateSlide"), 0);
    EXPECT_EQ(Host.CountCalls("RevealPicture"), 1);
    EXPECT_EQ(Game.State, GameState::Cleared);
    Controller.AbandonGameToTitle();
  }
}

// A press on the gap slides nothing but still tests the board, which is unsolved here. Sliding the
// 6 left then solves it.
TEST_F(BoardPress, PressOnTheGapStillRunsTheSolvedTestOnlyInPlay) {
  PlayBoard("1 4 7 / 2 5 8 / 3 . 6");
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(1), CellCentre(2));  // the gap
  EXPECT_EQ(Game.State, GameState::Playing);
  Press(2, 2);
  EXPECT_EQ(Game.State, GameState::Cleared);
  // A further press on the revealed picture does nothing.
  Controller.MainImageMouseDown(MouseButton::Left, 30, 30);
  // Still one reveal: the press at (30, 30) came after the board was cleared and did not run the
  // solved test again.
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 1);
}

// The gap's cell starts at 20 + 3 × 90 = 290, but the arrow shows only from 291 to 379, so its
// edges at 290 and 380 still give the hand. The hand's area runs from 20 to 380, one pixel further
// than the area for presses.
TEST_F(BoardCursor, HandOverTilesArrowInsideTheGapAndOutside) {
  PlayBoard("2 5 9 13 / 1 6 10 14 / 3 7 11 15 / 4 8 12 .");  // 4 × 4, gap at (3, 3)
  struct Case {
    int32_t x, y;
    CursorShape cursor;
  };
  const CursorShape hand = CursorShape::HandPoint;
  const CursorShape arrow = CursorShape::Default;
  const Case cases[] = {
      {291, 291, arrow}, {379, 379, arrow}, {300, 379, arrow}, {290, 300, hand},  {300, 290, hand}, {380, 300, hand},
      {300, 380, hand},  {380, 380, hand},  {381, 300, arrow}, {300, 381, arrow}, {20, 100, hand},  {19, 100, arrow},
      {100, 20, hand},   {100, 19, arrow},  {200, 200, hand},  {-1, -1, arrow},   {100, 100, hand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Start from the opposite look so that every case shows a change.
    Ui.State(ControlId::MainImage).Cursor = c.cursor == hand ? arrow : hand;
    Controller.MainImageMouseMove(c.x, c.y);
    EXPECT_EQ(Ui.Cursor(ControlId::MainImage), c.cursor);
  }
}

TEST_F(BoardCursor, ArrowAfterEverySlideAndOutsidePlay) {
  PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
  Controller.MainImageMouseMove(CellCentre(0), CellCentre(1));
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::HandPoint);
  Press(0, 1);
  // The slide itself must set the arrow, as no mouse move follows the press.
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);  // the pressed cell is now the gap
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(2));
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::HandPoint);

  // While the hint is shown the arrow is set, even over a tile.
  Controller.ToggleHint();
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(2));
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);
  Controller.ToggleHint();
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(2));
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::HandPoint);

  // The cursor was a hand just before, so the arrow seen next cannot be left over from play.
  Controller.AbandonGameToTitle();
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(2));
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);
}

// Tries the hint on the title, during set-up and in the countdown. Each state must survive the
// click, the button must not stay down, and the host must not be asked for either view.
TEST_F(BoardCursor, HintClickIgnoredOutsidePlay) {
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::Idle);
  Controller.StartStageMode();
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::SettingUp);
  FinishSetUp();
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
  EXPECT_EQ(Host.CountCalls("ShowSolvedView") + Host.CountCalls("ShowBoardView"), 0);
}
