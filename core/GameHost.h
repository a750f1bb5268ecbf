// What the controller needs from drawing, the picture folder, the high-score tables, Free Mode's best times and
// the window's event loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "BoardAnimation.h"
#include "GameTypes.h"
#include "Random.h"

namespace kobaltix {

// Every operation returns at once: work that takes long (a picture's decode) goes on beside the event loop,
// and what comes later (the end of a set-up, an animation's next frame, the title screen's scan) reaches the
// controller as an event of its own, never from inside the call that asked for it.
class GameHost {
 public:
  virtual ~GameHost() = default;

  // Takes the next picture and begins composing every image of the puzzle from the current board, toned sepia
  // when sepia is true, while the board is hidden; once the images are composed (or the picture has failed)
  // the host calls the controller's PuzzleComposed. Abandons a set-up still running.
  virtual void StartComposingPuzzle(bool sepia) = 0;
  // In PuzzleComposed: puts the composed images on the board surfaces and returns nullopt; or, when the picture
  // could not be loaded, returns the error's readable message (CompleteImage then holds the background alone,
  // MainImage and BufferImage what they held before).
  virtual std::optional<std::string> FinishComposingPuzzle() = 0;
  // The set-up begun last is of no use any more: it stops at its next stopping point and PuzzleComposed is
  // not called for it. The draws and the picture it took stay taken.
  virtual void AbandonComposingPuzzle() = 0;
  // The error box: the message, an error icon and one OK button. Returns once the player has closed it.
  virtual void ShowErrorBox(const std::string& message) = 0;

  // Draws frame (0 … frames − 1) of the slide of the strip from the pressed cell (col, row) toward the
  // gap; the board still holds the gap before the move. The frame shows at the next paint.
  virtual void DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) = 0;
  // Draws reveal step (1 … RevealStepCount) and shows it on the screen at once.
  virtual void DrawRevealStep(int32_t step) = 0;
  // A mode without a reveal (ModeRules::RevealsPicture): the finished picture at once, shown at the next paint.
  virtual void ShowCompletePicture() = 0;
  // The controller's AnimationTick is to run once, delay after this request (zero: on the next pass of the
  // event loop, after the events already waiting). A request made inside AnimationTick counts from the time
  // that tick was given. A second request before the tick replaces the first.
  virtual void RequestAnimationTick(std::chrono::microseconds delay) = 0;
  // The time between two reveal steps: RevealStepPace as played.
  virtual std::chrono::microseconds RevealStepTime() const = 0;
  virtual void ShowSolvedView() = 0;
  virtual void ShowBoardView() = 0;

  // The picture folder: pictures listed by the last scan, and a rescan whose shuffle takes its draws from
  // draw. The scan blocks until it is done.
  virtual int32_t PictureCount() const = 0;
  virtual void ScanPictureFolder(const DrawSource& draw) = 0;
  // The title screen's wait label has just been shown: the host paints it, and calls the controller's
  // ScanPictureFolder on the next pass of the event loop.
  virtual void ScheduleFolderScan() = 0;

  // The high-score tables. result is HighScoreResult of the ended game: true when it beats place 5 of
  // mode's table (never in Free Mode).
  virtual bool ResultQualifies(GameMode mode, int32_t result) const = 0;
  // The name last confirmed, offered in the next name entry.
  virtual std::string DefaultRankName() const = 0;
  // Enters a confirmed result in mode's table under name, which becomes the name offered next time.
  virtual void RecordResult(GameMode mode, int32_t result, const std::string& name) = 0;

  // Free Mode's best time on gridSize (3, 4 or 5) in tenths of a second; 0 while that grid has none.
  virtual int32_t FreeModeBestTenths(int32_t gridSize) const = 0;
  // A solved Free Mode puzzle on gridSize took tenths (1 or more): it becomes the grid's best, made today, when
  // the grid has none or it is faster. True when it did.
  virtual bool RecordFreeModeTime(int32_t gridSize, int32_t tenths) = 0;
};

}  // namespace kobaltix
