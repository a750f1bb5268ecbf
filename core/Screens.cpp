// The title and game screen switches, step by step, on the Controls interface.
#include "Screens.h"

#include <initializer_list>

namespace kobaltix {

namespace {

constexpr ControlId ModeButtons[] = {ControlId::StageMode, ControlId::TimeShockMode, ControlId::FreeMode};
constexpr ControlId TitleControls[] = {ControlId::TitleImage, ControlId::StageMode, ControlId::TimeShockMode,
                                       ControlId::FreeMode, ControlId::ConfigButton};
constexpr ControlId TitleMenu[] = {ControlId::C1, ControlId::N5, ControlId::N6};

void SetModeButtons(Controls& ui, bool enabled) {
  for (ControlId id : ModeButtons) ui.SetEnabled(id, enabled);
}

}  // namespace

void ShowTitleScreen(Controls& ui, GameHost& host, bool scan, const DrawSource& draw) {
  for (ControlId id : {ControlId::MainImage, ControlId::Stage1, ControlId::Message, ControlId::Time1,
                       ControlId::Score1, ControlId::Setting, ControlId::Hint, ControlId::Action1,
                       ControlId::Action2, ControlId::NameEntry}) {
    ui.SetVisible(id, false);
  }
  ui.SetEnabled(ControlId::ConfigButton, true);
  SetModeButtons(ui, host.PictureCount() > 0);
  for (ControlId id : TitleControls) ui.SetVisible(id, true);
  ui.SetEnabled(ControlId::N2, false);
  for (ControlId id : TitleMenu) ui.SetEnabled(id, true);
  if (!scan) return;

  ui.SetVisible(ControlId::WaitMessage, true);
  SetModeButtons(ui, false);
  ui.SetEnabled(ControlId::ConfigButton, false);
  // Once, so that the wait label and the disabled buttons are on the screen before the scan blocks.
  host.ProcessPendingEvents();
  host.ScanPictureFolder(draw);
  ui.SetVisible(ControlId::WaitMessage, false);
  ui.SetEnabled(ControlId::ConfigButton, true);
  if (host.PictureCount() > 0) SetModeButtons(ui, true);
}

void ShowGameScreen(Controls& ui, TGameMode mode) {
  for (ControlId id : TitleControls) ui.SetVisible(id, false);
  ui.SetVisible(ControlId::Stage1, true);
  ui.SetVisible(ControlId::Time1, true);
  ui.SetEnabled(ControlId::N2, true);
  for (ControlId id : TitleMenu) ui.SetEnabled(id, false);
  switch (mode) {
    case gmStage:
      ui.SetVisible(ControlId::Score1, true);
      break;
    case gmTimeShock:
      break;
    case gmFree:
      for (ControlId id : {ControlId::Setting, ControlId::Action1, ControlId::Action2}) ui.SetVisible(id, true);
      break;
  }
}

}  // namespace kobaltix
