// Free Mode's best time per grid on the controller: what is recorded, when the Score group shows it, and
// "New Record".
#include <gtest/gtest.h>

#include "GameTable.h"

namespace kobaltix::test {
namespace {

class FreeModeBest : public GameTable {
 protected:
  // Plays one Free Mode puzzle on grid, a single slide from solved, taking tenths on the clock, to the end
  // of its reveal. Stops after the last tile landed when revealTo is false (the reveal still running).
  void SolveIn(int32_t grid, int32_t tenths, bool reveal = true) {
    const ControlId button = grid == 3   ? ControlId::Grid3Button
                             : grid == 4 ? ControlId::Grid4Button
                                         : ControlId::Grid5Button;
    Ui.SetChecked(button, true);
    Controller.FreeGridChosen();
    Host.NextBoards.push_back(OneMoveFromSolved(grid));
    Controller.NextPuzzle();
    FinishSetUp();
    RunCountdown();
    Ticks(tenths);
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(grid - 1), CellCentre(grid - 1));
    // The slide lands; the reveal begins.
    while (Game.State != GameState::Cleared && !HasFatalFailure()) NextFrame();
    if (reveal) FinishAnimation();
  }
  bool BestShown() const { return Shown(ControlId::ScoreCaption); }
};

TEST_F(FreeModeBest, FirstFasterSlowerAndEqualTimesPerGrid) {
  Controller.StartFreeMode();
  EXPECT_FALSE(BestShown());  // no grid has a best yet

  SolveIn(3, 834);
  EXPECT_EQ(BestOf(Host.FreeBests, 3), (kobaltix::FreeModeBest{834, CalendarDay{2027, 1, 2}}));
  EXPECT_TRUE(BestShown());
  EXPECT_EQ(Caption(ControlId::ScoreCaption), GameCaption::Best);
  EXPECT_EQ(Text(ControlId::ScoreValue), "1:23.4");
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::NewRecord);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Red);
  EXPECT_TRUE(Shown(ControlId::Message));

  // "Start" takes "New Record" away; the best stays through the countdown and play.
  Host.NextBoards.push_back(OneMoveFromSolved(3));
  Controller.NextPuzzle();
  EXPECT_FALSE(Shown(ControlId::Message));
  FinishSetUp();
  RunCountdown();
  EXPECT_TRUE(BestShown());
  EXPECT_EQ(Text(ControlId::ScoreValue), "1:23.4");
  Ticks(900);
  Press(2, 2);
  // Slower: kept, and no "New Record".
  EXPECT_EQ(BestOf(Host.FreeBests, 3).Tenths, 834);
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_EQ(Text(ControlId::ScoreValue), "1:23.4");

  SolveIn(3, 834);  // equal: not a new best
  EXPECT_FALSE(Shown(ControlId::Message));
  Host.Today = {2027, 5, 6};
  SolveIn(3, 833);
  EXPECT_EQ(BestOf(Host.FreeBests, 3), (kobaltix::FreeModeBest{833, CalendarDay{2027, 5, 6}}));
  EXPECT_EQ(Text(ControlId::ScoreValue), "1:23.3");
  EXPECT_TRUE(Shown(ControlId::Message));

  // The group follows the grid buttons: hidden for a grid without a best, back for one with it.
  Ui.SetChecked(ControlId::Grid5Button, true);
  Controller.FreeGridChosen();
  EXPECT_FALSE(BestShown());
  Ui.SetChecked(ControlId::Grid3Button, true);
  Controller.FreeGridChosen();
  EXPECT_TRUE(BestShown());
  EXPECT_EQ(Text(ControlId::ScoreValue), "1:23.3");
  // A solve at once counts as a tenth; each grid has its own best.
  SolveIn(4, 0);
  EXPECT_EQ(BestOf(Host.FreeBests, 4).Tenths, 1);
  EXPECT_EQ(Text(ControlId::ScoreValue), "0:00.1");
  EXPECT_EQ(BestOf(Host.FreeBests, 3).Tenths, 833);

  // "Quit" takes "New Record" away; the Free Mode screen shows the chosen grid's best again.
  Controller.QuitButtonToTitle();
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_FALSE(BestShown());
  Controller.StartFreeMode();
  EXPECT_TRUE(BestShown());
  EXPECT_EQ(Text(ControlId::ScoreValue), "0:00.1");
  EXPECT_FALSE(Shown(ControlId::Message));
}

TEST_F(FreeModeBest, ATimeIsRecordedWhenTheLastTileLandsEvenIfTheRunEndsDuringTheReveal) {
  Controller.StartFreeMode();
  SolveIn(5, 120, false);
  ASSERT_EQ(Controller.Animation().Running, BoardAnimation::Kind::Reveal);
  EXPECT_EQ(BestOf(Host.FreeBests, 5).Tenths, 120);
  Controller.AbandonGameToTitle();
  EXPECT_EQ(BestOf(Host.FreeBests, 5).Tenths, 120);
  EXPECT_FALSE(Shown(ControlId::Message));
}

TEST_F(FreeModeBest, StageAndTimeShockRecordNoBestAndKeepTheirScoreGroup) {
  Controller.StartFreeMode();
  SolveIn(4, 50);
  Controller.QuitButtonToTitle();
  PlayBoard(OneMoveFromSolved(3));  // Stage Mode
  EXPECT_EQ(Caption(ControlId::ScoreCaption), GameCaption::Score);
  EXPECT_EQ(Text(ControlId::ScoreValue), "0");
  Press(2, 2);
  EXPECT_EQ(Host.CountCalls("RecordFreeModeTime"), 1);
  EXPECT_FALSE(Shown(ControlId::Message));
}

}  // namespace
}  // namespace kobaltix::test
