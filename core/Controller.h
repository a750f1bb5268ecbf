// The game controller: mode buttons, the two screens, puzzle set-up, the "Ready" countdown, the clock on
// GameTimer, completion, game over and the name entry, "Next"/"Start", "Quit", the menu's return to the title,
// and the pointer, key and hint handlers.
#pragma once

#include <cstdint>

#include "ArrowKeys.h"
#include "Controls.h"
#include "GameData.h"
#include "GameHost.h"
#include "Random.h"

namespace kobaltix {

// The pointer button of a press on the board image.
enum class MouseButton : int32_t { Left, Right, Middle };

// GameTimer intervals, in milliseconds.
constexpr int32_t CountdownIntervalMs = 750;
constexpr int32_t ClockIntervalMs = 100;  // one tick is one tenth of a second on the clock
constexpr int32_t TimeShockPauseMs = 1000;

// Runs one game at a time on the user-interface thread. Every public operation is an event handler: the
// window calls it for the matching click, tick or pointer event, and tests call it the same way.
//
// The controller keeps references to the three objects; they must outlive it. Each puzzle's scramble takes
// its draws from draw, the source the folder scan shares. Handlers may be re-entered
// from inside AnimateSlide and RevealPicture (the host processes pending events between frames); the
// controller tolerates any handler running there, including a return to the title and a whole new game.
class GameController {
 public:
  GameController(GameData& game, Controls& controls, GameHost& host, DrawSource draw = RandomDraw);

  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // Title screen mode buttons. Stage and Time Shock start their first puzzle at once; Free Mode waits
  // for "Start". An exception from ComposePuzzleImages propagates (see StartPuzzle).
  void StartStageMode();
  void StartTimeShockMode();
  void StartFreeMode();

  // Sets up one puzzle and starts its countdown on GameTimer (750 ms). If ComposePuzzleImages throws, the
  // exception propagates with MainImage hidden and the game state as it was before the call; the board has
  // already been reset and scrambled, and any running animation has been told to stop.
  void StartPuzzle();
  // The last countdown tick: the board becomes playable.
  void BeginPlay();
  // A solved board: stops the clock, reveals the picture, then scores and offers the next step.
  void CompletePuzzle();
  // The clock reached 0: stops the clock, shows "Game Over", then the high-score qualification.
  void GameOver();

  // One tick of GameTimer: a countdown step, a clock tick, or the start of the next Time Shock stage.
  void TimerTick();
  // "Next" (Stage Mode) or "Start" (Free Mode).
  void NextPuzzle();
  // "Quit": back to the title screen; the game state keeps its value.
  void QuitToTitle();
  // The name entry's OK: records the ended game's result under NameEdit's text as it is, hides the name
  // entry and shows "Quit". The state stays GameOver.
  void ConfirmName();
  // Menu "タイトルへ戻る(&T)": abandons the game in any state; a name entry still open is recorded first.
  void ReturnToTitle();
  // The game screen is being left (the menu's return to the title, the window closing, a signal): a name
  // entry still open records its result under NameEdit's text as it stands, as its OK would. Else nothing.
  void RecordOpenNameEntry();

  // The window's two screens (see Screens.h). The title screen's rescan draws from the scrambles' source.
  // Start-up and the folder dialog call ShowTitleScreen too.
  void ShowTitleScreen(bool scan);
  void ShowGameScreen();

  // Pointer events over the 400 × 400 board image; x and y are pixels from its top-left corner.
  void MainImageMouseDown(MouseButton button, int32_t x, int32_t y);
  void MainImageMouseMove(int32_t x, int32_t y);
  // The Hint button: toggles between the board and the solved picture while playing.
  void ToggleHint();
  // An arrow key: while Playing, a left press on the centre of ArrowKeyCell, after which the cursor takes the
  // shape for where the pointer really is; otherwise, or toward an edge with no tile, nothing at all.
  void ArrowKeyDown(ArrowKey key);

 private:
  // Identity of the puzzle whose board and images are current; changes when a new puzzle is set up.
  // An animation draws only while its puzzle is current, and a press applies its slide only then.
  uint64_t PuzzleGeneration = 0;
  // Identity of the current round of play; changes whenever play of a puzzle ends or is abandoned
  // (new puzzle, game over, return to the title, new game). A press or completion that finds it changed
  // after its animation leaves the new state standing.
  uint64_t PlayGeneration = 0;

  void ClockTick();
  void SetCursor(CursorShape cursor);

  GameData& Game;
  Controls& Ui;
  GameHost& Host;
  const DrawSource Draw;
};

}  // namespace kobaltix
