// The slide, the reveal and the set-up as state moved on by events: what stands after a clock tick, a menu
// command, a press or a new game arrives between two of their passes.
#include <gtest/gtest.h>

#include <vector>

#include "GameTable.h"
#include "Rules.h"

using namespace kobaltix;
using namespace kobaltix::test;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

using SlidePasses = GameTable;
using RevealPasses = GameTable;
using SetUpEvents = GameTable;
using NewGameMeanwhile = GameTable;

const char* const Near3 = "1 4 7 / 2 5 8 / 3 . 6";  // a press on (2, 2) solves it
const char* const Solved3 = "1 4 7 / 2 5 8 / 3 6 .";

}  // namespace

TEST_F(SlidePasses, EachFrameOnAPassOfItsOwnThenTheModelMovesAndTheSolvedTestRuns) {
  for (GameMode mode : {GameMode::Stage, GameMode::TimeShock}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Host.NextBoards.push_back(OneMoveFromSolved(mode == GameMode::Stage ? 3 : 4));
    mode == GameMode::Stage ? Controller.StartStageMode() : Controller.StartTimeShockMode();
    FinishSetUp();
    RunCountdown();
    const int32_t frames = RulesOf(mode).SlideFrames;
    const int32_t drawnBefore = Host.SlideFramesDrawn;
    const std::string before = BoardText(Game.Puzzle);
    const int32_t n = Game.Puzzle.GridSize;
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(n - 1), CellCentre(n - 1));
    EXPECT_EQ(Host.SlideFramesDrawn - drawnBefore, 1);  // the first frame inside the press
    for (int32_t pass = 1; pass <= frames; ++pass) {
      ASSERT_EQ(Game.State, GameState::Sliding);
      EXPECT_EQ(BoardText(Game.Puzzle), before);  // the model waits for the last frame
      ASSERT_EQ(Host.Queued.AnimationTick, microseconds(0)) << "no wait between frames";
      NextFrame();
      EXPECT_EQ(Host.SlideFramesDrawn - drawnBefore, std::min(pass + 1, frames));
    }
    // The pass after the last frame: the model follows, the board is solved and the completion begins.
    EXPECT_EQ(BoardText(Game.Puzzle), BoardText(SolvedBoard(n)));
    EXPECT_EQ(Game.State, RulesOf(mode).PauseBetweenStagesMs > 0 ? GameState::BetweenStages : GameState::Cleared);
    FinishAnimation();
    Controller.AbandonGameToTitle();
  }
}

TEST_F(SlidePasses, ATickThatEndsTheClockLeavesGameOverAndTheBoardTakesTheSlide) {
  PlayBoard(Near3);
  Ticks(1799);  // 0.1 s left
  ASSERT_EQ(Game.TimeTenths, 1);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  NextFrames(2);
  Tick();
  ASSERT_EQ(Game.State, GameState::GameOver);
  FinishAnimation();

  EXPECT_EQ(Host.SlideFramesDrawn, 6);         // the frames finish
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);  // the model matches the picture
  EXPECT_EQ(Host.RevealStepsDrawn, 0);         // a solved board after game over is not completed
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_TRUE(Shown(ControlId::Message));
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::GameOver);
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::Default);

  // The board stays dead.
  Controller.MainImageMouseDown(MouseButton::Left, 30, 30);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 1);
  EXPECT_FALSE(Host.Queued.AnimationTick);
}

TEST_F(SlidePasses, TheMenuBetweenFramesLeavesTheTitleScreenAndTheBoardTakesTheSlide) {
  PlayBoard(Near3);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  Controller.AbandonGameToTitle();
  EXPECT_EQ(Game.State, GameState::Idle);
  FinishAnimation();

  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);
  EXPECT_EQ(Host.RevealStepsDrawn, 0);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
}

TEST_F(SlidePasses, PressesKeysAndHintClicksBetweenFramesChangeNothingWhileTheClockRuns) {
  PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
  const std::string before = BoardText(Game.Puzzle);
  Press(2, 1);  // the slide of the tile right of the gap, to its end
  ASSERT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 8 . / 3 6 5");
  Press(1, 1);  // and back
  ASSERT_EQ(BoardText(Game.Puzzle), before);

  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(1));
  for (int32_t frame = 1; frame <= 6; ++frame) {
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(1), CellCentre(0));
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(0), CellCentre(1));
    Controller.ArrowKeyDown(ArrowKey::Down);
    Controller.ToggleHint();
    EXPECT_EQ(Game.State, GameState::Sliding);
    EXPECT_EQ(BoardText(Game.Puzzle), before);
    EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
    Tick();  // the clock keeps running
    NextFrame();
  }
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 3);
  EXPECT_EQ(Host.CountCalls("ShowSolvedView"), 0);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(BoardText(Game.Puzzle), "1 4 7 / 2 8 . / 3 6 5");
  EXPECT_EQ(Game.TimeTenths, 1800 - 6);
  EXPECT_FALSE(Host.Queued.AnimationTick);
}

// Step i is due i · 2 ms after the reveal's first pass; a pass that comes late draws one step and the next
// pass follows at once, so slow steps do not add up beyond the second.
TEST_F(RevealPasses, StepsFollowThePaceCountedFromTheStartAndTheLastOneEndsTheCompletion) {
  PlayBoard(Near3);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  NextFrames(6);  // the slide's frames; this pass moves the model and begins the reveal
  ASSERT_EQ(Game.State, GameState::Cleared);
  ASSERT_EQ(Host.Queued.AnimationTick, microseconds(0));
  NextFrame();  // the reveal's first pass: its start
  const AnimationTime start = Now;
  std::vector<AnimationTime> drawnAt;
  int32_t passes = 0;
  while (Host.Queued.AnimationTick && !HasFatalFailure()) {
    const int32_t drawn = Host.RevealStepsDrawn;
    if (drawn == 100) Now += milliseconds(50);  // one pass held up by 50 ms
    NextFrame();
    ++passes;
    if (Host.RevealStepsDrawn != drawn) drawnAt.push_back(Now);
    ASSERT_LE(Host.RevealStepsDrawn - drawn, 1) << "one step a pass";
  }
  ASSERT_EQ(drawnAt.size(), 500u);
  for (size_t i = 0; i < drawnAt.size(); ++i) {
    EXPECT_GE(drawnAt[i], start + static_cast<int32_t>(i + 1) * RevealStepPace) << "step " << i + 1;
  }
  // The held-up step is followed at once by those already due, until the pace is caught up.
  EXPECT_EQ(drawnAt[101], drawnAt[100]);
  EXPECT_LT(drawnAt.back() - start, milliseconds(1001));
  EXPECT_EQ(Game.TotalScore, 1800);
  EXPECT_TRUE(Shown(ControlId::NextButton));
  EXPECT_LT(passes, 520);
}

TEST_F(RevealPasses, TheMenuDuringAStageRevealStopsItWithNoNextAndNoScore) {
  PlayBoard(Near3);
  Ticks(5);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  while (Host.RevealStepsDrawn < 100 && !HasFatalFailure()) NextFrame();
  Controller.AbandonGameToTitle();
  FinishAnimation();  // a pass already asked for finds the reveal stopped

  EXPECT_EQ(Host.RevealStepsDrawn, 100);  // nothing drawn after the player left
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

TEST_F(RevealPasses, TheMenuDuringAFreeRevealBringsNoButtonsAndNoSettings) {
  PlayBoard(OneMoveFromSolved(4));
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(3), CellCentre(3));
  while (Host.RevealStepsDrawn < 1 && !HasFatalFailure()) NextFrame();
  Controller.AbandonGameToTitle();
  FinishAnimation();

  EXPECT_EQ(Host.RevealStepsDrawn, 1);
  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    EXPECT_FALSE(Ui.State(id).Enabled);
  }
  EXPECT_TRUE(Shown(ControlId::FreeModeButton));
}

TEST_F(SetUpEvents, TheBoardStaysHiddenAndNothingRunsUntilTheImagesAreComposed) {
  Host.NextBoards.push_back(Near3);
  Controller.StartStageMode();
  EXPECT_EQ(Game.State, GameState::SettingUp);
  EXPECT_EQ(Host.CountCalls("StartComposingPuzzle"), 1);
  EXPECT_EQ(BoardText(Game.Puzzle), Near3);  // the board model is set up at once
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_TRUE(Ui.State(ControlId::ReturnToTitleItem).Enabled);
  // A stray tick, a press, a key and a hint click do nothing.
  Controller.TimerTick();
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  Controller.ArrowKeyDown(ArrowKey::Left);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::SettingUp);
  EXPECT_EQ(Host.SlideFramesDrawn, 0);

  FinishSetUp();
  EXPECT_EQ(Host.Calls.back(), "FinishComposingPuzzle");
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 750);
  // The end of a set-up comes once; a second changes nothing.
  Controller.PuzzleComposed();
  EXPECT_EQ(Host.CountCalls("FinishComposingPuzzle"), 1);
}

TEST_F(SetUpEvents, TheMenuDuringASetUpAbandonsItAndThePuzzleNeverStarts) {
  for (bool firstPuzzle : {true, false}) {
    SCOPED_TRACE(firstPuzzle ? "first puzzle" : "Next");
    if (firstPuzzle) {
      Controller.StartStageMode();
    } else {
      PlayBoard(Near3);
      Press(2, 2);
      ASSERT_TRUE(Shown(ControlId::NextButton));
      Controller.NextPuzzle();
    }
    ASSERT_EQ(Game.State, GameState::SettingUp);
    const int64_t drawsTaken = Draws.Taken;
    Controller.AbandonGameToTitle();
    EXPECT_EQ(Host.Calls.back(), "AbandonComposingPuzzle");
    EXPECT_FALSE(Host.Queued.PuzzleComposed);
    EXPECT_EQ(Draws.Taken, drawsTaken);  // the scramble's draws stay made
    EXPECT_EQ(Game.State, GameState::Idle);
    EXPECT_TRUE(Shown(ControlId::StageModeButton));
    EXPECT_FALSE(Ui.TimerEnabled);
    // An end that arrives anyway starts nothing.
    Controller.PuzzleComposed();
    EXPECT_EQ(Game.State, GameState::Idle);
    EXPECT_FALSE(Shown(ControlId::Message));
    EXPECT_FALSE(Ui.TimerEnabled);
    // The next game sets up a puzzle of its own.
    Controller.StartTimeShockMode();
    FinishSetUp();
    RunCountdown();
    Controller.AbandonGameToTitle();
  }
  EXPECT_EQ(Host.CountCalls("AbandonComposingPuzzle"), 2);
}

// The menu returns to the title between two passes and the player starts a new game there before the old
// animation's next pass. That pass finds the animation stopped, and the new game keeps its own board.
TEST_F(NewGameMeanwhile, ANewGameDuringARevealGetsNoOldScoreAndNoNext) {
  PlayBoard(Near3);
  Ticks(3);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  while (Host.RevealStepsDrawn < 40 && !HasFatalFailure()) NextFrame();
  Controller.AbandonGameToTitle();
  Host.NextBoards.push_back(Near3);
  Controller.StartStageMode();
  FinishAnimation();
  EXPECT_EQ(Host.RevealStepsDrawn, 40);
  FinishSetUp();
  Ticks(4);

  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Game.StageNumber, 1);
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_EQ(Text(ControlId::ScoreValue), "0");
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_TRUE(Shown(ControlId::HintButton));
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 100);

  // The new game plays on normally.
  Tick();
  Press(2, 2);
  EXPECT_EQ(Game.State, GameState::Cleared);
  EXPECT_EQ(Game.TotalScore, 1799);
  EXPECT_TRUE(Shown(ControlId::NextButton));
}

TEST_F(NewGameMeanwhile, ANewGameDuringASlideKeepsItsOwnBoard) {
  PlayBoard(Near3);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  NextFrame();
  Controller.AbandonGameToTitle();
  Host.NextBoards.push_back(Solved3);  // a new board that the old press would complete if it touched it
  Controller.StartStageMode();
  FinishAnimation();  // the old slide's pass finds it stopped
  FinishSetUp();
  Ticks(4);

  EXPECT_EQ(Host.SlideFramesDrawn, 2);  // stopped at once
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Host.RevealStepsDrawn, 0);
  EXPECT_EQ(Ui.TimerInterval, 100);
  EXPECT_TRUE(Ui.TimerEnabled);

  // The new puzzle's own first press completes it.
  Controller.MainImageMouseDown(MouseButton::Left, 5, 5);
  EXPECT_EQ(Game.State, GameState::Cleared);
}

TEST_F(NewGameMeanwhile, QuitAfterAGameOverDuringASlideThenANewGame) {
  PlayBoard(Near3);
  Ticks(1799);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  Tick();  // the clock runs out; 0 does not qualify, so "Quit" is offered
  ASSERT_TRUE(Shown(ControlId::QuitButton));
  Controller.QuitButtonToTitle();
  Host.NextBoards.push_back(Solved3);
  Controller.StartStageMode();
  FinishAnimation();
  FinishSetUp();

  EXPECT_EQ(Host.SlideFramesDrawn, 1);
  EXPECT_EQ(BoardText(Game.Puzzle), Solved3);
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Host.RevealStepsDrawn, 0);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Black);
}

TEST_F(NewGameMeanwhile, ATimeShockGameStartedDuringASlideRunsItsOwnCountdown) {
  PlayBoard("1 4 7 / 2 . 8 / 3 6 5");
  Controller.MainImageMouseMove(CellCentre(2), CellCentre(1));
  ASSERT_EQ(Ui.Cursor(ControlId::MainImage), CursorShape::HandPoint);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(1));
  NextFrames(4);
  Controller.AbandonGameToTitle();
  Draws.Seed(1);
  Controller.StartTimeShockMode();
  const std::string newBoard = BoardText(Game.Puzzle);
  FinishAnimation();
  FinishSetUp();

  EXPECT_EQ(Host.SlideFramesDrawn, 5);
  EXPECT_EQ(BoardText(Game.Puzzle), newBoard);
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Game.Mode, GameMode::TimeShock);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 750);
  RunCountdown();
  EXPECT_FALSE(Shown(ControlId::HintButton));
}
