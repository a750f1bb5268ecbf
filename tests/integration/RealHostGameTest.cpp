// Whole games against the real drawing and high-score code: real pictures, slides, reveals and name entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RealGameHost.h"
#include "TableOf.h"
#include "TempFolder.h"

using namespace kobaltix;
using namespace kobaltix::test;

namespace {

// One press short of solved: pressing cell (2, 2) moves the 6 into the gap, so "3 . 6" becomes "3
// 6 ." and the board is in order.
const char* const Near3 = "1 4 7 / 2 5 8 / 3 . 6";

class RealGame : public TableOf<RealGameHost> {
 protected:
  // The pictures must be in place before the scan runs, because the games below draw on what it
  // finds. The count is a fatal check, so a test body does not start without both pictures.
  void SetUp() override {
    CopySamplePictures(Folder.Path(), {"dawn_mountains.jpg", "quilt.bmp"});
    Host.Folder.PictureFolder = Folder.Slash();
    Controller.ShowTitleScreen(true);  // start-up's first scan
    RunFolderScan();
    ASSERT_EQ(Host.Folder.PictureCount, 2);
  }

  const Surface& Main() const { return Host.Images.MainImage; }
  // The buffer holds two 400 × 400 pictures one after the other: half 0 is the board in play and
  // half 1, starting at pixel 160,000, the solved arrangement that the hint shows. The offset is
  // fixed, so this works only for an image of 400 × 400 pixels, which is device scale 1.
  bool MainEqualsBufferHalf(int32_t half) const {
    const auto& buffer = Host.Images.BufferImage.Pixels;
    return std::equal(Main().Pixels.begin(), Main().Pixels.end(), buffer.begin() + half * 400 * 400);
  }
  bool MainEqualsComplete() const { return Main() == Host.Images.CompleteImage; }

  // Not to be confused with Host.Folder, whose PictureFolder points at this directory.
  TempFolder Folder;
};

}  // namespace

TEST_F(RealGame, StageGameFromTitleToNameEntry) {
  Draws.Seed(41);
  // Two prepared boards cover stages 1 and 2. Stage 3 has to draw its own scramble, which the
  // fixed seed makes repeatable.
  Host.NextBoards = {Near3, Near3};
  Controller.StartStageMode();
  FinishSetUp();
  EXPECT_TRUE(MainEqualsBufferHalf(0));
  EXPECT_FALSE(MainEqualsComplete());
  RunCountdown();
  Ticks(12);

  // The hint shows the solved arrangement and puts the board back.
  Controller.ToggleHint();
  EXPECT_TRUE(MainEqualsBufferHalf(1));
  Controller.ToggleHint();
  EXPECT_TRUE(MainEqualsBufferHalf(0));

  std::vector<std::string> scores;  // after each reveal step
  const Surface before = Main();
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  // The slide and the reveal both run on queued animation ticks. The failure check ends the loop
  // if a frame fails fatally while a tick is still queued.
  while (Host.Queued.AnimationTick && !HasFatalFailure()) {
    const int32_t drawn = Host.RevealStepsDrawn;
    NextFrame();
    // Slide frames leave the reveal count unchanged, so they add no entry and scores[i] belongs to
    // reveal step i + 1.
    if (Host.RevealStepsDrawn != drawn) scores.push_back(Text(ControlId::ScoreValue));
  }
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  EXPECT_EQ(Host.RevealStepsDrawn, 500);
  EXPECT_NE(Main(), before);
  EXPECT_TRUE(MainEqualsComplete());
  ASSERT_EQ(scores.size(), 500u);
  // The score counts up with the reveal: 1788 / 500 is 3 in integer division after the first step,
  // and the last step shows the full amount.
  EXPECT_EQ(scores[0], FormatScore(1788 / 500));
  EXPECT_EQ(scores[499], "1,788");
  // The stage allows 1,800 ticks and 12 were used, which leaves 1,788 points.
  EXPECT_EQ(Game.TotalScore, 1788);
  EXPECT_TRUE(Shown(ControlId::NextButton));

  // Stage 2 takes the second picture.
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_TRUE(MainEqualsBufferHalf(0));
  RunCountdown();
  Press(2, 2);
  EXPECT_TRUE(MainEqualsComplete());
  EXPECT_EQ(Game.TotalScore, 1788 + 1650);

  // Stage 3 is a real 4 × 4 scramble that the clock wins.
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_EQ(Game.Puzzle.GridSize, 4);
  EXPECT_FALSE(Game.Puzzle.IsSolved());
  RunCountdown();
  Ticks(1500);
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::GameOver);
  EXPECT_TRUE(Shown(ControlId::NameEntry));
  // No name has been confirmed yet, so the field shows its placeholder. Confirming a name makes it
  // the default for later entries.
  EXPECT_EQ(Text(ControlId::NameEdit), "(none)");
  EXPECT_FALSE(Shown(ControlId::QuitButton));

  Ui.SetText(ControlId::NameEdit, "Aki");
  Controller.ConfirmName();
  // 1,788 + 1,650 = 3,438. A stage game's result is expected at index 5, a time shock game's at
  // index 0.
  EXPECT_EQ(Host.Ranks.RankScores[5], 3438);
  EXPECT_EQ(Host.Ranks.RankNames[5], "Aki");
  EXPECT_EQ(Host.Ranks.DefaultRankName, "Aki");
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_EQ(Game.State, GameState::GameOver);
  Controller.QuitButtonToTitle();
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
  EXPECT_TRUE(Ui.State(ControlId::StageModeButton).Enabled);
}

TEST_F(RealGame, TimeShockGameShowsEachPictureAtOnceAndRanksTheStageReached) {
  Draws.Seed(20261215);
  Host.Ranks.DefaultRankName = "Aki";
  Controller.StartTimeShockMode();
  FinishSetUp();
  for (int32_t stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE(stage);
    RunCountdown();
    const int32_t framesBefore = Host.SlideFramesDrawn;
    SolveShortScramble(stage);
    // The scramble for stage n takes n slides, and a slide in this mode is a single frame.
    EXPECT_EQ(Host.SlideFramesDrawn - framesBefore, stage);
    EXPECT_EQ(Game.State, GameState::BetweenStages);
    EXPECT_TRUE(MainEqualsComplete());
    // The complete picture arrives in one copy, without reveal steps, and the next one-second tick
    // starts the following stage without a button press.
    EXPECT_EQ(Host.RevealStepsDrawn, 0);
    EXPECT_EQ(Ui.TimerInterval, 1000);
    Tick();
    FinishSetUp();
    EXPECT_EQ(Game.StageNumber, stage + 1);
    EXPECT_TRUE(MainEqualsBufferHalf(0));
  }
  RunCountdown();
  Ticks(50);
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_TRUE(Shown(ControlId::NameEntry));
  EXPECT_EQ(Text(ControlId::NameEdit), "Aki");
  Controller.ConfirmName();
  // The result is the stage reached, not points: two stages were solved and the clock ran out in
  // the third.
  EXPECT_EQ(Host.Ranks.RankScores[0], 3);
  EXPECT_EQ(Host.Ranks.RankNames[0], "Aki");

  // The menu leaves; the next game with the same tables qualifies only above place 5.
  Controller.AbandonGameToTitle();
  EXPECT_FALSE(Shown(ControlId::NameEntry));
}

TEST_F(RealGame, ANewGameDuringTheRevealKeepsItsFreshBoardOnScreen) {
  Host.NextBoards = {Near3, Near3};
  Controller.StartStageMode();
  FinishSetUp();
  RunCountdown();
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  while (Host.RevealStepsDrawn < 50 && !HasFatalFailure()) NextFrame();
  Controller.AbandonGameToTitle();
  Controller.StartStageMode();
  // Runs whatever animation is still queued, so a leftover reveal step would show up in the count
  // and on the new board.
  FinishAnimation();
  FinishSetUp();
  EXPECT_EQ(Host.RevealStepsDrawn, 50);  // the old reveal drew nothing more
  EXPECT_TRUE(MainEqualsBufferHalf(0));  // the new board, as composed
  EXPECT_FALSE(MainEqualsComplete());
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Game.TotalScore, 0);
  EXPECT_FALSE(Shown(ControlId::NextButton));
}

TEST_F(RealGame, ANewGameDuringASlideKeepsItsFreshBoardOnScreen) {
  Host.NextBoards = {Near3, Near3};
  Controller.StartStageMode();
  FinishSetUp();
  RunCountdown();
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  NextFrames(2);
  Controller.AbandonGameToTitle();
  Controller.StartStageMode();
  // Taken before the remaining frames run, since a leftover slide could still move tiles on the
  // new board.
  const std::string freshBoard = BoardText(Game.Puzzle);
  FinishAnimation();
  FinishSetUp();
  // The press draws the first frame itself and NextFrames(2) adds two, so the slide was stopped
  // halfway through its six.
  EXPECT_EQ(Host.SlideFramesDrawn, 3);   // none after the new game began
  EXPECT_TRUE(MainEqualsBufferHalf(0));  // the new board, as composed
  EXPECT_EQ(BoardText(Game.Puzzle), freshBoard);
  EXPECT_EQ(Game.State, GameState::Countdown);
}

TEST_F(RealGame, GameOverDuringASlideFinishesTheFramesAndTheBoardMatchesThePicture) {
  Host.NextBoards = {Near3};
  Controller.StartStageMode();
  FinishSetUp();
  RunCountdown();
  // Leaves one tick of the 1,800, so the clock runs out while the slide is still moving.
  Ticks(1799);
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  Tick();
  FinishAnimation();
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Host.SlideFramesDrawn, 6);
  // The slide still completes and solves the board, but the game stays lost and no reveal follows,
  // so the screen keeps the board with its gap.
  EXPECT_TRUE(Game.Puzzle.IsSolved());
  EXPECT_TRUE(MainEqualsBufferHalf(0));
  // A fresh board of the same solved arrangement draws exactly what the slide left on screen.
  const Surface afterSlide = Main();
  Host.Images.ComposeBoard(Game.Puzzle);
  EXPECT_EQ(Main(), afterSlide);
  EXPECT_FALSE(MainEqualsComplete());
}
