// Pointer input: presses on the board slide a line of tiles, movement sets the cursor, Hint toggles the picture.
#include "Controller.h"
#include "Rules.h"

#include <utility>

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
  if (button != MouseButton::Left || Game.State != GameState::Playing || Pause.Paused) return;
  Press(x, y, false);
}

void GameController::Press(int32_t x, int32_t y, bool fromKey) {
  const PuzzleBoard& board = Game.Puzzle;
  if (InSpan(x, PlayAreaStart, PressAreaLast) && InSpan(y, PlayAreaStart, PressAreaLast)) {
    const int32_t col = CellIndexAt(x, TileSize(board.GridSize));
    const int32_t row = CellIndexAt(y, TileSize(board.GridSize));
    if (board.CanSlide(col, row)) {
      // The first frame now, each further one on a pass of its own; the model moves and the solved test runs
      // on the pass after the last frame (EndSlide).
      Game.State = GameState::Sliding;
      Running = {};
      Running.Running = BoardAnimation::Kind::Slide;
      Running.Col = col;
      Running.Row = row;
      Running.Frames = RulesOf(Game.Mode).SlideFrames;
      Running.PressX = x;
      Running.PressY = y;
      Running.FromKey = fromKey;
      AdvanceSlide();
      return;
    }
  }
  if (board.IsSolved()) CompletePuzzle();
}

void GameController::AdvanceSlide() {
  if (Running.Drawn == Running.Frames) {
    EndSlide();
    return;
  }
  Host.DrawSlideFrame(Running.Col, Running.Row, Running.Frames, Running.Drawn++);
  Host.RequestAnimationTick({});
}

void GameController::EndSlide() {
  const BoardAnimation slide = std::exchange(Running, {});
  // The model follows the picture, whatever ran between the frames.
  Game.Puzzle.SlideBlankTo(slide.Col, slide.Row);
  // Still Sliding: the cursor refresh sets the arrow (the pressed cell is now the gap).
  MainImageMouseMove(slide.PressX, slide.PressY);
  // The clock or the menu ended this round between the frames: that state stands, and the board does not
  // become playable again.
  if (Game.State != GameState::Sliding) return;
  Game.State = GameState::Playing;
  if (Game.Puzzle.IsSolved()) {
    CompletePuzzle();
  } else {
    // The player left during the slide: the pause begins now that it has landed.
    PauseIfAway();
  }
  if (slide.FromKey) CursorFromPointer();
}

void GameController::MainImageMouseMove(int32_t x, int32_t y) {
  if (Game.State != GameState::Playing || Pause.Paused) {
    SetCursor(CursorShape::Default);
    return;
  }
  if (!InSpan(x, PlayAreaStart, CursorAreaLast) || !InSpan(y, PlayAreaStart, CursorAreaLast)) {
    SetCursor(CursorShape::Default);
    return;
  }
  const PuzzleBoard& board = Game.Puzzle;
  const int32_t t = TileSize(board.GridSize);
  const int32_t gx0 = CellEdge(board.BlankX, t);
  const int32_t gx1 = CellEdge(board.BlankX + 1, t);
  const int32_t gy0 = CellEdge(board.BlankY, t);
  const int32_t gy1 = CellEdge(board.BlankY + 1, t);
  const bool insideGap = gx0 < x && x < gx1 && gy0 < y && y < gy1;
  SetCursor(insideGap ? CursorShape::Default : CursorShape::HandPoint);
}

void GameController::ToggleHint() {
  if (Pause.Paused) return;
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
