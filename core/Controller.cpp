// Game flow: mode buttons, puzzle set-up, countdown and clock, completion, game over, the side buttons and menu.
#include "Controller.h"

#include <climits>
#include <utility>

#include "Formats.h"
#include "Rules.h"
#include "Screens.h"

namespace kobaltix {

namespace {

constexpr int32_t RevealSteps = 500;

constexpr ControlId FreeSettings[] = {ControlId::GrayScale, ControlId::Bunkatsu3, ControlId::Bunkatsu4,
                                      ControlId::Bunkatsu5};

// The score shown at reveal step i: the old total plus i/500 of the time left, the product taken first.
int32_t RevealScore(int32_t step, int32_t timeTenths, int32_t totalScore) {
  const int64_t shown = static_cast<int64_t>(step) * timeTenths / RevealSteps + totalScore;
  return shown > INT32_MAX ? INT32_MAX : shown < INT32_MIN ? INT32_MIN : static_cast<int32_t>(shown);
}

}  // namespace

GameController::GameController(GameData& game, Controls& controls, GameHost& host, DrawSource draw)
    : Game(game), Ui(controls), Host(host), Draw(std::move(draw)) {}

void GameController::StageModeClick() {
  ++PlayGeneration;
  EnterStageMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::TimeShockModeClick() {
  ++PlayGeneration;
  EnterTimeShockMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::FreeModeClick() {
  ++PlayGeneration;
  Game.GameMode = gmFree;
  Game.GameState = gsCleared;
  EnterFreeMode(Game, Ui);
  ShowGameScreen();
}

void GameController::StartPuzzle() {
  // A new board and new images: whatever animation is still running belongs to the old puzzle.
  ++PuzzleGeneration;
  ++PlayGeneration;
  Ui.SetVisible(ControlId::MainImage, false);
  ApplyPuzzleRules(Game, Ui);
  Game.Puzzle.TileSize = PlayAreaSize / Game.Puzzle.GridSize;
  Game.Puzzle.ResetAndShuffle(Game.GameMode, Game.StageNumber, Draw);
  Host.ComposePuzzleImages();
  Game.GameState = gsCountdown;
  Game.CountdownStep = 4;
  Ui.SetFontColor(ControlId::Message, TextColor::Black);
  Ui.SetText(ControlId::Message, "Ready");
  Ui.SetVisible(ControlId::Message, true);
  Ui.SetTimerInterval(CountdownIntervalMs);
  Ui.SetTimerEnabled(true);
}

void GameController::BeginPlay() {
  Ui.SetVisible(ControlId::Message, false);
  if (Game.GameMode != gmTimeShock) {
    Ui.SetText(ControlId::Hint, "Hint");
    Ui.SetDown(ControlId::Hint, false);
    Ui.SetVisible(ControlId::Hint, true);
  }
  Ui.SetVisible(ControlId::MainImage, true);
  Game.GameState = gsPlaying;
}

void GameController::CompletePuzzle() {
  Ui.SetTimerEnabled(false);
  Game.GameState = gsCleared;
  if (Game.GameMode != gmTimeShock) Ui.SetVisible(ControlId::Hint, false);

  // The reveal lets the menu run between its steps. Once the player has left this puzzle (back to the
  // title, perhaps already into a new game), neither the counting score nor the closing step may touch
  // the screen or the new game.
  const uint64_t puzzle = PuzzleGeneration;
  const uint64_t play = PlayGeneration;
  Host.RevealPicture(
      [this, play](int32_t step) {
        if (PlayGeneration != play || Game.GameMode != gmStage) return;
        Ui.SetText(ControlId::Score2, FormatScore(RevealScore(step, Game.TimeTenths, Game.TotalScore)));
      },
      [this, puzzle] { return PuzzleGeneration == puzzle; });
  if (PlayGeneration != play || Game.GameState != gsCleared) return;

  switch (Game.GameMode) {
    case gmStage:
      ApplyScoreRule(Game);
      Ui.SetText(ControlId::Action2, "Next");
      Ui.SetVisible(ControlId::Action2, true);
      break;
    case gmTimeShock:
      Ui.SetTimerInterval(TimeShockPauseMs);
      Ui.SetTimerEnabled(true);
      break;
    case gmFree:
      Ui.SetVisible(ControlId::Action1, true);
      Ui.SetVisible(ControlId::Action2, true);
      for (ControlId id : FreeSettings) Ui.SetEnabled(id, true);
      break;
  }
}

void GameController::GameOver() {
  ++PlayGeneration;
  Ui.SetTimerEnabled(false);
  Game.GameState = gsGameOver;
  Ui.SetFontColor(ControlId::Message, TextColor::Red);
  Ui.SetText(ControlId::Message, "Game Over");
  Ui.SetVisible(ControlId::Message, true);
  Ui.SetVisible(ControlId::Hint, false);
  // The qualification: a result for the tables opens the name entry with the last name; else "Quit".
  if (Host.ResultQualifies(Game.GameMode, HighScoreResult(Game))) {
    Ui.SetText(ControlId::RankName, Host.DefaultRankName());
    Ui.SetVisible(ControlId::NameEntry, true);
  } else {
    Ui.SetVisible(ControlId::Action1, true);
  }
}

void GameController::NameOKClick() {
  Ui.SetVisible(ControlId::NameEntry, false);
  // A game starts only from the title screen, which withdraws the entry: the result is this game's.
  Host.RecordResult(Game.GameMode, HighScoreResult(Game), Ui.Text(ControlId::RankName));
  Ui.SetVisible(ControlId::Action1, true);
}

void GameController::Timer1Timer() {
  switch (Game.GameState) {
    case gsCountdown:
      --Game.CountdownStep;
      if (Game.CountdownStep <= 0) {
        Ui.SetTimerInterval(ClockIntervalMs);
        BeginPlay();
      } else {
        Ui.SetText(ControlId::Message, FormatCountdown(Game.CountdownStep));
      }
      break;
    case gsCleared:
      Ui.SetTimerEnabled(false);
      StartPuzzle();
      break;
    case gsPlaying:
    case gsHint:
    case gsSliding:
      ClockTick();
      break;
    case gsIdle:
    case gsGameOver:
      // The timer is off here; a tick that was already on its way changes nothing.
      break;
  }
}

void GameController::ClockTick() {
  if (ApplyClockTick(Game, Ui)) GameOver();
}

void GameController::Action2Click() {
  Ui.SetVisible(ControlId::Action2, false);
  if (Game.GameMode == gmFree) {
    Ui.SetVisible(ControlId::Action1, false);
    for (ControlId id : FreeSettings) Ui.SetEnabled(id, false);
  }
  StartPuzzle();
}

void GameController::Action1Click() {
  ++PlayGeneration;
  ShowTitleScreen(false);
}

void GameController::N2Click() {
  ++PlayGeneration;
  Ui.SetTimerEnabled(false);
  Game.GameState = gsIdle;
  ShowTitleScreen(false);
}

void GameController::ShowTitleScreen(bool scan) { kobaltix::ShowTitleScreen(Ui, Host, scan, Draw); }

void GameController::ShowGameScreen() { kobaltix::ShowGameScreen(Ui, Game.GameMode); }

}  // namespace kobaltix
