// Test fixture for whole games: recorded controls, game data, a host and the controller, with
// helpers that act as the player and as GameTimer. Header only: it is GoogleTest's, the support library is not.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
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

// HostT: a GameHost constructed from (GameData&, RecordingControls&) with a NextBoards queue.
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
  // The four countdown ticks.
  void RunCountdown() {
    ASSERT_EQ(Game.State, GameState::Countdown);
    Ticks(4);
    ASSERT_EQ(Game.State, GameState::Playing);
  }

  int32_t CellCentre(int32_t index) const { return kobaltix::CellCentre(index, Game.Puzzle.TileSize); }
  // A left press in the middle of cell (col, row).
  void Press(int32_t col, int32_t row) {
    Controller.MainImageMouseDown(MouseButton::Left, CellCentre(col), CellCentre(row));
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
    RunCountdown();
  }

  bool Shown(ControlId id) const { return Ui.State(id).Visible; }
  const std::string& Text(ControlId id) const { return Ui.State(id).Text; }
  TextColor Color(ControlId id) const { return Ui.State(id).Color; }
};

}  // namespace kobaltix::test
