// Keyboard play: an arrow key is a left press on the tile beside the gap.
#include "ArrowKeys.h"
#include "Controller.h"

namespace kobaltix {

std::optional<CellPosition> ArrowKeyCell(const PuzzleBoard& board, ArrowKey key) {
  CellPosition cell{board.BlankX, board.BlankY};
  switch (key) {
    case ArrowKey::Left: ++cell.Column; break;
    case ArrowKey::Up: ++cell.Row; break;
    case ArrowKey::Right: --cell.Column; break;
    case ArrowKey::Down: --cell.Row; break;
  }
  const bool inside = cell.Column >= 0 && cell.Row >= 0 && cell.Column < board.GridSize && cell.Row < board.GridSize;
  if (!inside) return std::nullopt;
  return cell;
}

void GameController::ArrowKeyDown(ArrowKey key) {
  if (Game.State != GameState::Playing || Pause.Paused) return;
  const std::optional<CellPosition> cell = ArrowKeyCell(Game.Puzzle, key);
  if (!cell) return;
  // The centre of the cell: the press goes the same way as the pointer's, slide, completion and all.
  const int32_t t = TileSize(Game.Puzzle.GridSize);
  Press(CellCentre(cell->Column, t), CellCentre(cell->Row, t), true);
  // A press that slid nothing is done; a slide's own end looks at the pointer.
  if (Running.Running != BoardAnimation::Kind::Slide) CursorFromPointer();
}

void GameController::CursorFromPointer() {
  // The press left the arrow for its cell, now the gap; the pointer itself may rest on a tile.
  const PixelPosition pointer = Ui.PointerPosition(ControlId::MainImage);
  MainImageMouseMove(pointer.X, pointer.Y);
}

}  // namespace kobaltix
