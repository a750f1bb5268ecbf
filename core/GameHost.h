// What the controller needs from drawing, the picture folder, the high-score tables and the toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameTypes.h"
#include "Random.h"

namespace kobaltix {

// Reports false once a new puzzle has been set up since the animation began (the player went back to the
// title and started a new game inside the animation's event processing). The board and images are then
// the new puzzle's, so the animation must stop drawing at once. A game over or a plain return to the title
// leaves it true: the frames finish on the old board, which still takes the slide.
using StillCurrentFn = std::function<bool()>;
// The reveal uncovers the picture in this many steps (outside Time Shock Mode).
constexpr int32_t RevealStepCount = 500;
// Called after each reveal step is shown, with the step number 1 … RevealStepCount.
using RevealStepFn = std::function<void(int32_t step)>;

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Takes the next picture and builds every image of the puzzle from the current board, toned sepia when
  // sepia is true. Throws std::exception with a readable message when the picture cannot be loaded.
  virtual void ComposePuzzleImages(bool sepia) = 0;
  // Animates the strip from (col, row) to the gap; the board still holds the gap before the move.
  // Processes pending events after each frame; checks stillCurrent() before every frame and returns
  // without drawing once it is false.
  virtual void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) = 0;
  // Uncovers the finished picture; see RevealStepFn. Time Shock Mode: one copy, no steps, no events.
  // Otherwise the same event processing and early stop as AnimateSlide; stepAction is not called after
  // the stop.
  virtual void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) = 0;
  virtual void ShowSolvedView() = 0;
  virtual void ShowBoardView() = 0;

  // The picture folder: pictures listed by the last scan, and a rescan whose shuffle takes its draws from
  // draw. The scan blocks until it is done.
  virtual int32_t PictureCount() const = 0;
  virtual void ScanPictureFolder(const DrawSource& draw) = 0;
  // Lets the toolkit process the events already pending, once, so that what was just shown is painted.
  virtual void ProcessPendingEvents() = 0;

  // The high-score tables. result is HighScoreResult of the ended game: true when it beats place 5 of
  // mode's table (never in Free Mode).
  virtual bool ResultQualifies(GameMode mode, int32_t result) const = 0;
  // The name last confirmed, offered in the next name entry.
  virtual std::string DefaultRankName() const = 0;
  // Enters a confirmed result in mode's table under name, which becomes the name offered next time.
  virtual void RecordResult(GameMode mode, int32_t result, const std::string& name) = 0;
};

}  // namespace kobaltix
