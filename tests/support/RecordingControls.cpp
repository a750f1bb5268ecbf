// In-memory Controls: every operation lands in a plain state record per control.
#include "RecordingControls.h"

namespace kobaltix {

// Each control is one ControlState in States, so a call from the game only writes or reads a field
// there, and a test sees the result through State(id). The timer is held as plain members and
// nothing here counts it down. The constructor writes only what differs from ControlState's
// defaults, which are hidden, enabled and unchecked.
RecordingControls::RecordingControls() {
  // The title screen's own controls are the screen switch's business (Screens.h), not repeated here.
  for (ControlId id : {ControlId::StageValue, ControlId::ClockValue, ControlId::ClockTenths, ControlId::ScoreValue,
                       ControlId::SepiaCheck, ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button,
                       ControlId::NameEdit, ControlId::NameOkButton, ControlId::ReturnToTitleItem,
                       ControlId::FolderItem, ControlId::HighScoresItem, ControlId::HelpMenu}) {
    State(id).Visible = true;
  }
  State(ControlId::SepiaCheck).Checked = true;
  State(ControlId::Grid4Button).Checked = true;
  // These four get their labels while still hidden, since none of them is in the list above.
  State(ControlId::Message).Caption = GameCaption::GameOver;
  State(ControlId::HintButton).Caption = GameCaption::Hint;
  State(ControlId::QuitButton).Text = "Quit";
  State(ControlId::NextButton).Caption = GameCaption::Next;
}

void RecordingControls::SetCaption(ControlId id, GameCaption caption) {
  State(id).Caption = caption;
  // Caption and Text exclude each other, so Text(id) reads as empty from here until SetText.
  State(id).Text.clear();
}

void RecordingControls::SetText(ControlId id, const std::string& text) {
  // Dropped even when text is empty, so a blanked control reports no caption either.
  State(id).Caption.reset();
  State(id).Text = text;
}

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
PixelPosition RecordingControls::PointerPosition(ControlId id) const { return State(id).Pointer; }
// TimerLeft stays as it was: after SetTimerInterval(50) a running timer still reports 100 ms left
// unless the test changes it.
void RecordingControls::SetTimerInterval(int32_t milliseconds) { TimerInterval = milliseconds; }
void RecordingControls::SetTimerEnabled(bool enabled) { TimerEnabled = enabled; }

void RecordingControls::SetChecked(ControlId id, bool checked) {
  // The three grid buttons form one radio group.
  if (checked && (id == ControlId::Grid3Button || id == ControlId::Grid4Button || id == ControlId::Grid5Button)) {
    // The loop clears id as well, so the final assignment must come after it. Unchecking a grid
    // button skips the loop and can leave none selected.
    for (ControlId other : {ControlId::Grid3Button, ControlId::Grid4Button, ControlId::Grid5Button}) {
      State(other).Checked = false;
    }
  }
  State(id).Checked = checked;
}

}  // namespace kobaltix
