// The state of one running game: mode, controller state, stage, score, clock and the board.
#pragma once

#include <cstdint>

#include "Board.h"
#include "GameTypes.h"

namespace kobaltix {

struct GameData {
  GameMode Mode = GameMode::Stage;
  GameState State = GameState::Idle;
  int32_t StageNumber = 0;
  int32_t TotalScore = 0;
  int32_t TimeTenths = 0;     // tenths of a second: time left (Stage, Time Shock) or taken (Free)
  int32_t CountdownStep = 0;  // 4 when a puzzle is set up, one less per countdown tick
  PuzzleBoard Puzzle;
};

}  // namespace kobaltix
