// The game controller: mode buttons, the two screens, puzzle set-up, the "Ready" countdown, the clock on
// GameTimer, the slide and reveal animations, completion, game over and the name entry, "Next"/"Start", "Quit",
// the menu's return to the title, and the pointer, key and hint handlers.
#pragma once

#include <cstdint>

#include "ArrowKeys.h"
#include "BoardAnimation.h"
#include "BoardGeometry.h"
#include "Controls.h"
#include "GameData.h"
#include "GameHost.h"
#include "Random.h"

namespace kobaltix {

// What the window reports of itself. Active: the application has the focus; where the platform cannot tell
// (ActivationKnown false: no window manager on X11, the offscreen platform), only a minimize counts.
struct WindowPresence {
  bool Minimized = false;
  bool Active = true;
  bool ActivationKnown = true;
};

// The player is away from a window in this presence: a timed puzzle pauses.
constexpr bool PlayerAway(const WindowPresence& presence) {
  return presence.Minimized || (presence.ActivationKnown && !presence.Active);
}

// The pointer button of a press on the board image.
enum class MouseButton : int32_t { Left, Right, Middle };

// GameTimer intervals, in milliseconds.
constexpr int32_t CountdownIntervalMs = 750;
constexpr int32_t ClockIntervalMs = 100;  // one tick is one tenth of a second on the clock

// Runs one game at a time on the user-interface thread. The window calls its event handlers for the matching
// click, key, tick or pointer event, for an animation's next pass (AnimationTick), for the end of a set-up
// (PuzzleComposed) and for the title screen's scan (ScanPictureFolder); tests call them the same way. The
// other public operations (StartPuzzle, BeginPlay, CompletePuzzle, GameOver, ShowTitleScreen, ShowGameScreen)
// are steps those handlers take, public so that tests, benchmarks and start-up can take one where a handler
// would. Each handler runs to its end before the next begins: the animations are state (Animation()) that
// AnimationTick moves on, and a set-up ends in PuzzleComposed.
//
// The controller keeps references to the three objects; they must outlive it. Each puzzle's scramble takes
// its draws from draw, the source the folder scan shares.
class GameController {
 public:
  GameController(GameData& game, Controls& controls, GameHost& host, DrawSource draw = RandomDraw);

  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // Title screen mode buttons. Stage and Time Shock start their first puzzle at once; Free Mode waits
  // for "Start".
  void StartStageMode();
  void StartTimeShockMode();
  void StartFreeMode();

  // Sets up one puzzle: the rules, the board reset and scrambled, then the images composed by the host while
  // the state is SettingUp (MainImage hidden, no timer). PuzzleComposed starts its countdown. Stops any
  // animation of the puzzle before.
  void StartPuzzle();
  // The host has composed the images StartPuzzle asked for. Starts the countdown on GameTimer (750 ms); or,
  // for a picture that cannot be loaded, shows the error box and then ends the run: in Stage and Time Shock
  // Mode as a game over does, without "Game Over"; in Free Mode with "Quit" and "Start" offered again.
  // Outside SettingUp it does nothing.
  void PuzzleComposed();
  // The last countdown tick: the board becomes playable.
  void BeginPlay();
  // A solved board: stops the clock and begins the reveal; its last step scores and offers the next step.
  void CompletePuzzle();
  // The clock reached 0: stops the clock, shows "Game Over", then the high-score qualification.
  void GameOver();

  // One tick of GameTimer: a countdown step, a clock tick, or the start of the next Time Shock stage.
  void TimerTick();
  // One pass of the running animation at now (the host's RequestAnimationTick): the slide's next frame, the
  // reveal's next step when its time has come, or the animation's end. Without one, nothing.
  void AnimationTick(AnimationTime now);
  // A grid radio button was chosen: Free Mode's Score group shows that grid's best.
  void FreeGridChosen();
  // "Next" (Stage Mode) or "Start" (Free Mode).
  void NextPuzzle();
  // "Quit": back to the title screen; the game state keeps its value.
  void QuitButtonToTitle();
  // The name entry's OK: records the ended game's result under NameEdit's text as it is, hides the name
  // entry and shows "Quit". The state stays GameOver.
  void ConfirmName();
  // Menu "タイトルへ戻る(&T)": abandons the game in any state: a name entry still open is recorded first, a
  // set-up is dropped, a reveal stops where it is; a slide still lands on the board model, which no longer
  // becomes playable.
  void AbandonGameToTitle();
  // The game screen is being left (the menu's return to the title, the window closing, a signal): a name
  // entry still open records its result under NameEdit's text as it stands, as its OK would. Else nothing.
  void RecordOpenNameEntry();

  // The window's two screens (see Screens.h). The title screen's rescan draws from the scrambles' source;
  // it runs in ScanPictureFolder, on the pass after the wait label was shown. Start-up and the folder dialog
  // call ShowTitleScreen too.
  void ShowTitleScreen(bool scan);
  void ScanPictureFolder();
  void ShowGameScreen();

  // Pointer events over the 400 × 400 board image; x and y are pixels from its top-left corner.
  void MainImageMouseDown(MouseButton button, int32_t x, int32_t y);
  void MainImageMouseMove(int32_t x, int32_t y);
  // The Hint button: toggles between the board and the solved picture while playing.
  void ToggleHint();
  // An arrow key: while Playing, a left press on the centre of ArrowKeyCell, after which (once its slide is
  // done) the cursor takes the shape for where the pointer really is; otherwise, or toward an edge with no
  // tile, nothing at all.
  void ArrowKeyDown(ArrowKey key);

  // The pause. While a clock or countdown runs (the countdown, play, Time Shock's second between stages), the
  // game pauses whenever the player is away (PlayerAway); a slide finishes first, a reveal never pauses. Paused,
  // GameTimer stops and keeps what was left of its interval, the board is hidden, Message shows "Pause", and
  // presses, arrow keys and Hint do nothing.
  void WindowPresenceChanged(const WindowPresence& presence);
  // The player, with the window active, pressed on the board's rectangle or a key that resumes: the board (or
  // the hint view) comes back as it was and the clock goes on. The caller lets the press do nothing else.
  void ResumeFromPause();
  bool Paused() const { return Pause.Paused; }

  // The animation running now, if any.
  const BoardAnimation& Animation() const { return Running; }

 private:
  // A left press at (x, y) in Playing; fromKey: an arrow key's.
  void Press(int32_t x, int32_t y, bool fromKey);
  void AdvanceSlide();
  void EndSlide();
  void AdvanceReveal(AnimationTime now);
  // Step 3 of the completion, after the reveal: score and what is offered next, by mode.
  void OfferNextStep();
  // The end of a game in Stage or Time Shock Mode: sayGameOver shows "Game Over", then the qualification.
  void EndGame(bool sayGameOver);
  void ClockTick();
  // The chosen grid's best in the Score group, hidden while it has none.
  void ShowFreeBest();
  // Pauses when the player is away and a clock or countdown runs now.
  void PauseIfAway();
  // GameTimer's period in the state now.
  int32_t TimerPeriodMs() const;
  void SetCursor(CursorShape cursor);
  void CursorFromPointer();

  GameData& Game;
  Controls& Ui;
  GameHost& Host;
  const DrawSource Draw;
  BoardAnimation Running;
  // The solved Free Mode puzzle set a new best: "New Record" after its reveal.
  bool NewFreeBest = false;
  struct PauseState {
    WindowPresence Presence;
    bool Paused = false;
    // What was left of GameTimer's interval when it stopped; the tick after the resume restores the period.
    int32_t RemainingMs = 0;
    bool ShortenedInterval = false;
  } Pause;
};

}  // namespace kobaltix
