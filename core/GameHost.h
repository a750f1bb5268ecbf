// What the controller needs from drawing, the high-score tables and the window's two screens.
#pragma once

#include <cstdint>
#include <functional>

namespace kobaltix {

// Reports false once the puzzle that started an animation is no longer the current one
// (the player returned to the title, or a new game began, inside the animation's event processing).
using StillCurrentFn = std::function<bool()>;
// Called after each reveal step is shown, with the step number 1 … 500.
using RevealStepFn = std::function<void(int32_t step)>;

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Takes the next picture and builds every image of the puzzle from the current board.
  // Throws std::exception with a readable message when the picture cannot be loaded.
  virtual void ComposePuzzleImages() = 0;
  // Animates the strip from (col, row) to the gap; the board still holds the gap before the move.
  // Processes pending events after each frame; stops drawing once stillCurrent() is false.
  virtual void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) = 0;
  // Uncovers the finished picture; see RevealStepFn. Same event processing and early stop.
  virtual void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) = 0;
  virtual void ShowSolvedView() = 0;
  virtual void ShowBoardView() = 0;
  // The last step of a game over: opens the name entry for a qualifying result, else shows "Quit".
  virtual void QualifyResult() = 0;
  virtual void ShowGameScreen() = 0;
  virtual void ShowTitleScreen(bool scan) = 0;
};

}  // namespace kobaltix
