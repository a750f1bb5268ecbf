// The game's fixed captions, by name: the window shows each in the player's language.
#pragma once

#include <cstdint>

namespace kobaltix {

// Each caption the game puts on a control from its own words. Names, numbers and the countdown are data and
// are set as text instead.
enum class GameCaption : int32_t {
  Ready,      // the message before a puzzle's countdown
  GameOver,   // the message when the clock ran out
  Hint,       // the Hint button
  Next,       // the button to the next stage
  Start,      // the button that starts a Free Mode puzzle
  Stage,      // the stage group box
  TimeLimit,  // the clock's group box while it counts down
  Time,       // the clock's group box in Free Mode, where it counts up
  Score,      // the score group box
  FreeMode,   // the stage group box and its value in Free Mode
  Best,       // a best result
  NewRecord,  // a result better than the best
  Pause,      // a paused game
  Count
};

constexpr int32_t GameCaptionCount = static_cast<int32_t>(GameCaption::Count);

}  // namespace kobaltix
