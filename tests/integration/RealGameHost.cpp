// Real host: the render library's images and animations, the store's qualification, recorded event processing.
#include "RealGameHost.h"

#include <stdexcept>

#include "Animation.h"
#include "Boards.h"

namespace kobaltix::test {

// A queued board replaces the one already in the game before the images are drawn, so that board
// and picture agree. With an empty queue the game's own board is kept.
void RealGameHost::ComposePuzzleImages(bool sepia) {
  if (!NextBoards.empty()) {
    const PuzzleBoard board = ParseBoard(NextBoards.front());
    // Taken off before the size check, so a board that is refused does not come back for the next
    // puzzle.
    NextBoards.pop_front();
    if (board.GridSize != Game.Puzzle.GridSize) {
      throw std::logic_error("board fixture of the wrong grid size for this puzzle");
    }
    Game.Puzzle = board;
  }
  Images.ComposePuzzleImages(Folder, Game.Puzzle, sepia);
}

// The hooks hold frame by reference and so must not be called after this method returns.
void RealGameHost::AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) {
  int32_t frame = 0;
  AnimationHooks hooks;
  hooks.StillCurrent = stillCurrent;
  hooks.ProcessEvents = [&] {
    ++SlideFramesDrawn;
    // An empty std::function throws when called, so the hook is tested first.
    if (DuringSlide) DuringSlide(frame);
    ++frame;
  };
  // The namespace is needed: the plain name would find this member function.
  kobaltix::AnimateSlide(Images, Game.Puzzle, Game.Mode, col, row, hooks);
}

void RealGameHost::RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) {
  int32_t step = 0;
  AnimationHooks hooks;
  hooks.StillCurrent = stillCurrent;
  hooks.ShowNow = [&] { ++ImmediateRepaints; };
  hooks.ProcessEvents = [&] {
    ++step;
    ++RevealStepsDrawn;
    if (DuringReveal) DuringReveal(step);
  };
  kobaltix::RevealPicture(Images, Game.Mode, stepAction, hooks);
}

void CopySamplePictures(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
  const std::filesystem::path samples = std::filesystem::path(KOBALTIX_SOURCE_DIR) / "assets" / "pict";
  // Throws if a source is missing or the target already exists.
  for (const char* name : names) std::filesystem::copy_file(samples / name, folder / name);
}

}  // namespace kobaltix::test
