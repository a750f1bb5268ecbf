// The pause: a clock or countdown stops while the player is away from the window and goes on when they return.
#include <algorithm>

#include "Controller.h"
#include "Formats.h"
#include "Rules.h"

namespace kobaltix {

int32_t GameController::TimerPeriodMs() const {
  switch (Game.State) {
    case GameState::Countdown: return CountdownIntervalMs;
    case GameState::BetweenStages: return RulesOf(Game.Mode).PauseBetweenStagesMs;
    default: return ClockIntervalMs;
  }
}

void GameController::WindowPresenceChanged(const WindowPresence& presence) {
  Pause.Presence = presence;
  // Coming back does not resume: the player's press or key does.
  PauseIfAway();
}

void GameController::PauseIfAway() {
  if (Pause.Paused || !PlayerAway(Pause.Presence)) return;
  // A clock or countdown runs: the countdown, play (a slide pauses once it has landed, in EndSlide), and a mode's
  // pause between stages (Time Shock's second). A reveal runs no clock.
  const GameState state = Game.State;
  const bool clockRuns = state == GameState::Countdown || state == GameState::Playing || state == GameState::Hint ||
                         state == GameState::BetweenStages;
  if (!clockRuns) return;
  Pause.RemainingMs = std::clamp(Ui.TimerRemainingMs(), 0, TimerPeriodMs());
  Ui.SetTimerEnabled(false);
  Pause.Paused = true;
  SetCursor(CursorShape::Default);
  Ui.SetVisible(ControlId::MainImage, false);
  Ui.SetFontColor(ControlId::Message, TextColor::Red);
  Ui.SetCaption(ControlId::Message, GameCaption::Pause);
  Ui.SetVisible(ControlId::Message, true);
}

void GameController::ResumeFromPause() {
  if (!Pause.Paused) return;
  // A press or key reaches only a window the player is at.
  Pause.Presence.Minimized = false;
  Pause.Presence.Active = true;
  Pause.Paused = false;
  if (Game.State == GameState::Countdown) {
    // The board stays hidden until play begins; the countdown shows where it was.
    Ui.SetFontColor(ControlId::Message, TextColor::Black);
    if (Game.CountdownStep >= 4) {
      Ui.SetCaption(ControlId::Message, GameCaption::Ready);
    } else {
      Ui.SetText(ControlId::Message, FormatCountdown(Game.CountdownStep));
    }
  } else {
    // The image view still holds what it showed, the board or the solved picture.
    Ui.SetVisible(ControlId::Message, false);
    Ui.SetVisible(ControlId::MainImage, true);
  }
  Ui.SetTimerInterval(Pause.RemainingMs);
  Pause.ShortenedInterval = true;
  Ui.SetTimerEnabled(true);
  CursorFromPointer();
}

}  // namespace kobaltix
