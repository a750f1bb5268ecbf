// The pause on the controller's clock: when it begins, what it keeps and hides, what it blocks, and the resume.
#include <gtest/gtest.h>

#include "GameTable.h"
#include "Rules.h"

namespace kobaltix::test {
namespace {

// Plays games on a headless controller while reporting how the window stands, and checks that the
// clock stops for an absent player. A report of absence pauses a running countdown, clock or
// between-stages wait at once; during a slide the pause waits for the landing, and a reveal runs
// on. Time moves only through calls such as Tick, FinishSetUp and FinishAnimation, and the outcome
// is read from the shared Game, Ui and Host. Only ResumeFromPause or leaving the game ends a
// pause, not the player's return.
constexpr WindowPresence Minimized{.Minimized = true, .Active = false, .ActivationKnown = true};
constexpr WindowPresence Inactive{.Minimized = false, .Active = false, .ActivationKnown = true};
constexpr WindowPresence Back{.Minimized = false, .Active = true, .ActivationKnown = true};

using Pause = GameTable;

// Minimized counts as away whatever the other flags say. Active is believed only when
// ActivationKnown is set, so an inactive window on a platform that does not report activation
// still counts as present.
TEST(PlayerAway, MinimizedAlwaysInactiveOnlyWhereThePlatformTells) {
  const struct {
    WindowPresence Presence;
    bool Away;
  } cases[] = {
      {{.Minimized = false, .Active = true, .ActivationKnown = true}, false},
      {{.Minimized = true, .Active = true, .ActivationKnown = true}, true},
      {{.Minimized = false, .Active = false, .ActivationKnown = true}, true},
      {{.Minimized = false, .Active = false, .ActivationKnown = false}, false},
      {{.Minimized = true, .Active = false, .ActivationKnown = false}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerAway(c.Presence), c.Away)
        << c.Presence.Minimized << c.Presence.Active << c.Presence.ActivationKnown;
  }
}

TEST_F(Pause, PlayStopsKeepingTheIntervalLeftHidesTheBoardAndResumesAsItWas) {
  PlayBoard(OneMoveFromSolved(3));
  Ticks(7);
  ASSERT_EQ(Text(ControlId::ClockTenths), ".3");  // 18.0 − 0.7
  // Pausing from the hint instead of plain play shows that the resume restores the state it found.
  Controller.ToggleHint();
  ASSERT_EQ(Game.State, GameState::Hint);
  // Stands for 37 ms left of the running interval when the timer is stopped; the resume must start
  // the timer with this value.
  Ui.TimerLeft = 37;
  Controller.WindowPresenceChanged(Minimized);
  EXPECT_TRUE(Controller.Paused());
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_TRUE(Shown(ControlId::Message));
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Pause);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Red);

  // Paused: presses, arrows, Hint and a stray tick do nothing; coming back alone does not resume.
  const size_t calls = Host.Calls.size();
  // Had any of these got through, it would show: a tick would lower the time from 1793, and the
  // hint toggle would change the state.
  Controller.TimerTick();
  Controller.ToggleHint();
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(2), CellCentre(2));
  Controller.ArrowKeyDown(ArrowKey::Left);
  Controller.WindowPresenceChanged(Back);
  EXPECT_EQ(Host.Calls.size(), calls);
  EXPECT_EQ(Game.State, GameState::Hint);
  EXPECT_EQ(Game.TimeTenths, 1793);
  EXPECT_TRUE(Controller.Paused());

  // The resume: the hint view back, the clock on after what was left of its interval, then whole ticks.
  Controller.ResumeFromPause();
  EXPECT_FALSE(Controller.Paused());
  EXPECT_TRUE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_EQ(Game.State, GameState::Hint);
  EXPECT_TRUE(Ui.TimerEnabled);
  EXPECT_EQ(Ui.TimerInterval, 37);
  // The first tick ends the shortened interval and sets the full one again; without that the clock
  // would go on running every 37 ms.
  Tick();
  EXPECT_EQ(Ui.TimerInterval, ClockIntervalMs);
  EXPECT_EQ(Game.TimeTenths, 1792);
  // Leaves the hint view first, so that the press falls in play and can solve the board.
  Controller.ToggleHint();
  Press(2, 2);
  EXPECT_EQ(Game.State, GameState::Cleared);
  // 1800 tenths at the start, less seven ticks before the pause and one after it, leaves 1792.
  EXPECT_EQ(Game.TotalScore, 1792);  // a pause counts for nothing
}

TEST_F(Pause, DeactivationPausesOnlyWhereThePlatformTellsIt) {
  PlayBoard(OneMoveFromSolved(3));
  // The same inactive window is reported twice and only ActivationKnown differs, so that flag
  // alone decides the pause.
  Controller.WindowPresenceChanged({.Minimized = false, .Active = false, .ActivationKnown = false});
  EXPECT_FALSE(Controller.Paused());
  Controller.WindowPresenceChanged(Inactive);
  EXPECT_TRUE(Controller.Paused());
}

TEST_F(Pause, TheCountdownPausesWhereItIsAndABoardSetUpWhileAwayBeginsPaused) {
  // The absence is remembered though nothing pauses here: no further report comes before the
  // countdown starts, which then begins paused.
  Controller.WindowPresenceChanged(Inactive);  // nothing runs on the title screen
  EXPECT_FALSE(Controller.Paused());
  Controller.StartStageMode();
  EXPECT_FALSE(Controller.Paused());  // the set-up runs no clock
  FinishSetUp();
  EXPECT_TRUE(Controller.Paused());
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Pause);
  EXPECT_FALSE(Ui.TimerEnabled);
  Controller.ResumeFromPause();
  EXPECT_EQ(Caption(ControlId::Message), GameCaption::Ready);
  EXPECT_EQ(Color(ControlId::Message), TextColor::Black);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  EXPECT_EQ(Ui.TimerInterval, 100);  // what RecordingControls said was left
  Tick();
  EXPECT_EQ(Ui.TimerInterval, CountdownIntervalMs);
  // The countdown has moved from the Ready caption to its first number, so the next pause has to
  // bring back a number and not a caption.
  EXPECT_EQ(Text(ControlId::Message), FormatCountdown(3));

  // No return was reported since the last absence, yet a new report of absence pauses again after
  // a resume.
  Controller.WindowPresenceChanged(Minimized);
  Controller.ResumeFromPause();
  EXPECT_EQ(Text(ControlId::Message), FormatCountdown(3));
  EXPECT_FALSE(Shown(ControlId::MainImage));
  // Three ticks lead from the 3 into play, so the pause neither skipped nor repeated a number; the
  // game clock still holds its full 1800.
  Ticks(3);
  EXPECT_EQ(Game.State, GameState::Playing);
  EXPECT_TRUE(Shown(ControlId::MainImage));
  EXPECT_EQ(Game.TimeTenths, 1800);
}

TEST_F(Pause, ASlideLandsFirstAndARevealIsNeverPaused) {
  Host.NextBoards.push_back(OneMoveFromSolved(4));
  Controller.StartFreeMode();
  // The grid has to be chosen before NextPuzzle, so that the puzzle has the size of the queued 4 ×
  // 4 board.
  Ui.SetChecked(ControlId::Grid4Button, true);
  Controller.NextPuzzle();
  FinishSetUp();
  RunCountdown();
  // A slide toward the gap that does not solve it.
  const int32_t x = CellCentre(0);
  // Cell (0, 3) lies in the gap's row, so the press moves the gap to the left end. A later press
  // on (3, 3) slides the line back and solves the board.
  const int32_t y = CellCentre(3);
  Controller.MainImageMouseDown(MouseButton::Left, x, y);
  ASSERT_EQ(Game.State, GameState::Sliding);
  Controller.WindowPresenceChanged(Inactive);
  EXPECT_FALSE(Controller.Paused());
  FinishAnimation();
  EXPECT_EQ(Game.State, GameState::Playing);
  // The absence reported in mid-slide takes effect only now, once the slide has ended and play is
  // on again.
  EXPECT_TRUE(Controller.Paused());
  EXPECT_FALSE(Shown(ControlId::MainImage));
  Controller.ResumeFromPause();

  // The slide back solves it: the reveal runs through while away, and nothing pauses after it.
  Controller.MainImageMouseDown(MouseButton::Left, CellCentre(3), CellCentre(3));
  Controller.WindowPresenceChanged(Minimized);
  FinishAnimation();
  EXPECT_EQ(Game.State, GameState::Cleared);
  EXPECT_FALSE(Controller.Paused());
  // The full count shows that no step of the reveal was dropped while the window was minimized.
  EXPECT_EQ(Host.RevealStepsDrawn, 500);
  EXPECT_TRUE(Shown(ControlId::NextButton));
}

TEST_F(Pause, TimeShocksSecondBetweenStagesPausesAndTheMenuEndsAPause) {
  Host.NextBoards.push_back(OneMoveFromSolved(4));
  Controller.StartTimeShockMode();
  FinishSetUp();
  RunCountdown();
  Press(3, 3);
  ASSERT_EQ(Game.State, GameState::BetweenStages);
  ASSERT_TRUE(Ui.TimerEnabled);
  ASSERT_EQ(Ui.TimerInterval, RulesOf(GameMode::TimeShock).PauseBetweenStagesMs);
  // With 400 ms left of the wait, the resume must run the timer for 400 and not for the whole
  // pause between stages.
  Ui.TimerLeft = 400;
  Controller.WindowPresenceChanged(Minimized);
  EXPECT_TRUE(Controller.Paused());
  EXPECT_FALSE(Ui.TimerEnabled);
  EXPECT_FALSE(Shown(ControlId::MainImage));
  Controller.ResumeFromPause();
  EXPECT_EQ(Ui.TimerInterval, 400);
  EXPECT_TRUE(Shown(ControlId::MainImage));
  EXPECT_FALSE(Shown(ControlId::Message));
  // One tick ends the rest of the wait and sets up stage 2, just as it would have without the
  // pause.
  Tick();
  EXPECT_EQ(Game.State, GameState::SettingUp);
  EXPECT_EQ(Game.StageNumber, 2);

  // The menu works while paused and leaves no pause behind.
  FinishSetUp();
  Controller.WindowPresenceChanged(Minimized);
  ASSERT_TRUE(Controller.Paused());
  Controller.AbandonGameToTitle();
  EXPECT_FALSE(Controller.Paused());
  EXPECT_FALSE(Shown(ControlId::Message));
  EXPECT_FALSE(Ui.TimerEnabled);
}

}  // namespace
}  // namespace kobaltix::test
