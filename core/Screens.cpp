// The title and game screen switches, step by step, on the Controls interface.
#include "Screens.h"

#include <initializer_list>

#include "Rules.h"

namespace kobaltix {

namespace {

// Switches the window between title and game layout purely by showing, hiding and enabling
// controls, with no state of its own. ShowTitleScreen can ask the host for a rescan, which
// ScanTitleFolder carries out later, undoing the wait label and the disabled buttons.
// ShowGameScreen reverses the title layout and adds what the mode's rules call for.
constexpr ControlId ModeButtons[] = {ControlId::StageModeButton, ControlId::TimeShockModeButton,
                                     ControlId::FreeModeButton};
constexpr ControlId TitleControls[] = {ControlId::TitleImage, ControlId::StageModeButton,
                                       ControlId::TimeShockModeButton, ControlId::FreeModeButton,
                                       ControlId::FolderButton};
// These items are enabled on the title screen and disabled in a game, opposite to
// ReturnToTitleItem.
constexpr ControlId TitleMenu[] = {ControlId::FolderItem, ControlId::HighScoresItem, ControlId::HelpMenu};

void SetModeButtons(Controls& ui, bool enabled) {
  for (ControlId id : ModeButtons) ui.SetEnabled(id, enabled);
}

}  // namespace

void ShowTitleScreen(Controls& ui, GameHost& host, bool scan) {
  for (ControlId id : {ControlId::MainImage, ControlId::StageCaption, ControlId::Message, ControlId::ClockCaption,
                       ControlId::ScoreCaption, ControlId::FreeSettings, ControlId::HintButton, ControlId::QuitButton,
                       ControlId::NextButton, ControlId::NameEntry}) {
    ui.SetVisible(id, false);
  }
  ui.SetEnabled(ControlId::FolderButton, true);
  SetModeButtons(ui, host.PictureCount() > 0);
  for (ControlId id : TitleControls) ui.SetVisible(id, true);
  ui.SetEnabled(ControlId::ReturnToTitleItem, false);
  for (ControlId id : TitleMenu) ui.SetEnabled(id, true);
  if (!scan) return;

  ui.SetVisible(ControlId::WaitMessage, true);
  // Has to follow the enabling above, which would otherwise leave the buttons usable during the
  // wait.
  DisableTitleButtons(ui);
  // The wait label and the disabled buttons reach the screen before the scan blocks.
  host.ScheduleFolderScan();
}

void ScanTitleFolder(Controls& ui, GameHost& host, const DrawSource& draw) {
  host.ScanPictureFolder(draw);
  ui.SetVisible(ControlId::WaitMessage, false);
  // Enabled even when the scan found nothing, so the folder can still be changed.
  ui.SetEnabled(ControlId::FolderButton, true);
  // The count is read after the scan; at 0 the mode buttons simply stay disabled from before.
  if (host.PictureCount() > 0) SetModeButtons(ui, true);
}

void DisableTitleButtons(Controls& ui) {
  SetModeButtons(ui, false);
  ui.SetEnabled(ControlId::FolderButton, false);
}

void ShowGameScreen(Controls& ui, GameMode mode) {
  for (ControlId id : TitleControls) ui.SetVisible(id, false);
  ui.SetVisible(ControlId::StageCaption, true);
  ui.SetVisible(ControlId::ClockCaption, true);
  ui.SetEnabled(ControlId::ReturnToTitleItem, true);
  for (ControlId id : TitleMenu) ui.SetEnabled(id, false);
  const ModeRules rules = RulesOf(mode);
  // Controls are only shown here, never hidden, so this relies on ShowTitleScreen having hidden
  // those of the previous mode.
  if (rules.KeepsScore) ui.SetVisible(ControlId::ScoreCaption, true);
  if (rules.OffersFreeChoices) {
    for (ControlId id : {ControlId::FreeSettings, ControlId::QuitButton, ControlId::NextButton}) {
      ui.SetVisible(id, true);
    }
  }
}

}  // namespace kobaltix
