// Mode rules: limits and grids per stage, mode entry captions, clock colours, clock ticks and the score.
#include <gtest/gtest.h>

#include <climits>

#include "RecordingControls.h"
#include "Rules.h"
#include "StageTable.h"

using namespace kobaltix;

// Calls the mode rules directly, without a controller, on a GameData and a RecordingControls, and
// checks the numbers in the one and the texts, colours and states in the other. A mode entry comes
// first and sets the mode, its captions and its counters; ApplyPuzzleRules then moves on a stage
// and sets time and grid, ApplyClockTick moves the clock by a tenth, and ApplyScoreRule adds the
// time left. Times are in tenths of a second, so 1800 is three minutes.
TEST(Rules, StageLimitsTextsColoursAndGrids) {
  GameData game;
  RecordingControls controls;
  EnterStageMode(game, controls);
  // Set after the mode entry, which zeroes the score; four digits make the thousands separator
  // show.
  game.TotalScore = 1234;
  // ApplyPuzzleRules takes the stage from the game and not from the row, so the table has to run
  // upward one stage at a time from the first.
  for (const test::StageRow& c : test::StageTable) {
    ApplyPuzzleRules(game, controls);
    EXPECT_EQ(game.StageNumber, c.Stage);
    EXPECT_EQ(game.TimeTenths, c.LimitTenths) << c.Stage;
    EXPECT_EQ(controls.Text(ControlId::StageValue), std::to_string(c.Stage));
    EXPECT_EQ(controls.Text(ControlId::ClockValue), c.Clock) << c.Stage;
    EXPECT_EQ(controls.Text(ControlId::ClockTenths), ".0");
    EXPECT_EQ(controls.Text(ControlId::ScoreValue), "1,234");
    EXPECT_EQ(controls.State(ControlId::ClockValue).Color, c.Color) << c.Stage;
    EXPECT_EQ(controls.State(ControlId::ClockTenths).Color, c.Color) << c.Stage;
    EXPECT_EQ(game.Puzzle.GridSize, c.Grid) << c.Stage;
  }
  // Far stages stay at the floor without overflowing.
  EXPECT_EQ(StageTimeLimit(INT32_MAX), 50);
  // A stage below the first is not clamped: it gets more than the first stage's 1800 tenths.
  EXPECT_EQ(StageTimeLimit(-1), 1950);
}

TEST(Rules, ModeEntriesSetCaptionsAndCounters) {
  GameData game;
  RecordingControls controls;
  // Values left from an earlier game, so that a counter the mode entry resets can be told from one
  // it leaves alone.
  game.StageNumber = 7;
  game.TotalScore = 99;

  EnterTimeShockMode(game, controls);
  EXPECT_EQ(game.Mode, GameMode::TimeShock);
  EXPECT_EQ(game.StageNumber, 0);
  EXPECT_EQ(game.TotalScore, 99);  // Time Shock neither resets nor shows the score
  EXPECT_EQ(controls.Caption(ControlId::StageCaption), GameCaption::Stage);
  EXPECT_EQ(controls.Caption(ControlId::ClockCaption), GameCaption::TimeLimit);

  EnterStageMode(game, controls);
  EXPECT_EQ(game.Mode, GameMode::Stage);
  EXPECT_EQ(game.TotalScore, 0);
  EXPECT_EQ(controls.Caption(ControlId::ScoreCaption), GameCaption::Score);

  // Switched off beforehand, since otherwise the check below would pass even if EnterFreeMode
  // enabled nothing.
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    controls.SetEnabled(id, false);
  }
  EnterFreeMode(game, controls);
  EXPECT_EQ(game.Mode, GameMode::Free);
  EXPECT_EQ(controls.Caption(ControlId::StageCaption), GameCaption::FreeMode);
  EXPECT_EQ(controls.Caption(ControlId::StageValue), GameCaption::FreeMode);
  EXPECT_EQ(controls.Caption(ControlId::ClockCaption), GameCaption::Time);
  EXPECT_EQ(controls.Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(controls.Text(ControlId::ClockTenths), ".0");
  EXPECT_EQ(controls.Caption(ControlId::NextButton), GameCaption::Start);
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    EXPECT_TRUE(controls.Enabled(id));
  }
}

// Time Shock gives each stage 50 tenths on a 4 × 4 grid. That is already the limit at which the
// clock turns red, so it is red from the first moment.
TEST(Rules, TimeShockAndFreePuzzles) {
  GameData game;
  RecordingControls controls;
  EnterTimeShockMode(game, controls);
  for (int32_t stage = 1; stage <= 3; ++stage) {
    ApplyPuzzleRules(game, controls);
    EXPECT_EQ(game.StageNumber, stage);
    EXPECT_EQ(game.TimeTenths, 50);
    EXPECT_EQ(game.Puzzle.GridSize, 4);
    EXPECT_EQ(controls.State(ControlId::ClockValue).Color, TextColor::Red);
  }

  // Free Mode keeps whatever colour the clock had and takes the grid from the radio buttons.
  EnterFreeMode(game, controls);
  const struct {
    ControlId button;
    int32_t grid;
  } grids[] = {{ControlId::Grid3Button, 3}, {ControlId::Grid4Button, 4}, {ControlId::Grid5Button, 5}};
  for (const auto& g : grids) {
    // The buttons checked in earlier passes are not unchecked here, yet the grid must follow the
    // one checked last.
    controls.SetChecked(g.button, true);
    // A leftover time, so that the reset to zero for the new puzzle can be seen.
    game.TimeTenths = 77;
    ApplyPuzzleRules(game, controls);
    EXPECT_EQ(game.Puzzle.GridSize, g.grid);
    EXPECT_EQ(game.TimeTenths, 0);
    EXPECT_EQ(controls.Text(ControlId::ClockValue), "0:00");
    // The red comes from the Time Shock puzzles above; Free Mode's rules must not touch it.
    EXPECT_EQ(controls.State(ControlId::ClockValue).Color, TextColor::Red);
  }
}

// The check box counts in Free Mode alone. The other two modes are tried with the box both ways
// and give sepia each time.
TEST(Rules, SepiaAlwaysOutsideFreeModeAndAsTheBoxSaysInIt) {
  const struct {
    GameMode mode;
    bool checked, sepia;
  } cases[] = {{GameMode::Stage, true, true},      {GameMode::Stage, false, true}, {GameMode::TimeShock, true, true},
               {GameMode::TimeShock, false, true}, {GameMode::Free, true, true},   {GameMode::Free, false, false}};
  for (const auto& c : cases) {
    GameData game;
    game.Mode = c.mode;
    RecordingControls controls;
    controls.SetChecked(ControlId::SepiaCheck, c.checked);
    EXPECT_EQ(PuzzleInSepia(game, controls), c.sepia) << static_cast<int>(c.mode) << " " << c.checked;
  }
}

TEST(Rules, CountDownClockTurnsRedAtFiveSecondsAndEndsAtZero) {
  GameData game;
  RecordingControls controls;
  EnterStageMode(game, controls);
  ApplyPuzzleRules(game, controls);
  // False means that time remains. The tick takes 1800 to 1799, shown as 2:59 and .9.
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_EQ(controls.Text(ControlId::ClockValue), "2:59");
  EXPECT_EQ(controls.Text(ControlId::ClockTenths), ".9");

  // The first tick gives 51 and keeps the normal colour, the second gives 50 and turns red: the
  // limit of five seconds is itself included.
  game.TimeTenths = 52;
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_EQ(controls.State(ControlId::ClockValue).Color, TextColor::WindowText);
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_EQ(game.TimeTenths, 50);
  EXPECT_EQ(controls.State(ControlId::ClockValue).Color, TextColor::Red);
  EXPECT_EQ(controls.State(ControlId::ClockTenths).Color, TextColor::Red);

  // The tick that reaches zero is the one that returns true, with the clock already showing 0:00.
  game.TimeTenths = 1;
  EXPECT_TRUE(ApplyClockTick(game, controls));
  EXPECT_EQ(controls.Text(ControlId::ClockValue), "0:00");
  EXPECT_EQ(controls.Text(ControlId::ClockTenths), ".0");
}

TEST(Rules, FreeClockCountsUpAndStopsAtSixtyMinutes) {
  GameData game;
  RecordingControls controls;
  EnterFreeMode(game, controls);
  ApplyPuzzleRules(game, controls);
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_EQ(controls.Text(ControlId::ClockTenths), ".1");
  // The first tick reaches 36000 and the second leaves it there. Both return false, because in
  // Free Mode the full clock does not end the game.
  game.TimeTenths = 35999;
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_FALSE(ApplyClockTick(game, controls));
  EXPECT_EQ(game.TimeTenths, 36000);
  EXPECT_EQ(controls.Text(ControlId::ClockValue), "60:00");
}

TEST(Rules, ScoreAndHighScoreResult) {
  GameData game;
  game.Mode = GameMode::Stage;
  game.TotalScore = 1000;
  game.TimeTenths = 345;
  ApplyScoreRule(game);
  EXPECT_EQ(game.TotalScore, 1345);
  EXPECT_EQ(HighScoreResult(game), 1345);
  // The 345 tenths are still in the game, so the sum would overflow; the score must stop at
  // INT32_MAX instead of turning negative.
  game.TotalScore = INT32_MAX - 1;
  ApplyScoreRule(game);
  EXPECT_EQ(game.TotalScore, INT32_MAX);

  game.Mode = GameMode::TimeShock;
  game.StageNumber = 1;
  // In Time Shock the result is the stage number, even though the game still holds a huge score
  // from the lines above.
  EXPECT_EQ(HighScoreResult(game), 1);
}
