// Game flow: mode buttons, puzzle set-up, countdown and clock, completion, game over, the side buttons and menu.
#include "Controller.h"

#include <climits>
#include <utility>

#include "Formats.h"
#include "Rules.h"
#include "Screens.h"

namespace kobaltix {

namespace {

// The score shown at reveal step i: the old total plus i/500 of the time left, the product taken first.
int32_t RevealScore(int32_t step, int32_t timeTenths, int32_t totalScore) {
  const int64_t shown = static_cast<int64_t>(step) * timeTenths / RevealStepCount + totalScore;
  return shown > INT32_MAX ? INT32_MAX : shown < INT32_MIN ? INT32_MIN : static_cast<int32_t>(shown);
}

}  // namespace

GameController::GameController(GameData& game, Controls& controls, GameHost& host, DrawSource draw)
    : Game(game), Ui(controls), Host(host), Draw(std::move(draw)) {}

void GameController::StartStageMode() {
  ++PlayGeneration;
  EnterStageMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::StartTimeShockMode() {
  ++PlayGeneration;
  EnterTimeShockMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::StartFreeMode() {
  ++PlayGeneration;
  Game.Mode = GameMode::Free;
  Game.State = GameState::Cleared;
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
  Game.Puzzle.ResetAndShuffle(Game.Mode, Game.StageNumber, Draw);
  Host.ComposePuzzleImages(PuzzleInSepia(Game, Ui));
  Game.State = GameState::Countdown;
  Game.CountdownStep = 4;
  Ui.SetFontColor(ControlId::Message, TextColor::Black);
  Ui.SetText(ControlId::Message, "Ready");
  Ui.SetVisible(ControlId::Message, true);
  Ui.SetTimerInterval(CountdownIntervalMs);
  Ui.SetTimerEnabled(true);
}

void GameController::BeginPlay() {
  Ui.SetVisible(ControlId::Message, false);
  if (Game.Mode != GameMode::TimeShock) {
    Ui.SetText(ControlId::HintButton, "Hint");
    Ui.SetDown(ControlId::HintButton, false);
    Ui.SetVisible(ControlId::HintButton, true);
  }
  Ui.SetVisible(ControlId::MainImage, true);
  Game.State = GameState::Playing;
}

void GameController::CompletePuzzle() {
  Ui.SetTimerEnabled(false);
  Game.State = GameState::Cleared;
  if (Game.Mode != GameMode::TimeShock) Ui.SetVisible(ControlId::HintButton, false);

  // The reveal lets the menu run between its steps. Once the player has left this puzzle (back to the
  // title, perhaps already into a new game), neither the counting score nor the closing step may touch
  // the screen or the new game.
  const uint64_t puzzle = PuzzleGeneration;
  const uint64_t play = PlayGeneration;
  Host.RevealPicture(
      [this, play](int32_t step) {
        if (PlayGeneration != play || Game.Mode != GameMode::Stage) return;
        Ui.SetText(ControlId::ScoreValue, FormatScore(RevealScore(step, Game.TimeTenths, Game.TotalScore)));
      },
      [this, puzzle] { return PuzzleGeneration == puzzle; });
  if (PlayGeneration != play || Game.State != GameState::Cleared) return;

  switch (Game.Mode) {
    case GameMode::Stage:
      ApplyScoreRule(Game);
      Ui.SetText(ControlId::NextButton, "Next");
      Ui.SetVisible(ControlId::NextButton, true);
      break;
    case GameMode::TimeShock:
      Ui.SetTimerInterval(TimeShockPauseMs);
      Ui.SetTimerEnabled(true);
      break;
    case GameMode::Free:
      Ui.SetVisible(ControlId::QuitButton, true);
      Ui.SetVisible(ControlId::NextButton, true);
      EnableFreeSettings(Ui, true);
      break;
  }
}

void GameController::GameOver() {
  ++PlayGeneration;
  Ui.SetTimerEnabled(false);
  Game.State = GameState::GameOver;
  Ui.SetFontColor(ControlId::Message, TextColor::Red);
  Ui.SetText(ControlId::Message, "Game Over");
  Ui.SetVisible(ControlId::Message, true);
  Ui.SetVisible(ControlId::HintButton, false);
  // The qualification: a result for the tables opens the name entry with the last name; else "Quit".
  if (Host.ResultQualifies(Game.Mode, HighScoreResult(Game))) {
    Ui.SetText(ControlId::NameEdit, Host.DefaultRankName());
    Ui.SetVisible(ControlId::NameEntry, true);
  } else {
    Ui.SetVisible(ControlId::QuitButton, true);
  }
}

void GameController::ConfirmName() {
  Ui.SetVisible(ControlId::NameEntry, false);
  // A game starts only from the title screen, which withdraws the entry: the result is this game's.
  Host.RecordResult(Game.Mode, HighScoreResult(Game), Ui.Text(ControlId::NameEdit));
  Ui.SetVisible(ControlId::QuitButton, true);
}

void GameController::RecordOpenNameEntry() {
  if (Ui.Visible(ControlId::NameEntry)) ConfirmName();
}

void GameController::TimerTick() {
  switch (Game.State) {
    case GameState::Countdown:
      --Game.CountdownStep;
      if (Game.CountdownStep <= 0) {
        Ui.SetTimerInterval(ClockIntervalMs);
        BeginPlay();
      } else {
        Ui.SetText(ControlId::Message, FormatCountdown(Game.CountdownStep));
      }
      break;
    case GameState::Cleared:
      Ui.SetTimerEnabled(false);
      StartPuzzle();
      break;
    case GameState::Playing:
    case GameState::Hint:
    case GameState::Sliding: ClockTick(); break;
    case GameState::Idle:
    case GameState::GameOver:
      // The timer is off here; a tick that was already on its way changes nothing.
      break;
  }
}

void GameController::ClockTick() {
  if (ApplyClockTick(Game, Ui)) GameOver();
}

void GameController::NextPuzzle() {
  Ui.SetVisible(ControlId::NextButton, false);
  if (Game.Mode == GameMode::Free) {
    Ui.SetVisible(ControlId::QuitButton, false);
    EnableFreeSettings(Ui, false);
  }
  StartPuzzle();
}

void GameController::QuitToTitle() {
  ++PlayGeneration;
  ShowTitleScreen(false);
}

void GameController::ReturnToTitle() {
  // A result the player earned is never dropped for want of an OK.
  RecordOpenNameEntry();
  ++PlayGeneration;
  Ui.SetTimerEnabled(false);
  Game.State = GameState::Idle;
  ShowTitleScreen(false);
}

void GameController::ShowTitleScreen(bool scan) { kobaltix::ShowTitleScreen(Ui, Host, scan, Draw); }

void GameController::ShowGameScreen() { kobaltix::ShowGameScreen(Ui, Game.Mode); }

}  // namespace kobaltix
