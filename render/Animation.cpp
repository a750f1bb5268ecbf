// Slide frames of a strip of tiles and the 500-step reveal, with the window's repaint and event hooks.
#include "Animation.h"

#include <cstdlib>

#include "Geometry.h"

namespace kobaltix {

namespace {

bool StillCurrent(const AnimationHooks& hooks) { return !hooks.StillCurrent || hooks.StillCurrent(); }
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}
SteadyTime Now(const AnimationHooks& hooks) { return hooks.Now ? hooks.Now() : std::chrono::steady_clock::now(); }

// Handles events until the clock reaches due. False when the game moved on meanwhile.
bool WaitProcessingEvents(const AnimationHooks& hooks, SteadyTime due) {
  while (Now(hooks) < due) {
    if (hooks.ProcessEventsUntil) {
      hooks.ProcessEventsUntil(due);
    } else {
      Call(hooks.ProcessEvents);
    }
    if (!StillCurrent(hooks)) return false;
  }
  return true;
}

}  // namespace

int32_t SlideFrameCount(GameMode mode) { return mode == GameMode::TimeShock ? 1 : 6; }

SlideFrameRects SlideFrame(const PuzzleBoard& board, int32_t col, int32_t row, int32_t frames, int32_t frame) {
  const int32_t t = board.TileSize;
  // Along the slide's line: the pressed cell and the gap; across it: the line itself.
  const bool alongRow = row == board.BlankY;
  const int32_t pressed = alongRow ? col : row;
  const int32_t gap = alongRow ? board.BlankX : board.BlankY;
  const int32_t length = std::abs(pressed - gap) * t;
  const int32_t across = (alongRow ? row : col) * t + PlayAreaStart;
  // Tiles before the gap move forward; tiles after it move back.
  const int32_t start = (pressed < gap ? pressed : gap + 1) * t + PlayAreaStart;
  const int32_t step = pressed < gap ? t / frames : -(t / frames);
  const int32_t from = start + step * frame;
  const int32_t to = start + step * (frame + 1);
  const auto strip = [&](int32_t at) -> Rect {
    return alongRow ? Rect{at, across, at + length, across + t} : Rect{across, at, across + t, at + length};
  };
  return {strip(from), strip(to)};
}

bool AnimateSlide(PuzzleImages& images, const PuzzleBoard& board, GameMode mode, int32_t col, int32_t row,
                  const AnimationHooks& hooks) {
  const int32_t n = board.GridSize;
  if (col < 0 || row < 0 || col >= n || row >= n || !board.CanSlide(col, row)) return false;
  const int32_t frames = SlideFrameCount(mode);
  const Rect pressed = images.Device(CellRect(col, row, board.TileSize));
  const Rect image = images.Device(ImageRect);
  for (int32_t frame = 0; frame < frames; ++frame) {
    if (!StillCurrent(hooks)) return false;
    const SlideFrameRects rects = SlideFrame(board, col, row, frames, frame);
    CopyRect(images.BufferImage, pressed, images.SkinSheet(), BlankPatchRect);
    CopyRect(images.BufferImage, images.Device(rects.Destination), images.MainImage, images.Device(rects.Source));
    CopyRect(images.MainImage, image, images.BufferImage, image);
    Call(hooks.Invalidate);
    Call(hooks.ProcessEvents);
    if (!StillCurrent(hooks)) return false;
  }
  return true;
}

bool RevealPicture(PuzzleImages& images, GameMode mode, const RevealStepFn& stepAction, const AnimationHooks& hooks) {
  if (mode == GameMode::TimeShock) {
    if (!StillCurrent(hooks)) return false;
    CopyRect(images.MainImage, images.Device(ImageRect), images.CompleteImage, images.Device(ImageRect));
    Call(hooks.Invalidate);
    return true;
  }
  constexpr int32_t Centre = ImageSize / 2;
  // Paced from the start, not from step to step, so slow steps do not add up beyond the second.
  const SteadyTime start = Now(hooks);
  for (int32_t i = 1; i <= RevealStepCount; ++i) {
    if (!StillCurrent(hooks)) return false;
    if (hooks.RevealStep.count() > 0 && !WaitProcessingEvents(hooks, start + i * hooks.RevealStep)) return false;
    const int32_t r = i * Centre / RevealStepCount;
    const Rect square = images.Device({Centre - r, Centre - r, Centre + r, Centre + r});
    CopyRect(images.MainImage, square, images.CompleteImage, square);
    Call(hooks.ShowNow);
    if (stepAction) stepAction(i);
    Call(hooks.ProcessEvents);
    if (!StillCurrent(hooks)) return false;
  }
  return true;
}

}  // namespace kobaltix
