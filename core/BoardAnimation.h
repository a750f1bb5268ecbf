// The slide and the reveal as state: which animation runs, how far it has got, and when its next frame is due.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "GameTypes.h"

namespace kobaltix {

// The clock the window's event loop reads when it advances an animation.
using AnimationClock = std::chrono::steady_clock;
using AnimationTime = AnimationClock::time_point;

// The reveal uncovers the picture in this many steps (where the mode reveals it: ModeRules in Rules.h).
constexpr int32_t RevealStepCount = 500;
// The game's reveal pace: step i is due i · 2 ms after the reveal began, about one second in all.
constexpr std::chrono::milliseconds RevealStepPace{2};

// An animation is drawn one frame (slide) or one step (reveal) per pass of the window's event loop, so every
// other handler runs between two frames and none runs inside another. Nothing draws while Running is None.
struct BoardAnimation {
  enum class Kind : int32_t { None, Slide, Reveal };
  Kind Running = Kind::None;
  // Frames or steps drawn so far; the animation ends on the pass after its last one.
  int32_t Drawn = 0;

  // A slide: the pressed cell, the frames it takes, and where the press landed on the board image.
  int32_t Col = 0;
  int32_t Row = 0;
  int32_t Frames = 0;
  int32_t PressX = 0;
  int32_t PressY = 0;
  // The press came from an arrow key: the cursor then follows the real pointer once the slide is done.
  bool FromKey = false;

  // A reveal: when its first pass came, from which every step's time counts.
  std::optional<AnimationTime> Start;
};

}  // namespace kobaltix
