// Game flow: mode buttons, puzzle set-up, countdown and clock, the reveal, completion, game over, the side buttons
// and menu.
#include "Controller.h"

#include <algorithm>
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

// What is left of the wait from now until due; zero once due has passed.
std::chrono::microseconds Until(AnimationTime due, AnimationTime now) {
  return std::max(std::chrono::microseconds(0), std::chrono::ceil<std::chrono::microseconds>(due - now));
}

}  // namespace

GameController::GameController(GameData& game, Controls& controls, GameHost& host, DrawSource draw)
    : Game(game), Ui(controls), Host(host), Draw(std::move(draw)) {}

void GameController::StartStageMode() {
  EnterStageMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::StartTimeShockMode() {
  EnterTimeShockMode(Game, Ui);
  ShowGameScreen();
  StartPuzzle();
}

void GameController::StartFreeMode() {
  Game.Mode = GameMode::Free;
  Game.State = GameState::FreeModeReady;
  EnterFreeMode(Game, Ui);
  ShowGameScreen();
  ShowFreeBest();
}

void GameController::FreeGridChosen() {
  // The buttons also change off the Free Mode screen (start-up, tests); the group shows only there.
  if (Game.Mode == GameMode::Free && Ui.Visible(ControlId::FreeSettings)) ShowFreeBest();
}

void GameController::ShowFreeBest() {
  const int32_t best = Host.FreeModeBestTenths(ChosenFreeGrid(Ui));
  if (best > 0) {
    Ui.SetCaption(ControlId::ScoreCaption, GameCaption::Best);
    Ui.SetText(ControlId::ScoreValue, FormatClockWithTenths(best));
  }
  Ui.SetVisible(ControlId::ScoreCaption, best > 0);
}

void GameController::StartPuzzle() {
  // A new board and new images: an animation still running belongs to the old puzzle.
  Running = {};
  Pause.Paused = false;
  Pause.ShortenedInterval = false;
  Ui.SetVisible(ControlId::MainImage, false);
  ApplyPuzzleRules(Game, Ui);
  Game.Puzzle.ResetAndShuffleMoves(ScrambleMoves(Game.Mode, Game.StageNumber), Draw);
  Game.State = GameState::SettingUp;
  Host.StartComposingPuzzle(PuzzleInSepia(Game, Ui));
}

void GameController::PuzzleComposed() {
  if (Game.State != GameState::SettingUp) return;
  if (const std::optional<std::string> error = Host.FinishComposingPuzzle()) {
    Host.ShowErrorBox(*error);
    // The run does not end on a dead screen: what a game over offers now, or Free Mode's next choice.
    if (Game.Mode == GameMode::Free) {
      Game.State = GameState::FreeModeReady;
      Ui.SetVisible(ControlId::QuitButton, true);
      Ui.SetVisible(ControlId::NextButton, true);
      EnableFreeSettings(Ui, true);
    } else {
      EndGame(false);
    }
    return;
  }
  Game.State = GameState::Countdown;
  Game.CountdownStep = 4;
  Ui.SetFontColor(ControlId::Message, TextColor::Black);
  Ui.SetCaption(ControlId::Message, GameCaption::Ready);
  Ui.SetVisible(ControlId::Message, true);
  Ui.SetTimerInterval(CountdownIntervalMs);
  Ui.SetTimerEnabled(true);
  // A set-up that ended while the player was away begins its countdown paused.
  PauseIfAway();
}

void GameController::BeginPlay() {
  Ui.SetVisible(ControlId::Message, false);
  if (RulesOf(Game.Mode).OffersHint) {
    Ui.SetCaption(ControlId::HintButton, GameCaption::Hint);
    Ui.SetDown(ControlId::HintButton, false);
    Ui.SetVisible(ControlId::HintButton, true);
  }
  Ui.SetVisible(ControlId::MainImage, true);
  Game.State = GameState::Playing;
}

void GameController::CompletePuzzle() {
  Ui.SetTimerEnabled(false);
  Game.State = GameState::Cleared;
  // The time counts when the last tile lands, not after the reveal; a run that ends during the reveal keeps it.
  NewFreeBest =
      Game.Mode == GameMode::Free && Host.RecordFreeModeTime(Game.Puzzle.GridSize, std::max(1, Game.TimeTenths));
  if (!RulesOf(Game.Mode).RevealsPicture) {
    Host.ShowCompletePicture();
    OfferNextStep();
    return;
  }
  Ui.SetVisible(ControlId::HintButton, false);
  // The reveal's first pass fixes the time its steps count from.
  Running = {};
  Running.Running = BoardAnimation::Kind::Reveal;
  Host.RequestAnimationTick({});
}

void GameController::AnimationTick(AnimationTime now) {
  switch (Running.Running) {
    case BoardAnimation::Kind::None: break;  // asked for by an animation that has since stopped
    case BoardAnimation::Kind::Slide: AdvanceSlide(); break;
    case BoardAnimation::Kind::Reveal: AdvanceReveal(now); break;
  }
}

void GameController::AdvanceReveal(AnimationTime now) {
  if (Running.Drawn == RevealStepCount) {
    Running = {};
    OfferNextStep();
    return;
  }
  if (!Running.Start) Running.Start = now;
  // Paced from the start, not from step to step, so slow steps do not add up beyond the second; a late step
  // is followed by the next one on the next pass, one step a pass.
  const std::chrono::microseconds pace = Host.RevealStepTime();
  const AnimationTime due = *Running.Start + (Running.Drawn + 1) * pace;
  if (now < due) {
    Host.RequestAnimationTick(Until(due, now));
    return;
  }
  const int32_t step = ++Running.Drawn;
  Host.DrawRevealStep(step);
  if (RulesOf(Game.Mode).KeepsScore) {
    Ui.SetText(ControlId::ScoreValue, FormatScore(RevealScore(step, Game.TimeTenths, Game.TotalScore)));
  }
  const AnimationTime next = step == RevealStepCount ? now : *Running.Start + (step + 1) * pace;
  Host.RequestAnimationTick(Until(next, now));
}

void GameController::OfferNextStep() {
  if (const int32_t pause = RulesOf(Game.Mode).PauseBetweenStagesMs; pause > 0) {
    Game.State = GameState::BetweenStages;
    Ui.SetTimerInterval(pause);
    Ui.SetTimerEnabled(true);
    PauseIfAway();
    return;
  }
  switch (Game.Mode) {
    case GameMode::Stage:
      ApplyScoreRule(Game);
      Ui.SetCaption(ControlId::NextButton, GameCaption::Next);
      Ui.SetVisible(ControlId::NextButton, true);
      break;
    case GameMode::TimeShock: break;  // its pause, above
    case GameMode::Free:
      ShowFreeBest();
      if (NewFreeBest) {
        Ui.SetFontColor(ControlId::Message, TextColor::Red);
        Ui.SetCaption(ControlId::Message, GameCaption::NewRecord);
        Ui.SetVisible(ControlId::Message, true);
      }
      Ui.SetVisible(ControlId::QuitButton, true);
      Ui.SetVisible(ControlId::NextButton, true);
      EnableFreeSettings(Ui, true);
      break;
  }
}

void GameController::GameOver() { EndGame(true); }

void GameController::EndGame(bool sayGameOver) {
  Ui.SetTimerEnabled(false);
  Game.State = GameState::GameOver;
  if (sayGameOver) {
    Ui.SetFontColor(ControlId::Message, TextColor::Red);
    Ui.SetCaption(ControlId::Message, GameCaption::GameOver);
    Ui.SetVisible(ControlId::Message, true);
  }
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
  // Stopped by the pause; a tick already on its way changes nothing.
  if (Pause.Paused) return;
  // The first tick after a resume ended what was left of an interval; the period is whole again.
  if (Pause.ShortenedInterval) {
    Pause.ShortenedInterval = false;
    Ui.SetTimerInterval(TimerPeriodMs());
  }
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
    case GameState::BetweenStages:
      Ui.SetTimerEnabled(false);
      StartPuzzle();
      break;
    case GameState::Playing:
    case GameState::Hint:
    case GameState::Sliding: ClockTick(); break;
    case GameState::Idle:
    case GameState::Cleared:
    case GameState::FreeModeReady:
    case GameState::GameOver:
    case GameState::SettingUp:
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
    NewFreeBest = false;
    Ui.SetVisible(ControlId::Message, false);
    Ui.SetVisible(ControlId::QuitButton, false);
    EnableFreeSettings(Ui, false);
  }
  StartPuzzle();
}

void GameController::QuitButtonToTitle() { ShowTitleScreen(false); }

void GameController::AbandonGameToTitle() {
  // A result the player earned is never dropped for want of an OK.
  RecordOpenNameEntry();
  if (Game.State == GameState::SettingUp) Host.AbandonComposingPuzzle();
  // The reveal stops where it is; a slide goes on to land on the board model, which matches its picture.
  if (Running.Running == BoardAnimation::Kind::Reveal) Running = {};
  Ui.SetTimerEnabled(false);
  Pause.Paused = false;
  Pause.ShortenedInterval = false;
  Game.State = GameState::Idle;
  ShowTitleScreen(false);
}

void GameController::ShowTitleScreen(bool scan) { kobaltix::ShowTitleScreen(Ui, Host, scan); }

void GameController::ScanPictureFolder() { kobaltix::ScanTitleFolder(Ui, Host, Draw); }

void GameController::ShowGameScreen() { kobaltix::ShowGameScreen(Ui, Game.Mode); }

}  // namespace kobaltix
