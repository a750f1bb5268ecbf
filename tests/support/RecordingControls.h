// In-memory Controls that records every control's state, for tests and headless play.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "Controls.h"

namespace kobaltix {

// A caption in a test's failure message.
inline void PrintTo(GameCaption caption, std::ostream* out) { *out << "GameCaption(" << int(caption) << ")"; }

struct ControlState {
  // The game's caption on the control, or else the data text it shows (empty while a caption is set).
  std::optional<GameCaption> Caption;
  std::string Text;
  TextColor Color = TextColor::WindowText;
  bool Visible = false;
  bool Enabled = true;
  bool Checked = false;
  bool Down = false;
  CursorShape Cursor = CursorShape::Default;
  PixelPosition Pointer{-1, -1};  // set by the test; outside the control until then
};

class RecordingControls : public Controls {
 public:
  // Starts as the main window is built, before its first title screen: the controls inside the group
  // boxes and the menu shown, Sepia ticked, 4×4 selected, the timer stopped at 100 ms.
  RecordingControls();

  void SetCaption(ControlId id, GameCaption caption) override;
  void SetText(ControlId id, const std::string& text) override;
  // The data text; a caption reads as empty (Caption names it).
  std::string Text(ControlId id) const override;
  void SetFontColor(ControlId id, TextColor color) override;
  void SetVisible(ControlId id, bool visible) override;
  bool Visible(ControlId id) const override;
  void SetEnabled(ControlId id, bool enabled) override;
  bool Enabled(ControlId id) const override;
  bool Checked(ControlId id) const override;
  void SetDown(ControlId id, bool down) override;
  void SetCursor(ControlId id, CursorShape cursor) override;
  CursorShape Cursor(ControlId id) const override;
  PixelPosition PointerPosition(ControlId id) const override;
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  // TimerLeft while the timer runs, 0 while it is off.
  int32_t TimerRemainingMs() const override { return TimerEnabled ? TimerLeft : 0; }

  // Test-side changes that a player makes with the pointer (tick a box, pick a radio button).
  void SetChecked(ControlId id, bool checked);

  std::optional<GameCaption> Caption(ControlId id) const { return State(id).Caption; }

  const ControlState& State(ControlId id) const { return States[static_cast<size_t>(id)]; }
  ControlState& State(ControlId id) { return States[static_cast<size_t>(id)]; }

  int32_t TimerInterval = 100;
  bool TimerEnabled = false;
  // What the test says is left of the running interval.
  int32_t TimerLeft = 100;

 private:
  std::array<ControlState, ControlCount> States;
};

}  // namespace kobaltix
