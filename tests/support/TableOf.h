// Test fixture for whole games: recorded controls, game data, a host and the controller, with
// helpers that act as the player, as GameTimer and as the window's event loop (the set-up's end, the title
// screen's scan, the animations' passes). Header only: it is GoogleTest's, the support library is not.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Boards.h"
#include "Controller.h"
#include "Formats.h"
#include "RecordingControls.h"
#include "Solver.h"
#include "TestDraws.h"

namespace kobaltix::test {

// HostT: a GameHost constructed from (GameData&, RecordingControls&) with a NextBoards queue and the
// QueuedEvents Queued of what it was asked to deliver later.
template <class HostT>
class TableOf : public ::testing::Test {
 protected:
  TableOf() { Controller.ShowTitleScreen(false); }

  // The game's one random source; Seed or Script it to choose the scrambles and shuffles.
  TestDraws Draws;
  RecordingControls Ui;
  GameData Game;
  HostT Host{Game, Ui};
  GameController Controller{Game, Ui, Host, Draws.Source()};

  // One tick of GameTimer, as the running timer delivers it.
  void Tick() {
    ASSERT_TRUE(Ui.TimerEnabled) << "tick delivered while the timer is off";
    Controller.TimerTick();
  }
  void Ticks(int32_t n) {
    for (int32_t i = 0; i < n && !HasFatalFailure(); ++i) Tick();
  }

  // The time the fixture's animation passes give; it moves only by the delays the controller asks for.
  AnimationTime Now = AnimationTime{} + std::chrono::hours(1);
  // The end of the set-up that StartPuzzle began.
  void FinishSetUp() {
    ASSERT_TRUE(Host.Queued.PuzzleComposed) << "no set-up has ended";
    Host.Queued.PuzzleComposed = false;
    Controller.PuzzleComposed();
  }
  // The title screen's scan on the pass after its wait label.
  void RunFolderScan() {
    ASSERT_TRUE(Host.Queued.FolderScan) << "no scan was scheduled";
    Host.Queued.FolderScan = false;
    Controller.ScanPictureFolder();
  }
  // One pass of the running animation, once its delay has passed.
  void NextFrame() {
    ASSERT_TRUE(Host.Queued.AnimationTick.has_value()) << "no animation pass was asked for";
    Now += *Host.Queued.AnimationTick;
    Host.Queued.AnimationTick.reset();
    Controller.AnimationTick(Now);
  }
  void NextFrames(int32_t n) {
    for (int32_t i = 0; i < n && !HasFatalFailure(); ++i) NextFrame();
  }
  // Every pass the animation asks for, to its end: the player waits for the board to be still.
  void FinishAnimation() {
    while (Host.Queued.AnimationTick && !HasFatalFailure()) NextFrame();
  }
  // The four countdown ticks.
  void RunCountdown() {
    ASSERT_EQ(Game.State, GameState::Countdown);
    Ticks(4);
    ASSERT_EQ(Game.State, GameState::Playing);
  }

  int32_t CellCentre(int32_t index) const { return kobaltix::CellCentre(index, TileSize(Game.Puzzle.GridSize)); }
  // A left press in the middle of cell (col, row), and the slide and reveal it sets off, to their end.
  void Press(int32_t col, int32_t row) {
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(col), CellCentre(row));
    FinishAnimation();
  }
  // Solves the current puzzle, scrambled by at most maxMoves line slides, with the fewest presses.
  void SolveShortScramble(int32_t maxMoves) {
    const auto presses = SolvingPresses(Game.Puzzle, {.MaxPresses = maxMoves});
    ASSERT_TRUE(presses.has_value() && !presses->empty()) << BoardText(Game.Puzzle);
    for (const auto& [col, row] : *presses) Press(col, row);
  }

  // Starts a game whose first puzzle is the board in text and plays into Playing: Stage Mode for 3 × 3,
  // Free Mode with the matching grid for 4 × 4 and 5 × 5.
  void PlayBoard(const std::string& text) {
    const int32_t grid = ParseBoard(text).GridSize;
    Host.NextBoards.push_back(text);
    if (grid == 3) {
      Controller.StartStageMode();
    } else {
      Controller.StartFreeMode();
      Ui.SetChecked(grid == 4 ? ControlId::Grid4Button : ControlId::Grid5Button, true);
      Controller.NextPuzzle();
    }
    FinishSetUp();
    RunCountdown();
  }

  bool Shown(ControlId id) const { return Ui.State(id).Visible; }
  const std::string& Text(ControlId id) const { return Ui.State(id).Text; }
  std::optional<GameCaption> Caption(ControlId id) const { return Ui.State(id).Caption; }
  TextColor Color(ControlId id) const { return Ui.State(id).Color; }
};

}  // namespace kobaltix::test
