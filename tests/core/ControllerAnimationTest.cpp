// Handlers that run inside the slide's and the reveal's event processing: game over, the menu, a new game.
#include <gtest/gtest.h>

#include "GameTable.h"

using namespace kobaltix;
using namespace kobaltix::test;

namespace {

using SlideInterrupted = GameTable;
using RevealInterrupted = GameTable;
using NewGameInsideAnimation = GameTable;

const char* const Near3 = "1 4 7 / 2 5 8 / 3 . 6";  // a press on (2, 2) solves it
const char* const Solved3 = "1 4 7 / 2 5 8 / 3 6 .";

}  // namespace

TEST_F(SlideInterrupted, ClockRunningOutLeavesGameOverAndTheBoardTakesTheSlide) {
  PlayBoard(Near3);
  Ticks(1799);  // 0.1 s left
  ASSERT_EQ(Game.TimeTenths, 1);
  Host.DuringSlide = [&](int32_t frame) {
    if (frame == 2) Tick();
  };
  Press(2, 2);

  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Host.SlideFramesDrawn, 6);             // the frames finish
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);      // the model matches the picture
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 0);  // a solved board after game over is not completed
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_TRUE(Shown(ControlId::Message));
  EXPECT_EQ(Text(ControlId::Message), "Game Over");
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);

  // The board stays dead.
  Controller.MainImageMouseDown(MouseButton::Left, 30, 30);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
}

TEST_F(SlideInterrupted, MenuLeavesTheTitleScreenAndTheBoardTakesTheSlide) {
  PlayBoard(Near3);
  Host.DuringSlide = [&](int32_t frame) {
    if (frame == 0) Controller.ReturnToTitle();
  };
  Press(2, 2);

  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 0);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
}

TEST_F(SlideInterrupted, PressesAndHintClicksDuringASlideChangeNothing) {
  PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
  const std::string before = BoardText(Game.Puzzle);
  Host.DuringSlide = [&](int32_t) {
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(1), CellCentre(0));
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(0), CellCentre(1));
    Controller.ToggleHint();
    EXPECT_EQ(Game.State, GameState::Sliding);
    EXPECT_EQ(BoardText(Game.Puzzle), before);
    EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
    Tick();  // the clock keeps running
  };
  Press(2, 1);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
  EXPECT_EQ(Host.CountCalls("ShowSolvedView"), 0);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 8 . / 3 6 5");
  EXPECT_EQ(Game.TimeTenths, 1800 - 6);
}

TEST_F(RevealInterrupted, MenuDuringAStageRevealBringsNoNextAndNoScore) {
  PlayBoard(Near3);
  Ticks(5);
  Host.DuringReveal = [&](int32_t step) {
    if (step == 100) Controller.ReturnToTitle();
  };
  Press(2, 2);

  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
  // The score label stopped counting when the player left.
  EXPECT_EQ(Text(ControlId::ScoreValue), FormatScore(100 * 1795 / 500));
}

TEST_F(RevealInterrupted, MenuDuringAFreeRevealBringsNoButtonsAndNoSettings) {
  PlayBoard(OneMoveFromSolved(4));
  Host.DuringReveal = [&](int32_t step) {
    if (step == 1) Controller.ReturnToTitle();
  };
  Press(3, 3);

  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    EXPECT_FALSE(Ui.State(id).Enabled);
  }
  EXPECT_TRUE(Shown(ControlId::FreeModeButton));
}

// The menu returns to the title inside an animation and the player starts a new game there, before the old
// animation has returned. The old animation stops drawing, and the old press or completion leaves the new
// game alone.
TEST_F(NewGameInsideAnimation, NewGameDuringARevealGetsNoOldScoreAndNoNext) {
  PlayBoard(Near3);
  Ticks(3);
  int32_t stepsAtNewGame = 0;
  Host.DuringReveal = [&](int32_t step) {
    if (step != 40) return;
    Controller.ReturnToTitle();
    Host.NextBoards.push_back(Near3);
    Controller.StartStageMode();
    stepsAtNewGame = Host.RevealStepsDrawn;
    Ticks(4);  // the new countdown runs out inside the old reveal
  };
  Press(2, 2);

  EXPECT_EQ(Host.RevealStepsDrawn, stepsAtNewGame);  // no step drawn after the new puzzle was set up
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Game.StageNumber, 1);
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_EQ(Text(ControlId::ScoreValue), "0");
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_TRUE(Shown(ControlId::HintButton));
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 100);

  // The new game plays on normally.
  Host.DuringReveal = nullptr;
  Tick();
  Press(2, 2);
  EXPECT_EQ(Game.State, GameState::Cleared);
  EXPECT_EQ(Game.TotalScore, 1799);
  EXPECT_TRUE(Shown(ControlId::NextButton));
}

TEST_F(NewGameInsideAnimation, NewFreeGameDuringARevealIsLeftAsItStands) {
  PlayBoard(Near3);
  Host.DuringReveal = [&](int32_t step) {
    if (step != 10) return;
    Controller.ReturnToTitle();
    Controller.StartFreeMode();
    Ui.SetChecked(ControlId::Grid3Button, true);
    Host.NextBoards.push_back(Near3);
    Controller.NextPuzzle();
  };
  Press(2, 2);

  EXPECT_EQ(Host.RevealStepsDrawn, 10);
  EXPECT_EQ(Game.Mode, GameMode::Free);
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_EQ(Text(ControlId::NextButton), "Start");
  EXPECT_FALSE(Ui.State(ControlId::SepiaCheck).Enabled);
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 750);
  EXPECT_EQ(Text(ControlId::Message), "Ready");
}

TEST_F(NewGameInsideAnimation, NewGameDuringASlideKeepsItsOwnBoard) {
  PlayBoard(Near3);
  std::string newBoard;
  Host.DuringSlide = [&](int32_t frame) {
    if (frame != 1) return;
    Controller.ReturnToTitle();
    Host.NextBoards.push_back(Solved3);  // a new board that the old press would complete if it touched it
    Controller.StartStageMode();
    Ticks(4);
    newBoard = BoardText(Game.Puzzle);
  };
  Press(2, 2);

  EXPECT_EQ(Host.SlideFramesDrawn, 2);  // stopped at once
  EXPECT_EQ(BoardText(Game.Puzzle), newBoard);
  EXPECT_EQ(newBoard, Solved3);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 0);
  EXPECT_EQ(Ui.TimerInterval, 100);
  EXPECT_TRUE(Ui.TimerEnabled);

  // The new puzzle's own first press completes it.
  Controller.MainImageMouseDown(MouseButton::Left, 5, 5);
  EXPECT_EQ(Game.State, GameState::Cleared);
}

TEST_F(NewGameInsideAnimation, NewGameDuringASlideBeforeItsCountdownEnds) {
  PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
  std::string newBoard;
  Host.DuringSlide = [&](int32_t frame) {
    if (frame != 4) return;
    Controller.ReturnToTitle();
    Draws.Seed(1);
    Controller.StartTimeShockMode();
    newBoard = BoardText(Game.Puzzle);
  };
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(1));
  ASSERT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::HandPoint);
  Press(2, 1);

  EXPECT_EQ(Host.SlideFramesDrawn, 5);
  EXPECT_EQ(BoardText(Game.Puzzle), newBoard);
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Game.Mode, GameMode::TimeShock);
  EXPECT_EQ(Text(ControlId::Message), "Ready");
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 750);
  RunCountdown();
  EXPECT_FALSE(Shown(ControlId::HintButton));
}

TEST_F(NewGameInsideAnimation, QuitAfterAGameOverInsideASlideThenANewGame) {
  PlayBoard(Near3);
  Ticks(1799);
  std::string newBoard;
  Host.DuringSlide = [&](int32_t frame) {
    if (frame != 0) return;
    Tick();  // the clock runs out; 0 does not qualify, so "Quit" is offered
    ASSERT_TRUE(Shown(ControlId::QuitButton));
    Controller.QuitToTitle();
    Host.NextBoards.push_back(Solved3);
    Controller.StartStageMode();
    newBoard = BoardText(Game.Puzzle);
  };
  Press(2, 2);

  EXPECT_EQ(Host.SlideFramesDrawn, 1);
  EXPECT_EQ(BoardText(Game.Puzzle), newBoard);
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Host.CountCalls("RevealPicture"), 0);
  EXPECT_EQ(Text(ControlId::Message), "Ready");
  EXPECT_EQ(Color(ControlId::Message), TextColor::Black);
}
