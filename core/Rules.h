// The rules of the three modes: mode entry, puzzle set-up, clock tick, score, high-score result.
#pragma once

#include <cstdint>

#include "Controls.h"
#include "GameData.h"

namespace kobaltix {

// What sets each mode apart where the modes share a step: read wherever the game differs by mode.
struct ModeRules {
  // The scramble's line slides: as many as the stage's number when true (a Time Shock stage is one move harder
  // than the one before), StandardScrambleMoves otherwise.
  bool ScrambleGrowsWithStage = false;
  int32_t SlideFrames = 6;  // frames of one slide; every TileSize divides by it
  // A solved puzzle uncovers its picture in RevealStepCount steps; otherwise the picture shows at once.
  bool RevealsPicture = true;
  bool OffersHint = true;  // the Hint button during play
  // Above 0: after a solved puzzle the next stage follows by itself after this many milliseconds on GameTimer.
  int32_t PauseBetweenStagesMs = 0;
  // The score: its caption on the game screen, counted up by the reveal, the time left added on solving.
  bool KeepsScore = false;
  // The game screen's setting group, "Quit" and "Start"/"Next", offered between puzzles.
  bool OffersFreeChoices = false;
};

constexpr int32_t StandardScrambleMoves = 500;

constexpr ModeRules RulesOf(GameMode mode) {
  switch (mode) {
    case GameMode::Stage: return {.KeepsScore = true};
    case GameMode::TimeShock:
      return {.ScrambleGrowsWithStage = true,
              .SlideFrames = 1,
              .RevealsPicture = false,
              .OffersHint = false,
              .PauseBetweenStagesMs = 1000};
    case GameMode::Free: return {.OffersFreeChoices = true};
  }
  return {};
}

// Line slides of the scramble of stage stageNumber's puzzle (RulesOf(mode).ScrambleGrowsWithStage).
constexpr int32_t ScrambleMoves(GameMode mode, int32_t stageNumber) {
  return RulesOf(mode).ScrambleGrowsWithStage ? stageNumber : StandardScrambleMoves;
}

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
// Sets Puzzle.GridSize only; its tiles' size follows from it (TileSize, BoardGeometry.h).
void ApplyPuzzleRules(GameData& game, Controls& controls);

// One clock tick: moves TimeTenths by one tenth and refreshes ClockValue and ClockTenths.
// Returns true when a count-down clock has reached 0 (the game is over).
bool ApplyClockTick(GameData& game, Controls& controls);

// Stage Mode score on solving: the time left joins the total.
void ApplyScoreRule(GameData& game);

// The value a finished game offers to its high-score table: TotalScore (Stage), StageNumber (Time Shock).
int32_t HighScoreResult(const GameData& game);

}  // namespace kobaltix
