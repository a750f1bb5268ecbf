// The control operations through which the game changes the main window; the window and tests implement it.
#pragma once

#include <cstdint>
#include <string>

#include "GameCaption.h"
#include "GameTypes.h"

namespace kobaltix {

// A point in pixels from a control's top-left corner.
struct PixelPosition {
  int32_t X = 0;
  int32_t Y = 0;
};

// Texts are UTF-8. Timer intervals are in milliseconds.
class Controls {
 public:
  virtual ~Controls() = default;

  // One of the game's captions on a button, group box or label, shown in the player's language.
  virtual void SetCaption(ControlId id, GameCaption caption) = 0;
  // Data shown as it is (a number, a clock, a name): the text of a label or text box, a button's caption.
  virtual void SetText(ControlId id, const std::string& text) = 0;
  // What the control shows: a caption in the player's language, data as it was set.
  virtual std::string Text(ControlId id) const = 0;
  virtual void SetFontColor(ControlId id, TextColor color) = 0;
  virtual void SetVisible(ControlId id, bool visible) = 0;
  virtual bool Visible(ControlId id) const = 0;
  virtual void SetEnabled(ControlId id, bool enabled) = 0;
  virtual bool Enabled(ControlId id) const = 0;
  // Ticked check box or selected radio button.
  virtual bool Checked(ControlId id) const = 0;
  // The pressed look of the latching Hint button.
  virtual void SetDown(ControlId id, bool down) = 0;
  virtual void SetCursor(ControlId id, CursorShape cursor) = 0;
  virtual CursorShape Cursor(ControlId id) const = 0;
  // Where the pointer is now, relative to the control; it may lie outside it. A menu item, or a control that
  // cannot tell, reports (-1, -1), outside every control.
  virtual PixelPosition PointerPosition(ControlId id) const = 0;

  // GameTimer: one periodic tick that runs the controller's TimerTick.
  virtual void SetTimerInterval(int32_t milliseconds) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  // What is left of GameTimer's running interval, in milliseconds (0 when it is due or off).
  virtual int32_t TimerRemainingMs() const = 0;
};

}  // namespace kobaltix
