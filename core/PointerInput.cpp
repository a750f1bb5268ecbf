// Pointer input: presses on the board slide a line of tiles, movement sets the cursor, Hint toggles the picture.
#include "Controller.h"

namespace kobaltix {

namespace {

constexpr int32_t PressAreaLast = PlayAreaStart + PlayAreaSize - 1;  // last pixel that maps to a cell
// The hand area reaches one pixel further than the press area.
constexpr int32_t CursorAreaLast = PlayAreaStart + PlayAreaSize;

bool InSpan(int32_t v, int32_t first, int32_t last) { return first <= v && v <= last; }

}  // namespace

void GameController::SetCursor(CursorShape cursor) {
  if (Ui.Cursor(ControlId::MainImage) != cursor) Ui.SetCursor(ControlId::MainImage, cursor);
}

void GameController::MainImageMouseDown(MouseButton button, int32_t x, int32_t y) {
  if (button != MouseButton::Left || Game.State != GameState::Playing) return;

  PuzzleBoard& board = Game.Puzzle;
  if (InSpan(x, PlayAreaStart, PressAreaLast) && InSpan(y, PlayAreaStart, PressAreaLast)) {
    const int32_t col = (x - PlayAreaStart) / board.TileSize;
    const int32_t row = (y - PlayAreaStart) / board.TileSize;
    if (board.CanSlide(col, row)) {
      Game.State = GameState::Sliding;
      const uint64_t puzzle = PuzzleGeneration;
      const uint64_t play = PlayGeneration;
      Host.AnimateSlide(col, row, [this, puzzle] { return PuzzleGeneration == puzzle; });

      // The clock or the menu may have ended this round inside the animation. The board still takes the
      // slide so that it matches the picture, unless a new puzzle has replaced it; whatever state was set
      // meanwhile stands, and the press ends here.
      if (PuzzleGeneration != puzzle) return;
      board.SlideBlankTo(col, row);
      MainImageMouseMove(x, y);
      if (PlayGeneration != play || Game.State != GameState::Sliding) return;
      Game.State = GameState::Playing;
    }
  }

  if (board.IsSolved()) CompletePuzzle();
}

void GameController::MainImageMouseMove(int32_t x, int32_t y) {
  if (Game.State != GameState::Playing) {
    SetCursor(CursorShape::Default);
    return;
  }
  if (!InSpan(x, PlayAreaStart, CursorAreaLast) || !InSpan(y, PlayAreaStart, CursorAreaLast)) {
    SetCursor(CursorShape::Default);
    return;
  }
  const PuzzleBoard& board = Game.Puzzle;
  const int32_t gx0 = board.BlankX * board.TileSize + PlayAreaStart;
  const int32_t gx1 = (board.BlankX + 1) * board.TileSize + PlayAreaStart;
  const int32_t gy0 = board.BlankY * board.TileSize + PlayAreaStart;
  const int32_t gy1 = (board.BlankY + 1) * board.TileSize + PlayAreaStart;
  const bool insideGap = gx0 < x && x < gx1 && gy0 < y && y < gy1;
  SetCursor(insideGap ? CursorShape::Default : CursorShape::HandPoint);
}

void GameController::ToggleHint() {
  switch (Game.State) {
    case GameState::Playing:
      Game.State = GameState::Hint;
      Host.ShowSolvedView();
      Ui.SetDown(ControlId::HintButton, true);
      break;
    case GameState::Hint:
      Host.ShowBoardView();
      Game.State = GameState::Playing;
      Ui.SetDown(ControlId::HintButton, false);
      break;
    default: break;
  }
}

}  // namespace kobaltix
