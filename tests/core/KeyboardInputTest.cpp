// Arrow keys: the cell each one presses, and that a key acts exactly as a left press on it, in play only.
#include <gtest/gtest.h>

#include "ArrowKeys.h"
#include "GameTable.h"

using namespace kobaltix;
using namespace kobaltix::test;

namespace {

TEST(ArrowKeyCellTest, TakesTheTileOnTheFarSideOfTheArrow) {
  struct Case {
    const char* board;
    ArrowKey key;
    std::optional<CellPosition> cell;
  };
  const char* middle = "1 4 7 / 2 . 8 / 3 6 5";                         // gap (1, 1)
  const char* corner = "1 4 7 / 2 5 8 / 3 6 .";                         // gap (2, 2)
  const char* topLeft = ". 5 9 13 / 2 6 10 14 / 3 7 11 15 / 4 8 12 1";  // 4 × 4, gap (0, 0)
  const Case cases[] = {
      {middle, ArrowKey::Left, CellPosition{2, 1}},  {middle, ArrowKey::Up, CellPosition{1, 2}},
      {middle, ArrowKey::Right, CellPosition{0, 1}}, {middle, ArrowKey::Down, CellPosition{1, 0}},
      {corner, ArrowKey::Left, std::nullopt},        {corner, ArrowKey::Up, std::nullopt},
      {corner, ArrowKey::Right, CellPosition{1, 2}}, {corner, ArrowKey::Down, CellPosition{2, 1}},
      {topLeft, ArrowKey::Left, CellPosition{1, 0}}, {topLeft, ArrowKey::Up, CellPosition{0, 1}},
      {topLeft, ArrowKey::Right, std::nullopt},      {topLeft, ArrowKey::Down, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << " key " << static_cast<int>(c.key));
    EXPECT_EQ(ArrowKeyCell(ParseBoard(c.board), c.key), c.cell);
  }
  // The last row and column of a 5 × 5 board are inside it.
  const PuzzleBoard five = ParseBoard("1 6 11 16 21 / 2 7 12 17 22 / 3 8 13 18 23 / 4 9 14 19 . / 5 10 15 20 24");
  EXPECT_EQ(ArrowKeyCell(five, ArrowKey::Up), (CellPosition{4, 4}));
  EXPECT_EQ(ArrowKeyCell(five, ArrowKey::Left), std::nullopt);
}

using ArrowKeys = GameTable;

TEST_F(ArrowKeys, AKeySlidesLikeAPressAndCanSolveThePuzzle) {
  PlayBoard("1 4 7 / 2 5 8 / . 3 6");  // gap (0, 2); two Left keys solve it
  Controller.ArrowKeyDown(ArrowKey::Left);
  FinishAnimation();
  EXPECT_EQ(Host.Calls.back(), "AnimateSlide 1 2");
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  EXPECT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 5 8 / 3 . 6");
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);

  Controller.ArrowKeyDown(ArrowKey::Left);
  FinishAnimation();
  EXPECT_EQ(Game.State, GameState::Cleared);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 1);
  EXPECT_TRUE(Shown(ControlId::NextButton));  // "Next": the completion ran to its end
  EXPECT_EQ(Game.TotalScore, 1800);

  // On the revealed picture keys do nothing.
  Controller.ArrowKeyDown(ArrowKey::Right);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 2);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 1);
}

// A key's press is not where the pointer is: the cursor takes its shape from the pointer once the key is done.
TEST_F(ArrowKeys, TheCursorFollowsTheRealPointerAfterAKey) {
  struct Case {
    const char* Where;
    int32_t Column, Row;  // the cell under the pointer; (-1, -1) off the board image
    CursorShape Cursor;
  };
  const Case cases[] = {
      {"a tile that stays", 0, 0, CursorShape::HandPoint},
      {"the old gap, now a tile", 1, 1, CursorShape::HandPoint},
      {"the moved cell, now the gap", 2, 1, CursorShape::Default},
      {"off the board image", -1, -1, CursorShape::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    PlayBoard("1 4 7 / 2 . 8 / 3 6 5");  // gap (1, 1); Left moves the tile at (2, 1)
    Ui.State(ControlId::MainImage).Pointer =
        c.Column < 0 ? PixelPosition{-1, -1} : PixelPosition{CellCentre(c.Column), CellCentre(c.Row)};
    Controller.ArrowKeyDown(ArrowKey::Left);
    FinishAnimation();
    ASSERT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 8 . / 3 6 5");
    EXPECT_EQ(Ui.Cursor(ControlId::MainImage), c.Cursor);
    Controller.AbandonGameToTitle();
  }
  // The key that solves the puzzle leaves the arrow over the revealed picture, wherever the pointer is.
  PlayBoard("1 4 7 / 2 5 8 / 3 . 6");
  Ui.State(ControlId::MainImage).Pointer = {CellCentre(0), CellCentre(0)};
  Controller.ArrowKeyDown(ArrowKey::Left);
  FinishAnimation();
  ASSERT_EQ(Game.State, GameState::Cleared);
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);
}

TEST_F(ArrowKeys, AKeyTowardAnEdgeDoesNothingNotEvenTheSolvedTest) {
  PlayBoard("1 4 7 / 2 5 8 / 3 6 .");  // the scramble left it solved; gap in the bottom-right corner
  Controller.ArrowKeyDown(ArrowKey::Left);
  Controller.ArrowKeyDown(ArrowKey::Up);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Host.CountCalls("AnimateSlide") + Host.CountCalls("RevealPicture"), 0);
  EXPECT_TRUE(Ui.TimerEnabled);
}

TEST_F(ArrowKeys, KeysAreIgnoredOutsidePlay) {
  Controller.ArrowKeyDown(ArrowKey::Left);  // title screen
  Host.NextBoards.push_back("1 4 7 / 2 . 8 / 3 6 5");
  Controller.StartStageMode();
  Controller.ArrowKeyDown(ArrowKey::Left);  // set-up
  EXPECT_EQ(Game.State, GameState::SettingUp);
  FinishSetUp();
  Controller.ArrowKeyDown(ArrowKey::Left);  // countdown
  EXPECT_EQ(Game.State, GameState::Countdown);
  RunCountdown();

  Controller.ToggleHint();
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down}) Controller.ArrowKeyDown(key);
  EXPECT_EQ(Game.State, GameState::Hint);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 0);
  Controller.ToggleHint();

  // A key arriving between a slide's frames neither slides nor moves the board.
  Controller.ArrowKeyDown(ArrowKey::Left);
  NextFrame();
  Controller.ArrowKeyDown(ArrowKey::Right);
  EXPECT_EQ(Game.State, GameState::Sliding);
  FinishAnimation();
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
  EXPECT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 8 . / 3 6 5");
  EXPECT_EQ(Game.State, GameState::Playing);

  Game.TimeTenths = 1;
  Tick();
  ASSERT_EQ(Game.State, GameState::GameOver);
  Controller.ArrowKeyDown(ArrowKey::Right);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
}

}  // namespace
