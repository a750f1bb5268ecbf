// The two screen layouts of the main window applied to recorded controls, step for step as the window does.
#include "HeadlessScreens.h"

namespace kobaltix::test {

// Shows and enables one set of controls and hides or disables the other, so that a headless game
// can stand on either screen. ShowTitleScreenOn hides every control that ShowGameScreenOn may
// show, whatever the mode, while ShowGameScreenOn hides just the title's own controls. Going from
// one mode to another therefore needs the title screen in between, or the first mode's controls
// stay visible.
void ShowTitleScreenOn(RecordingControls& controls) {
  for (ControlId id : {ControlId::MainImage, ControlId::Stage1, ControlId::Message, ControlId::Time1,
                       ControlId::Score1, ControlId::Setting, ControlId::Hint, ControlId::Action1,
                       ControlId::Action2, ControlId::NameEntry}) {
    controls.SetVisible(id, false);
  }
  controls.SetEnabled(ControlId::ConfigButton, true);
  for (ControlId id : {ControlId::StageMode, ControlId::TimeShockMode, ControlId::FreeMode}) {
    controls.SetEnabled(id, true);
  }
  for (ControlId id : {ControlId::TitleImage, ControlId::StageMode, ControlId::TimeShockMode,
                       ControlId::FreeMode, ControlId::ConfigButton}) {
    controls.SetVisible(id, true);
  }
  controls.SetEnabled(ControlId::N2, false);
  for (ControlId id : {ControlId::C1, ControlId::N5, ControlId::N6}) controls.SetEnabled(id, true);
}

void ShowGameScreenOn(TGameMode mode, RecordingControls& controls) {
  for (ControlId id : {ControlId::TitleImage, ControlId::StageMode, ControlId::TimeShockMode,
                       ControlId::FreeMode, ControlId::ConfigButton}) {
    controls.SetVisible(id, false);
  }
  controls.SetVisible(ControlId::Stage1, true);
  controls.SetVisible(ControlId::Time1, true);
  controls.SetEnabled(ControlId::N2, true);
  // These three take the opposite state to N2 on both screens.
  for (ControlId id : {ControlId::C1, ControlId::N5, ControlId::N6}) controls.SetEnabled(id, false);
  switch (mode) {
    case gmStage:
      controls.SetVisible(ControlId::Score1, true);
      break;
    // Time shock adds nothing to Stage1 and Time1, which are already shown for every mode.
    case gmTimeShock:
      break;
    case gmFree:
      for (ControlId id : {ControlId::Setting, ControlId::Action1, ControlId::Action2}) {
        controls.SetVisible(id, true);
      }
      break;
  }
}

}  // namespace kobaltix::test
