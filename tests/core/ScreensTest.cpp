// The title and game screens: what each shows and enables, and the title screen's rescan behind its label.
#include <gtest/gtest.h>

#include "GameTable.h"

namespace kobaltix::test {
namespace {

using Screens = GameTable;

// Moves the controller between the title and the three modes and checks what is shown and enabled.
// A title rescan takes two steps, the wait label with a scheduled scan and then the scan itself,
// which RunFolderScan delivers; the picture count then decides whether the modes can be started.
TEST_F(Screens, TitleRescanPaintsTheWaitLabelFirstAndEnablesModesOnlyWithPictures) {
  // The empty folder comes first, so the second pass has to enable buttons that the first left
  // disabled.
  for (int32_t pictures : {0, 2}) {
    SCOPED_TRACE(pictures);
    Host.Calls.clear();
    Host.Pictures = pictures;
    Controller.ShowTitleScreen(true);
    // The label and the disabled buttons first; the scan on the next pass, once they are painted.
    ASSERT_EQ(Host.Calls, (std::vector<std::string>{"ScheduleFolderScan"}));
    EXPECT_TRUE(Shown(ControlId::WaitMessage));
    for (ControlId id : {ControlId::StageModeButton, ControlId::TimeShockModeButton, ControlId::FreeModeButton,
                         ControlId::FolderButton}) {
      EXPECT_FALSE(Ui.Enabled(id));
    }
    RunFolderScan();
    ASSERT_EQ(Host.Calls, (std::vector<std::string>{"ScheduleFolderScan", "ScanPictureFolder"}));
    EXPECT_FALSE(Shown(ControlId::WaitMessage));
    // The folder button comes back whatever the count, unlike the mode buttons.
    EXPECT_TRUE(Ui.Enabled(ControlId::FolderButton));
    for (ControlId id : {ControlId::StageModeButton, ControlId::TimeShockModeButton, ControlId::FreeModeButton}) {
      EXPECT_TRUE(Shown(id));
      EXPECT_EQ(Ui.Enabled(id), pictures > 0);
    }
  }
  // Without a rescan the buttons follow the last scan's count.
  Host.Calls.clear();
  Host.Pictures = 0;
  // Two pictures had left the mode buttons enabled; with the count now 0 they must go off without
  // any call to the host being recorded.
  Controller.ShowTitleScreen(false);
  EXPECT_TRUE(Host.Calls.empty());
  EXPECT_FALSE(Ui.Enabled(ControlId::StageModeButton));
}

TEST_F(Screens, EachModeShowsItsPanelsAndTheMenuFollowsTheScreen) {
  struct Case {
    // A pointer to the controller's method for the mode, so that one loop can run the same checks
    // for all three.
    void (GameController::*click)();
    bool score, setting, buttons;
  };
  const Case cases[] = {{&GameController::StartStageMode, true, false, false},
                        {&GameController::StartTimeShockMode, false, false, false},
                        {&GameController::StartFreeMode, false, true, true}};
  for (const Case& c : cases) {
    Controller.ShowTitleScreen(false);
    EXPECT_FALSE(Ui.Enabled(ControlId::ReturnToTitleItem));
    EXPECT_TRUE(Ui.Enabled(ControlId::FolderItem));
    (Controller.*c.click)();
    for (ControlId id : {ControlId::TitleImage, ControlId::StageModeButton, ControlId::FolderButton}) {
      EXPECT_FALSE(Shown(id));
    }
    EXPECT_TRUE(Shown(ControlId::StageCaption));
    EXPECT_TRUE(Shown(ControlId::ClockCaption));
    // Only Stage Mode shows a score, and only Free Mode has the settings and the two buttons on
    // entry.
    EXPECT_EQ(Shown(ControlId::ScoreCaption), c.score);
    EXPECT_EQ(Shown(ControlId::FreeSettings), c.setting);
    EXPECT_EQ(Shown(ControlId::QuitButton), c.buttons);
    EXPECT_EQ(Shown(ControlId::NextButton), c.buttons);
    // The menu is the reverse of the title's: returning is possible, while folder, high scores and
    // help are shut off during a game.
    EXPECT_TRUE(Ui.Enabled(ControlId::ReturnToTitleItem));
    for (ControlId id : {ControlId::FolderItem, ControlId::HighScoresItem, ControlId::HelpMenu})
      EXPECT_FALSE(Ui.Enabled(id));
    Controller.AbandonGameToTitle();
  }
}

}  // namespace
}  // namespace kobaltix::test
