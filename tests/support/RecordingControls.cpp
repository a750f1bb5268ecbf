// In-memory Controls: every operation lands in a plain state record per control.
#include "RecordingControls.h"

namespace kobaltix {

RecordingControls::RecordingControls() {
  // The title screen's own controls are the screen switch's business (Screens.h), not repeated here.
  for (ControlId id : {ControlId::Stage2, ControlId::Time2, ControlId::Time3, ControlId::Score2,
                       ControlId::GrayScale, ControlId::Bunkatsu3, ControlId::Bunkatsu4, ControlId::Bunkatsu5,
                       ControlId::RankName, ControlId::NameOK, ControlId::N2, ControlId::C1, ControlId::N5,
                       ControlId::N6}) {
    State(id).Visible = true;
  }
  State(ControlId::GrayScale).Checked = true;
  State(ControlId::Bunkatsu4).Checked = true;
  State(ControlId::Message).Text = "Game Over";
  State(ControlId::Hint).Text = "Hint";
  State(ControlId::Action1).Text = "Quit";
  State(ControlId::Action2).Text = "Next";
}

void RecordingControls::SetText(ControlId id, const std::string& text) { State(id).Text = text; }
std::string RecordingControls::Text(ControlId id) const { return State(id).Text; }
void RecordingControls::SetFontColor(ControlId id, TextColor color) { State(id).Color = color; }
void RecordingControls::SetVisible(ControlId id, bool visible) { State(id).Visible = visible; }
bool RecordingControls::Visible(ControlId id) const { return State(id).Visible; }
void RecordingControls::SetEnabled(ControlId id, bool enabled) { State(id).Enabled = enabled; }
bool RecordingControls::Enabled(ControlId id) const { return State(id).Enabled; }
bool RecordingControls::Checked(ControlId id) const { return State(id).Checked; }
void RecordingControls::SetDown(ControlId id, bool down) { State(id).Down = down; }
void RecordingControls::SetCursor(ControlId id, CursorShape cursor) { State(id).Cursor = cursor; }
CursorShape RecordingControls::Cursor(ControlId id) const { return State(id).Cursor; }
void RecordingControls::SetTimerInterval(int32_t milliseconds) { TimerInterval = milliseconds; }
void RecordingControls::SetTimerEnabled(bool enabled) { TimerEnabled = enabled; }

void RecordingControls::SetChecked(ControlId id, bool checked) {
  // The three grid buttons form one radio group.
  if (checked && (id == ControlId::Bunkatsu3 || id == ControlId::Bunkatsu4 || id == ControlId::Bunkatsu5)) {
    for (ControlId other : {ControlId::Bunkatsu3, ControlId::Bunkatsu4, ControlId::Bunkatsu5}) {
      State(other).Checked = false;
    }
  }
  State(id).Checked = checked;
}

}  // namespace kobaltix
