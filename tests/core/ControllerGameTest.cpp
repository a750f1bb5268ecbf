// Whole games through the controls: countdown, clock, completion, game over, and the three modes' flows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameTable.h"
#include "Rules.h"
#include "StageTable.h"

using namespace kobaltix;
using namespace kobaltix::test;

namespace {

using Countdown = GameTable;
using StageGame = GameTable;
using TimeShockGame = GameTable;
using FreeGame = GameTable;
using GameFlow = GameTable;

// Cells of the gap, for telling how many line slides a Time Shock scramble made from the solved 4 × 4 board:
// the slides alternate between row and column, so one slide leaves the gap in row 3 or column 3, two
// slides in neither.
int32_t GapEdgesOnHome(const PuzzleBoard& b) { return (b.BlankX == 3) + (b.BlankY == 3); }

}  // namespace

// The countdown takes four ticks after set-up. Three of them replace the "Ready" caption with 3, 2
// and 1, and the fourth shows the board and starts play. The same timer serves both phases, so
// that fourth tick must also change its interval from 750 to 100.
TEST_F(Countdown, ReadyThenThreeCountsAt750ThenPlayAndTheClockAt100) {
  Controller.StartStageMode();
  FinishSetUp();
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Black);
  EXPECT_TRUE(Shown(ControlId::Message));
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 750);

  // The order of the captions matters, because each pass of the loop makes one tick and then reads
  // the message. The press before each tick would show up in the "AnimateSlide" count checked
  // after the loop.
  for (const char* text : {"【 【 3 】 】", "【 2 】", "1"}) {
    Controller.MainImageMouseDown(MouseButton::Left, 200, 200);  // the hidden board takes no presses
    Tick();
    EXPECT_EQ(Game.State, GameState::Countdown);
    EXPECT_EQ(Text(ControlId::Message), text);
    EXPECT_EQ(Ui.TimerInterval, 750);
  }
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 0);

  Tick();
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Ui.TimerInterval, 100);
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_TRUE(Shown(ControlId::MainImage));
  EXPECT_TRUE(Shown(ControlId::HintButton));
  EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
  EXPECT_EQ(Text(ControlId::ClockValue), "3:00");  // the fourth countdown tick is no clock tick

  // This is the first tick at the play interval, so it takes one tenth off the 1800 of stage 1.
  // The remaining 1799 tenths are 2 minutes 59.9 seconds, split over the two clock labels.
  Tick();
  EXPECT_EQ(Text(ControlId::ClockValue), "2:59");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".9");
}

TEST_F(Countdown, MenuDuringCountdownStopsItAndNoPuzzleBecomesPlayable) {
  Controller.StartStageMode();
  FinishSetUp();
  // Two ticks stop halfway through the countdown, with "2" showing and two more ticks to go before
  // the board would appear.
  Ticks(2);
  Controller.AbandonGameToTitle();
  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
  EXPECT_FALSE(Ui.State(ControlId::ReturnToTitleItem).Enabled);
  Controller.MainImageMouseDown(MouseButton::Left, 200, 200);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::Idle);
  // Counts cannot be negative, so a sum of 0 proves that neither the press nor the hint click
  // reached the host.
  EXPECT_EQ(Host.CountCalls("AnimateSlide") + Host.CountCalls("ShowSolvedView"), 0);
}

// Plays stage 1 without a press until its 1800 tenths are gone, checking the ticks on both sides
// of the two limits: 51 to 50 tenths for the red colour, and 1 to 0 for the end of the game.
TEST_F(StageGame, ClockTurnsRedAt50AndRunsOutIntoGameOver) {
  Controller.StartStageMode();
  FinishSetUp();
  EXPECT_EQ(Text(ControlId::StageValue), "1");
  EXPECT_EQ(Text(ControlId::ClockValue), "3:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
  EXPECT_EQ(Text(ControlId::ScoreValue), "0");
  EXPECT_TRUE(Shown(ControlId::ScoreCaption));
  RunCountdown();

  // 1749 ticks leave 51 tenths, the last value still shown in the normal colour. The next tick
  // reaches 50, which already counts as red, so the limit itself is included.
  Ticks(1800 - 51);
  EXPECT_EQ(Text(ControlId::ClockValue), "0:05");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".1");
  EXPECT_EQ(Color(ControlId::ClockValue), TextColor::WindowText);
  Tick();
  EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
  EXPECT_EQ(Color(ControlId::ClockValue), TextColor::Red);
  EXPECT_EQ(Color(ControlId::ClockTenths), TextColor::Red);

  // From 50 tenths, 49 ticks leave 1. Play goes on at "0:00" as long as a tenth is left, so the
  // end depends on the tenths and not on the minutes and seconds label.
  Ticks(49);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_EQ(Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".1");
  EXPECT_FALSE(Shown(ControlId::Message));
  Tick();
  EXPECT_EQ(Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::GameOver);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Red);
  EXPECT_TRUE(Shown(ControlId::Message));
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_EQ(Host.CountCalls("ResultQualifies"), 1);
  // A score of 0 does not beat fresh tables: "Quit" rather than the name entry.
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NameEntry));

  // A stray tick after the end changes nothing.
  Controller.TimerTick();
  EXPECT_EQ(Game.TimeTenths, 0);
  EXPECT_EQ(Game.State, GameState::GameOver);

  Controller.QuitButtonToTitle();
  // "Quit" changes the screen but keeps the state, unlike AbandonGameToTitle, which sets Idle.
  // Starting a game must therefore work from GameOver as well.
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_TRUE(Shown(ControlId::StageModeButton));
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_FALSE(Shown(ControlId::QuitButton));

  // A new game starts exactly as from the idle title screen.
  Controller.StartStageMode();
  FinishSetUp();
  EXPECT_EQ(Game.State, GameState::Countdown);
  EXPECT_EQ(Game.StageNumber, 1);
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  // The lost game left the message and the clock red, so these two colours show that a new start
  // resets them itself.
  EXPECT_EQ(Color(ControlId::Message), TextColor::Black);
  EXPECT_EQ(Color(ControlId::ClockValue), TextColor::WindowText);
  EXPECT_EQ(Ui.TimerInterval, 750);
  RunCountdown();
}

// The expected label at step i is i * timeLeft / 500 + total in whole numbers. With 1799 tenths
// left, step 1 shows 3 and step 500 shows 1799. Dividing first would give 3 a step and end at
// 1500, short of the score that is added.
TEST_F(StageGame, ScoreCountsUpDuringTheRevealProductFirst) {
  struct Stage {
    int32_t ticks;     // clock ticks before the solving press
    int32_t timeLeft;  // tenths left when the last piece slid home
  };
  // Ticks and time left add up to each stage's limit: 1 + 1799 = 1800, 10 + 1640 = 1650 and 0 +
  // 1500 = 1500. The last row solves the puzzle before any clock tick.
  const Stage stages[] = {{1, 1799}, {10, 1640}, {0, 1500}};
  int32_t total = 0;
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.timeLeft);
    // The board is queued before the start because starting a puzzle sets up its model at once.
    // StageNumber still holds the previous stage here, hence the + 1. Before the first game it is
    // 0, which also selects StartStageMode below.
    Host.NextBoards.push_back(OneMoveFromSolved(StageGridSize(Game.StageNumber + 1)));
    if (Game.StageNumber == 0) {
      Controller.StartStageMode();
      FinishSetUp();
    } else {
      Controller.NextPuzzle();
      FinishSetUp();
      EXPECT_FALSE(Shown(ControlId::NextButton));
    }
    EXPECT_EQ(Text(ControlId::ScoreValue), FormatScore(total));
    RunCountdown();
    Ticks(stage.ticks);

    const int32_t n = Game.Puzzle.GridSize;
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(n - 1), CellCentre(n - 1));
    std::vector<std::string> shown;  // the score after each reveal step
    // The queue first holds the slide's frames, which draw no reveal step and so add nothing to
    // the list. A fatal assertion inside a helper returns from that helper alone, so
    // HasFatalFailure is needed to end the loop.
    while (Host.Queued.AnimationTick && !HasFatalFailure()) {
      const int32_t drawn = Host.RevealStepsDrawn;
      NextFrame();
      if (Host.RevealStepsDrawn != drawn) shown.push_back(Text(ControlId::ScoreValue));
    }

    // A fatal check, because the loop below indexes the list up to 499.
    ASSERT_EQ(shown.size(), 500u);
    for (int32_t i = 1; i <= 500; ++i) {
      ASSERT_EQ(shown[i - 1], FormatScore(i * stage.timeLeft / 500 + total)) << "step " << i;
    }
    // Carried into the next pass, where the label must start from this sum and the reveal must
    // count on from it.
    total += stage.timeLeft;
    EXPECT_EQ(Game.TotalScore, total);
    EXPECT_EQ(Text(ControlId::ScoreValue), FormatScore(total));
    EXPECT_EQ(Game.State, GameState::Cleared);
    EXPECT_FALSE(Ui.TimerEnabled);
    EXPECT_FALSE(Shown(ControlId::HintButton));
    EXPECT_TRUE(Shown(ControlId::MainImage));
    EXPECT_TRUE(Shown(ControlId::NextButton));
    EXPECT_EQ(Caption(ControlId::NextButton), GameCaption::Next);
    EXPECT_FALSE(Shown(ControlId::QuitButton));
    // The clock stood still from the solving press on.
    EXPECT_EQ(Game.TimeTenths, stage.timeLeft);
  }
}

// Solves each stage without a single clock tick, so the whole limit of every row goes into the
// score. A wrong limit would therefore show in TimeTenths and again in the running total.
TEST_F(StageGame, LimitsGridsAndColoursOverFourteenStages) {
  int32_t total = 0;
  for (const StageRow& e : StageTable) {
    const int32_t stage = e.Stage;
    SCOPED_TRACE(stage);
    Host.NextBoards.push_back(OneMoveFromSolved(e.Grid));
    if (stage == 1) {
      Controller.StartStageMode();
      FinishSetUp();
    } else {
      Controller.NextPuzzle();
      FinishSetUp();
    }
    ASSERT_EQ(Game.State, GameState::Countdown);
    EXPECT_EQ(Text(ControlId::StageValue), std::to_string(stage));
    EXPECT_EQ(Text(ControlId::ClockValue), e.Clock);
    EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
    EXPECT_EQ(Color(ControlId::ClockValue), e.Color);
    EXPECT_EQ(Color(ControlId::ClockTenths), e.Color);
    EXPECT_EQ(Game.Puzzle.GridSize, e.Grid);
    RunCountdown();
    EXPECT_EQ(Game.TimeTenths, e.LimitTenths);
    total += Game.TimeTenths;
    Press(e.Grid - 1, e.Grid - 1);
    ASSERT_EQ(Game.State, GameState::Cleared);
    EXPECT_EQ(Game.TotalScore, total);
  }
  EXPECT_EQ(Text(ControlId::ScoreValue), FormatScore(total));
}

TEST_F(StageGame, StageTwelveTurnsRedOnTheTickThatReachesFiveSeconds) {
  for (int32_t stage = 1; stage <= 12; ++stage) {
    const int32_t grid = StageGridSize(stage);
    Host.NextBoards.push_back(OneMoveFromSolved(grid));
    stage == 1 ? Controller.StartStageMode() : Controller.NextPuzzle();
    FinishSetUp();
    RunCountdown();
    // Leaves stage 12 unsolved with its full clock, while the eleven stages before it are solved
    // by the press below.
    if (stage == 12) break;
    Press(grid - 1, grid - 1);
  }
  EXPECT_EQ(Game.TimeTenths, 150);
  // Stage 12 has 150 tenths, so 99 ticks leave 51 and the next one reaches the red limit of 50.
  Ticks(99);
  EXPECT_EQ(Color(ControlId::ClockValue), TextColor::WindowText);
  Tick();
  EXPECT_EQ(Color(ControlId::ClockValue), TextColor::Red);
  Press(3, 3);
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_EQ(Text(ControlId::StageValue), "13");
  // Stage 13 begins with exactly 50 tenths, so its clock is red from set-up on, before any tick.
  EXPECT_EQ(Text(ControlId::ClockValue), "0:05");
  EXPECT_EQ(Color(ControlId::ClockTenths), TextColor::Red);
}

TEST_F(TimeShockGame, EachStageSolvedStartsTheNextAfterAPauseWithOneMoreSlide) {
  // A fixed seed keeps the scrambles the same on every run. The check further down that no shorter
  // solution exists holds for these draws, and another seed could produce slides that partly undo
  // each other.
  Draws.Seed(20261215);
  Controller.StartTimeShockMode();
  FinishSetUp();
  EXPECT_TRUE(Shown(ControlId::StageCaption));
  EXPECT_TRUE(Shown(ControlId::ClockCaption));
  EXPECT_FALSE(Shown(ControlId::ScoreCaption));
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));

  for (int32_t stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(Game.State, GameState::Countdown);
    EXPECT_EQ(Game.StageNumber, stage);
    EXPECT_EQ(Text(ControlId::StageValue), std::to_string(stage));
    EXPECT_EQ(Text(ControlId::ClockValue), "0:05");
    EXPECT_EQ(Color(ControlId::ClockValue), TextColor::Red);
    EXPECT_EQ(Color(ControlId::ClockTenths), TextColor::Red);
    EXPECT_EQ(Game.Puzzle.GridSize, 4);
    EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
    EXPECT_EQ(Ui.TimerInterval, 750);
    // One slide leaves one coordinate of the gap at 3 and two slides leave none, so the expected
    // value is 2 - 1 = 1 and then 2 - 2 = 0. After a third slide the gap may be back on an edge,
    // so stage 3 is left out.
    if (stage <= 2) {
      EXPECT_EQ(GapEdgesOnHome(Game.Puzzle), 2 - stage);
    }
    // With this seed no shorter way back exists, so the scramble made `stage` slides.
    EXPECT_FALSE(SolvingPresses(Game.Puzzle, {.MaxPresses = stage - 1}).has_value());
    RunCountdown();
    EXPECT_FALSE(Shown(ControlId::HintButton));

    // The host's counters run on through all three stages, so the values before solving are kept
    // and the differences compared.
    const int32_t framesBefore = Host.SlideFramesDrawn;
    const int32_t revealsBefore = Host.CountCalls("ShowCompletePicture");
    SolveShortScramble(stage);
    EXPECT_EQ(Host.SlideFramesDrawn - framesBefore, stage);  // one frame per slide
    EXPECT_EQ(Host.CountCalls("ShowCompletePicture") - revealsBefore, 1);
    EXPECT_EQ(Host.RevealStepsDrawn, 0);  // the picture is shown at once
    EXPECT_EQ(Game.State, GameState::BetweenStages);
    EXPECT_TRUE(Shown(ControlId::MainImage));
    EXPECT_FALSE(Shown(ControlId::NextButton));
    EXPECT_TRUE(Ui.TimerEnabled);
    // The pause uses the same timer as the countdown and the clock. The state BetweenStages is
    // what makes its single tick start the next stage instead of taking off a tenth.
    EXPECT_EQ(Ui.TimerInterval, 1000);
    Controller.ToggleHint();  // not offered in this mode, and ignored while cleared anyway
    EXPECT_EQ(Host.CountCalls("ShowSolvedView"), 0);
    Tick();  // the pause ends: next stage
    FinishSetUp();
  }
}

TEST_F(TimeShockGame, LostOnStageOneOffersOneAndOpensTheNameEntryOnFreshTables) {
  Draws.Seed(7);
  Host.Ranks.DefaultRankName = "Mika";
  Controller.StartTimeShockMode();
  FinishSetUp();
  RunCountdown();
  // The limit is 50 tenths, so 49 ticks leave one and the next tick ends the game.
  Ticks(49);
  EXPECT_EQ(Game.State, GameState::Playing);
  Tick();
  EXPECT_EQ(Game.State, GameState::GameOver);
  // The result in this mode is the number of the stage reached, not of stages solved. Losing on
  // the first stage still gives 1, which is enough for fresh tables, while a Stage Mode result of
  // 0 is not.
  EXPECT_EQ(HighScoreResult(Game), 1);
  EXPECT_TRUE(Shown(ControlId::NameEntry));
  EXPECT_EQ(Text(ControlId::NameEdit), "Mika");
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::GameOver);

  // The menu is the way out; it records the result under the name as it stands, then leaves.
  Ui.SetText(ControlId::NameEdit, "Mika K");
  Controller.AbandonGameToTitle();
  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Shown(ControlId::NameEntry));
  EXPECT_EQ(Host.CountCalls("RecordResult"), 1);
  EXPECT_EQ(Host.Ranks.RankNames[0], "Mika K");
  EXPECT_EQ(Host.Ranks.RankScores[0], 1);
  // The recorded name also becomes the one offered at the next name entry.
  EXPECT_EQ(Host.Ranks.DefaultRankName, "Mika K");
  // Nothing is left to record: leaving again, or a game without a qualifying result, records nothing.
  Controller.RecordOpenNameEntry();
  EXPECT_EQ(Host.CountCalls("RecordResult"), 1);
}

TEST_F(TimeShockGame, ConfirmedNameIsRecordedShowsQuitAndIsOfferedNextTime) {
  // Shared by both losses. The assertions return from the lambda alone, so a failure here is
  // reported but does not end the test.
  auto loseStageOne = [this] {
    Controller.StartTimeShockMode();
    FinishSetUp();
    RunCountdown();
    Ticks(50);
    ASSERT_EQ(Game.State, GameState::GameOver);
    ASSERT_TRUE(Shown(ControlId::NameEntry));
  };
  loseStageOne();
  EXPECT_EQ(Text(ControlId::NameEdit), "(none)");
  Ui.SetText(ControlId::NameEdit, "");  // the player clears the box: an empty name is a name
  Controller.ConfirmName();
  EXPECT_FALSE(Shown(ControlId::NameEntry));
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_EQ(Host.Ranks.RankScores[0], 1);
  EXPECT_EQ(Host.Ranks.RankNames[0], "");

  Controller.QuitButtonToTitle();
  EXPECT_TRUE(Shown(ControlId::TimeShockModeButton));
  EXPECT_EQ(Game.State, GameState::GameOver);  // "Quit" leaves the state as it was
  loseStageOne();
  // The box holds the empty name confirmed before and not "(none)", so an empty default is kept
  // apart from having no name yet.
  EXPECT_EQ(Text(ControlId::NameEdit), "");
  // The second entry is open but not confirmed, so the count stays at the one result recorded by
  // ConfirmName.
  EXPECT_EQ(Host.CountCalls("RecordResult"), 1);
}

TEST_F(FreeGame, SettingsAndButtonsAroundPuzzlesAndTheClockStopsAtSixtyMinutes) {
  Controller.StartFreeMode();
  EXPECT_EQ(Game.State, GameState::FreeModeReady);
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_EQ(Host.CountCalls("StartComposingPuzzle"), 0);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_EQ(Caption(ControlId::StageValue), GameCaption::FreeMode);
  EXPECT_EQ(Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_TRUE(Shown(ControlId::NextButton));
  EXPECT_EQ(Caption(ControlId::NextButton), GameCaption::Start);
  const ControlId settings[] = {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button,
                                ControlId::Grid5Button};
  for (ControlId id : settings) EXPECT_TRUE(Ui.State(id).Enabled);

  // Nothing runs before "Start".
  Controller.MainImageMouseDown(MouseButton::Left, 200, 200);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::FreeModeReady);

  // The grid and tone are read from the controls when "Start" is pressed, so the choice has to be
  // made before NextPuzzle.
  Ui.SetChecked(ControlId::Grid5Button, true);
  Host.NextBoards.push_back(OneMoveFromSolved(5));
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_EQ(Game.Puzzle.GridSize, 5);
  // Tile sizes come from a board 360 wide: 360 / 5 = 72 here and 360 / 3 = 120 for the later
  // puzzle.
  EXPECT_EQ(TileSize(Game.Puzzle.GridSize), 72);
  EXPECT_TRUE(Host.ComposedInSepia);
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  for (ControlId id : settings) EXPECT_FALSE(Ui.State(id).Enabled);
  RunCountdown();
  EXPECT_TRUE(Shown(ControlId::HintButton));
  for (ControlId id : settings) EXPECT_FALSE(Ui.State(id).Enabled);

  Tick();
  EXPECT_EQ(Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".1");
  // One tick has already been counted, so 35999 more reach 36000 tenths, which is 60 × 60 × 10.
  // The extra ten must leave the clock there, and unlike the other modes play goes on.
  Ticks(35999 + 10);
  EXPECT_EQ(Game.TimeTenths, 36000);
  EXPECT_EQ(Text(ControlId::ClockValue), "60:00");
  EXPECT_EQ(Text(ControlId::ClockTenths), ".0");
  EXPECT_EQ(Game.State, GameState::Playing);

  EXPECT_FALSE(Shown(ControlId::ScoreCaption));  // no best yet on 5 × 5
  Press(4, 4);
  EXPECT_EQ(Host.RevealStepsDrawn, 500);
  // The time held at sixty minutes is the grid's first best.
  EXPECT_TRUE(Shown(ControlId::ScoreCaption));
  EXPECT_EQ(Text(ControlId::ScoreValue), "60:00.0");
  EXPECT_EQ(Game.State, GameState::Cleared);
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_TRUE(Shown(ControlId::NextButton));
  EXPECT_EQ(Caption(ControlId::NextButton), GameCaption::Start);
  for (ControlId id : settings) EXPECT_TRUE(Ui.State(id).Enabled);

  // The next puzzle takes the grid and tone chosen now, and its clock starts from zero again.
  Ui.SetChecked(ControlId::Grid3Button, true);
  Ui.SetChecked(ControlId::SepiaCheck, false);
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_EQ(TileSize(Game.Puzzle.GridSize), 120);
  EXPECT_FALSE(Host.ComposedInSepia);
  EXPECT_EQ(Text(ControlId::ClockValue), "0:00");
  RunCountdown();

  // "Quit" is offered only between puzzles; the menu works any time.
  Controller.AbandonGameToTitle();
  EXPECT_EQ(Game.State, GameState::Idle);
  EXPECT_FALSE(Shown(ControlId::FreeSettings));
}

TEST_F(FreeGame, QuitBeforeTheFirstPuzzleReturnsToTheTitle) {
  Controller.StartFreeMode();
  Controller.QuitButtonToTitle();
  // As after a game over, "Quit" keeps the state, so FreeModeReady can stand while the title
  // screen is showing.
  EXPECT_EQ(Game.State, GameState::FreeModeReady);
  EXPECT_TRUE(Shown(ControlId::FreeModeButton));
  EXPECT_FALSE(Shown(ControlId::QuitButton));
  EXPECT_FALSE(Shown(ControlId::NextButton));
  EXPECT_FALSE(Ui.TimerEnabled);
}

TEST_F(GameFlow, HintTogglesWhileTheClockRunsAndGameOverLeavesTheSolvedPicture) {
  Draws.Seed(11);
  Controller.StartStageMode();
  FinishSetUp();
  RunCountdown();
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::Hint);
  EXPECT_TRUE(Ui.State(ControlId::HintButton).Down);
  EXPECT_EQ(Host.Calls.back(), "ShowSolvedView");
  Tick();
  EXPECT_EQ(Text(ControlId::ClockTenths), ".9");
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(0), CellCentre(2));
  EXPECT_EQ(Host.CountCalls("AnimateSlide"), 0);
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
  EXPECT_EQ(Host.Calls.back(), "ShowBoardView");

  Controller.ToggleHint();
  // One tick passed during the first hint, so 1799 more bring the clock to 0. The hint is still on
  // at that moment, which tests the end of the game from the Hint state.
  Ticks(1799);
  EXPECT_EQ(Game.State, GameState::GameOver);
  EXPECT_FALSE(Shown(ControlId::HintButton));
  EXPECT_TRUE(Ui.State(ControlId::HintButton).Down);  // the look is left as it was
  // The one call comes from switching off the first hint. Game over must not add another.
  EXPECT_EQ(Host.CountCalls("ShowBoardView"), 1);     // the solved picture stays on the board image
  Controller.ToggleHint();
  EXPECT_EQ(Game.State, GameState::GameOver);

  // The next game's play releases the button.
  Controller.QuitButtonToTitle();
  Controller.StartStageMode();
  FinishSetUp();
  RunCountdown();
  EXPECT_FALSE(Ui.State(ControlId::HintButton).Down);
}

// After the error box a bad picture ends the run as a game over would, with the result it has at that moment,
// but without "Game Over"; Free Mode offers its choices again.
TEST_F(GameFlow, APictureThatCannotBeLoadedEndsTheRunAfterItsErrorBox) {
  struct Case {
    const char* Name;
    // A pointer to the start method lets one loop run both modes. It is also compared below to
    // choose the grid size and the place in the rank table.
    void (GameController::*Start)();
    int32_t StagesCleared;  // before the picture that fails
    bool Qualifies;         // on fresh tables
    int32_t Result;
  };
  const Case cases[] = {
      {"Stage Mode, first stage", &GameController::StartStageMode, 0, false, 0},
      {"Stage Mode, second stage", &GameController::StartStageMode, 1, true, 1800},
      {"Time Shock Mode, first stage", &GameController::StartTimeShockMode, 0, true, 1},
      {"Time Shock Mode, third stage, started by the pause's tick", &GameController::StartTimeShockMode, 2, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share one fixture. Without fresh tables an earlier result could change who
    // qualifies, and an error left from the case before would already stop the first stage.
    Host.Ranks = FreshRankTables();
    Host.ComposeError.reset();
    Draws.Seed(3);
    // Runs once more than StagesCleared: the earlier passes solve their stage and the last one
    // meets the error. With 2 cleared, passes 0 and 1 are played and pass 2 fails, so the result
    // is stage 3.
    for (int32_t stage = 0; stage <= c.StagesCleared; ++stage) {
      if (stage == c.StagesCleared) Host.ComposeError = "Cannot load the picture x.jpg: broken";
      if (stage == 0) {
        Host.NextBoards.push_back(OneMoveFromSolved(c.Start == &GameController::StartStageMode ? 3 : 4));
        (Controller.*c.Start)();
      } else if (Game.Mode == GameMode::Stage) {
        Controller.NextPuzzle();
      } else {
        Tick();  // the pause between two Time Shock stages
      }
      ASSERT_EQ(Game.State, GameState::SettingUp);
      // Cleared after the start, so on the failing pass the list begins with what the end of
      // set-up does. The checks of entries 0 to 2 after the loop depend on this.
      Host.Calls.clear();
      FinishSetUp();
      if (stage < c.StagesCleared) {
        RunCountdown();
        // The number of slides to undo is the stage number in Time Shock Mode. Stage Mode gets
        // here just for its first stage, whose queued board also needs one.
        SolveShortScramble(stage + 1);
        ASSERT_EQ(Game.State, Game.Mode == GameMode::TimeShock ? GameState::BetweenStages : GameState::Cleared);
      }
    }
    // The box first, with the board still hidden; then the end.
    ASSERT_GE(Host.Calls.size(), 3u);
    EXPECT_EQ(Host.Calls[0], "FinishComposingPuzzle");
    EXPECT_EQ(Host.Calls[1], "ShowErrorBox Cannot load the picture x.jpg: broken");
    EXPECT_EQ(Host.Calls[2], "ResultQualifies");
    EXPECT_EQ(Game.State, GameState::GameOver);
    EXPECT_EQ(HighScoreResult(Game), c.Result);
    EXPECT_FALSE(Shown(ControlId::Message));  // no "Game Over"
    EXPECT_FALSE(Shown(ControlId::MainImage));
    EXPECT_FALSE(Shown(ControlId::HintButton));
    EXPECT_FALSE(Ui.TimerEnabled);
    // The two controls exclude each other: a qualifying result opens the name entry and holds
    // "Quit" back until the name is confirmed.
    EXPECT_EQ(Shown(ControlId::NameEntry), c.Qualifies);
    EXPECT_EQ(Shown(ControlId::QuitButton), !c.Qualifies);
    if (c.Qualifies) {
      Controller.ConfirmName();
      // Both modes keep their results in one array, with Time Shock's best at index 0 and Stage
      // Mode's best at index 5.
      EXPECT_EQ(Host.Ranks.RankScores[c.Start == &GameController::StartStageMode ? 5 : 0], c.Result);
      EXPECT_TRUE(Shown(ControlId::QuitButton));
    }
    Controller.QuitButtonToTitle();
    EXPECT_TRUE(Shown(ControlId::StageModeButton));
  }
}

TEST_F(GameFlow, APictureThatCannotBeLoadedInFreeModeOffersQuitAndStartAgain) {
  Controller.StartFreeMode();
  Host.ComposeError = "Cannot load the picture x.jpg: broken";
  Controller.NextPuzzle();
  FinishSetUp();
  EXPECT_EQ(Host.CountCalls("ShowErrorBox"), 1);
  // Free Mode has no result to rank, so the failure leads back to the state before "Start" and not
  // to GameOver. The tables are not consulted, as the count of "ResultQualifies" confirms.
  EXPECT_EQ(Game.State, GameState::FreeModeReady);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_TRUE(Shown(ControlId::QuitButton));
  EXPECT_TRUE(Shown(ControlId::NextButton));
  EXPECT_EQ(Caption(ControlId::NextButton), GameCaption::Start);
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    EXPECT_TRUE(Ui.State(id).Enabled);
  }
  EXPECT_EQ(Host.CountCalls("ResultQualifies"), 0);

  // "Start" again, on a picture that loads.
  Host.ComposeError.reset();
  // Starting again straight from the restored state shows that the failed set-up left nothing
  // behind that blocks the next one.
  Controller.NextPuzzle();
  FinishSetUp();
  RunCountdown();
  EXPECT_TRUE(Shown(ControlId::MainImage));
}
