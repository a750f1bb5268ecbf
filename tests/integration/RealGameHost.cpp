// Real host: the render library's composition and animation frames, the store's qualification, queued events.
#include "RealGameHost.h"

#include <stdexcept>
#include <utility>

#include "Animation.h"
#include "Boards.h"
#include "PictureLoader.h"

namespace kobaltix::test {

// Composes puzzles and draws frames with the real picture code, but queues its deliveries so that
// a test decides when they happen. StartComposingPuzzle does the work at once and keeps the
// surfaces and any picture error; FinishComposingPuzzle later hands both over, or
// AbandonComposingPuzzle drops them.
void RealGameHost::StartComposingPuzzle(bool sepia) {
  if (!NextBoards.empty()) {
    const PuzzleBoard board = ParseBoard(NextBoards.front());
    NextBoards.pop_front();
    if (board.GridSize != Game.Puzzle.GridSize) {
      throw std::logic_error("board fixture of the wrong grid size for this puzzle");
    }
    Game.Puzzle = board;
  }
  // The window's set-up thread does the same on the surfaces the board lends it meanwhile.
  Composed = Images.Lend();
  ComposeError.clear();
  try {
    ComposePuzzleSurfaces(*Composed, Images.Scale(), Images.Sepia, Folder.TakeNextPicture(), Game.Puzzle, sepia);
  } catch (const PictureError& error) {
    ComposeError = error.what();
  }
  Queued.PuzzleComposed = true;
}

// Needs surfaces from an earlier start. They go on the board even after a picture error, which is
// returned only afterwards.
std::optional<std::string> RealGameHost::FinishComposingPuzzle() {
  Images.Adopt(std::move(*Composed), Images.Scale());
  Composed.reset();
  if (!ComposeError.empty()) return ComposeError;
  return std::nullopt;
}

void RealGameHost::AbandonComposingPuzzle() {
  Composed.reset();
  // Cancels the queued delivery too; otherwise the finish would run with no surfaces to adopt.
  Queued.PuzzleComposed = false;
}

void RealGameHost::DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) {
  kobaltix::DrawSlideFrame(Images, Game.Puzzle, col, row, frames, frame);
  ++SlideFramesDrawn;
}

void RealGameHost::DrawRevealStep(int32_t step) {
  kobaltix::DrawRevealStep(Images, step);
  ++RevealStepsDrawn;
}

void RealGameHost::ShowCompletePicture() { kobaltix::ShowCompletePicture(Images); }

// The folder must exist, and copy_file throws if a name is already there.
void CopySamplePictures(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
  const std::filesystem::path samples = std::filesystem::path(KOBALTIX_SOURCE_DIR) / "assets" / "pict";
  for (const char* name : names) std::filesystem::copy_file(samples / name, folder / name);
}

}  // namespace kobaltix::test
