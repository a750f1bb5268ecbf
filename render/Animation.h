// The slide animation of a line of tiles and the growing-square reveal of the finished picture.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "Board.h"
#include "GameHost.h"
#include "GameTypes.h"
#include "PuzzleImages.h"
#include "Surface.h"

namespace kobaltix {

using SteadyTime = std::chrono::steady_clock::time_point;

// The game's reveal pace: 500 steps of at least 2 ms, about one second in all.
constexpr std::chrono::milliseconds RevealStepPace{2};

// What the window supplies; drawing cannot reach the window itself. Any hook may be left empty.
struct AnimationHooks {
  // MainImage changed; repaint it at the next chance (the event processing that follows).
  std::function<void()> Invalidate;
  // Repaint MainImage on the screen now, not merely mark it.
  std::function<void()> ShowNow;
  // Let the toolkit handle all pending events (timer ticks, menu commands, paints).
  std::function<void()> ProcessEvents;
  // False once the game that started the animation has moved on; drawing then stops at once.
  // Checked before each frame is drawn and after each event processing. Empty means always true.
  StillCurrentFn StillCurrent;

  // The reveal's pace: step i (1 … 500) is drawn no earlier than i · RevealStep after the reveal began.
  // Zero draws each step as soon as the previous one is done.
  std::chrono::milliseconds RevealStep{0};
  // Waiting for a step: let the toolkit handle events, as ProcessEvents does, until Now() reaches due or
  // until at least one event has been handled; the reveal calls it again while Now() < due. Empty: the
  // reveal calls ProcessEvents instead.
  std::function<void(SteadyTime due)> ProcessEventsUntil;
  // The clock of the pace; empty means std::chrono::steady_clock::now.
  std::function<SteadyTime()> Now;
};

// 1 frame in Time Shock Mode, 6 otherwise.
int32_t SlideFrameCount(GameMode mode);

// Rectangles of one slide frame: the strip is read from Source of MainImage and written to Destination of
// BufferImage.
struct SlideFrameRects {
  Rect Source;
  Rect Destination;
  friend constexpr bool operator==(const SlideFrameRects&, const SlideFrameRects&) = default;
};

// Frame frame (0 … frames − 1) of a slide of the strip from the pressed cell (col, row) to the gap of board.
// Precondition: board.CanSlide(col, row); frames divides TileSize.
SlideFrameRects SlideFrame(const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames, int32_t frame);

// Moves the strip from the pressed cell (col, row) one cell toward the gap, SlideFrameCount(mode) frames.
// Each frame: black patch on the pressed cell of BufferImage, the strip one step further, BufferImage's
// board half onto MainImage, Invalidate, ProcessEvents. Preconditions: board still holds the gap before the
// move; BufferImage's board half equals MainImage. A press that board.CanSlide refuses draws nothing.
// Returns true when every frame was drawn, false when StillCurrent stopped it (or the press was refused).
bool AnimateSlide(PuzzleImages& images, const PuzzleBoard& board, GameMode mode, int32_t col, int32_t row,
                  const AnimationHooks& hooks);

// Uncovers CompleteImage on MainImage. Time Shock Mode: one whole copy and Invalidate; no repaint, no step
// action, no event processing. Otherwise 500 steps: wait for the step's time (hooks.RevealStep), then the
// square of half-size i · 200 / 500 around (200, 200), ShowNow, stepAction(i), ProcessEvents. Returns true
// when finished, false when StillCurrent stopped it (also while waiting).
bool RevealPicture(PuzzleImages& images, GameMode mode, const RevealStepFn& stepAction, const AnimationHooks& hooks);

}  // namespace kobaltix
