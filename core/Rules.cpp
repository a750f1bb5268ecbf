// Mode rules: entry captions, per-puzzle limits and grids, the clock rule and the score rule.
#include "Rules.h"

#include <string>

#include "Formats.h"

namespace kobaltix {

// Turns a mode, its counters and the Free Mode choices into a puzzle's limit, grid and labels,
// keeping progress in GameData and showing it through Controls. An Enter call picks the mode, then
// ApplyPuzzleRules sets up each puzzle from it, raising the stage counter itself. ApplyClockTick
// moves TimeTenths from there, and ApplyScoreRule adds what is left of it, so scoring has to come
// before the next set-up overwrites the clock.
int32_t StageTimeLimit(int32_t stageBefore) {
  // Evaluated wide so that a counter near the top of its range cannot overflow.
  const int64_t limit = 1800 - 150 * static_cast<int64_t>(stageBefore);
  // Each stage takes 15 s off until the floor holds: stageBefore 0 gives 1800, 11 gives 150, and
  // 12 gives 0, raised to 50.
  return limit < StageFloorTenths ? StageFloorTenths : static_cast<int32_t>(limit);
}

int32_t StageGridSize(int32_t stageNumber) {
  // Stages 1 and 2 get 3, stages 3 and 4 (phases 3 and 0) get 4, and stage 5 is back at phase 1.
  const int32_t phase = stageNumber % 4;
  return (phase == 1 || phase == 2) ? 3 : 4;
}

void EnterStageMode(GameData& game, Controls& controls) {
  game.Mode = GameMode::Stage;
  // Zero, not one: ApplyPuzzleRules increments before it shows the number, so the first puzzle is
  // stage 1.
  game.StageNumber = 0;
  game.TotalScore = 0;
  controls.SetCaption(ControlId::StageCaption, GameCaption::Stage);
  controls.SetCaption(ControlId::ClockCaption, GameCaption::TimeLimit);
  controls.SetCaption(ControlId::ScoreCaption, GameCaption::Score);
}

// TotalScore keeps its old value here, as HighScoreResult reads StageNumber in this mode.
void EnterTimeShockMode(GameData& game, Controls& controls) {
  game.Mode = GameMode::TimeShock;
  game.StageNumber = 0;
  controls.SetCaption(ControlId::StageCaption, GameCaption::Stage);
  controls.SetCaption(ControlId::ClockCaption, GameCaption::TimeLimit);
}

void EnterFreeMode(GameData& game, Controls& controls) {
  game.Mode = GameMode::Free;
  controls.SetCaption(ControlId::StageCaption, GameCaption::FreeMode);
  controls.SetCaption(ControlId::StageValue, GameCaption::FreeMode);
  controls.SetCaption(ControlId::ClockCaption, GameCaption::Time);
  controls.SetText(ControlId::ClockValue, "0:00");
  controls.SetText(ControlId::ClockTenths, ".0");
  controls.SetCaption(ControlId::NextButton, GameCaption::Start);
  EnableFreeSettings(controls, true);
}

void EnableFreeSettings(Controls& controls, bool enabled) {
  for (ControlId id : {ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
    controls.SetEnabled(id, enabled);
  }
}

int32_t ChosenFreeGrid(const Controls& controls) {
  // 5 is the fallback, so it also results when none of the three buttons is checked.
  return controls.Checked(ControlId::Grid3Button) ? 3 : controls.Checked(ControlId::Grid4Button) ? 4 : 5;
}

bool PuzzleInSepia(const GameData& game, const Controls& controls) {
  return game.Mode != GameMode::Free || controls.Checked(ControlId::SepiaCheck);
}

namespace {

void SetClockColor(Controls& controls, TextColor color) {
  controls.SetFontColor(ControlId::ClockValue, color);
  controls.SetFontColor(ControlId::ClockTenths, color);
}

void ShowClock(const GameData& game, Controls& controls) {
  controls.SetText(ControlId::ClockValue, FormatClock(game.TimeTenths));
  controls.SetText(ControlId::ClockTenths, FormatTenths(game.TimeTenths));
}

void ShowStagePanel(const GameData& game, Controls& controls) {
  controls.SetText(ControlId::StageValue, std::to_string(game.StageNumber));
  ShowClock(game, controls);
  controls.SetText(ControlId::ScoreValue, FormatScore(game.TotalScore));
}

}  // namespace

void ApplyPuzzleRules(GameData& game, Controls& controls) {
  switch (game.Mode) {
    case GameMode::Stage: {
      const int32_t s = game.StageNumber;
      game.StageNumber = s + 1;
      game.TimeTenths = StageTimeLimit(s);
      // A stage that starts at the floor must be red from the outset: its first tick goes from 50
      // to 49, so the equality test in ApplyClockTick never matches.
      SetClockColor(controls, game.TimeTenths == StageFloorTenths ? TextColor::Red : TextColor::WindowText);
      ShowStagePanel(game, controls);
      game.Puzzle.GridSize = StageGridSize(game.StageNumber);
      break;
    }
    case GameMode::TimeShock:
      ++game.StageNumber;
      game.TimeTenths = StageFloorTenths;
      SetClockColor(controls, TextColor::Red);
      ShowStagePanel(game, controls);
      game.Puzzle.GridSize = 4;
      break;
    case GameMode::Free:
      game.TimeTenths = 0;
      ShowClock(game, controls);
      game.Puzzle.GridSize = ChosenFreeGrid(controls);
      break;
  }
}

bool ApplyClockTick(GameData& game, Controls& controls) {
  if (game.Mode == GameMode::Free) {
    if (game.TimeTenths < FreeClockMaxTenths) ++game.TimeTenths;
    if (game.TimeTenths > FreeClockMaxTenths) game.TimeTenths = FreeClockMaxTenths;
    ShowClock(game, controls);
    return false;
  }
  // Expects a clock above 0. Only the tick from 1 to 0 returns true; another would give -1 and
  // return false, so ticking has to end there.
  --game.TimeTenths;
  ShowClock(game, controls);
  if (game.TimeTenths == StageFloorTenths) SetClockColor(controls, TextColor::Red);
  return game.TimeTenths == 0;
}

void ApplyScoreRule(GameData& game) {
  // Saturate rather than wrap: a run long enough to pass 2^31 tenths keeps the best score it can show.
  const int64_t sum = static_cast<int64_t>(game.TotalScore) + game.TimeTenths;
  // With a total of 2147483600 and 100 tenths left, the sum passes the limit and 2147483647 is
  // stored.
  game.TotalScore = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

int32_t HighScoreResult(const GameData& game) {
  return game.Mode == GameMode::TimeShock ? game.StageNumber : game.TotalScore;
}

}  // namespace kobaltix
