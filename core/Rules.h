// The rules of the three modes: mode entry, puzzle set-up, clock tick, score, high-score result.
#pragma once

#include <cstdint>

#include "Controls.h"
#include "GameData.h"

namespace kobaltix {

constexpr int32_t StageFloorTenths = 50;       // 5.0 s: the shortest limit, and the moment the clock turns red
constexpr int32_t FreeClockMaxTenths = 36000;  // 60 minutes

// Time limit in tenths of the stage whose counter before the increase is stageBefore (0 for stage 1).
int32_t StageTimeLimit(int32_t stageBefore);
// Grid size of a Stage Mode stage (1-based): 3 × 3 in pairs of stages, alternating with 4 × 4.
int32_t StageGridSize(int32_t stageNumber);

// The first steps of the three mode buttons: mode, counters and the captions of the side panel.
void EnterStageMode(GameData& game, Controls& controls);
void EnterTimeShockMode(GameData& game, Controls& controls);
void EnterFreeMode(GameData& game, Controls& controls);

// The choices of Free Mode's setting group (sepia and grid size): enabled between puzzles, disabled in one.
void EnableFreeSettings(Controls& controls, bool enabled);

// The grid size (3, 4 or 5) the Free Mode radio buttons choose.
int32_t ChosenFreeGrid(const Controls& controls);

// Whether the puzzle's picture is toned sepia: always in Stage and Time Shock Mode; in Free Mode as SepiaCheck
// says when the puzzle is set up.
bool PuzzleInSepia(const GameData& game, const Controls& controls);

// The first step of a puzzle's set-up: stage counter, clock, label texts and colours, GridSize.
// Sets Puzzle.GridSize only; the caller derives TileSize.
void ApplyPuzzleRules(GameData& game, Controls& controls);

// One clock tick: moves TimeTenths by one tenth and refreshes ClockValue and ClockTenths.
// Returns true when a count-down clock has reached 0 (the game is over).
bool ApplyClockTick(GameData& game, Controls& controls);

// Stage Mode score on solving: the time left joins the total.
void ApplyScoreRule(GameData& game);

// The value a finished game offers to its high-score table: TotalScore (Stage), StageNumber (Time Shock).
int32_t HighScoreResult(const GameData& game);

}  // namespace kobaltix
