// The title and game screens: what each shows and enables, and the title screen's rescan behind its label.
#include <gtest/gtest.h>

#include "GameTable.h"

namespace kobaltix::test {
namespace {

using Screens = GameTable;

TEST_F(Screens, TitleRescanPaintsTheWaitLabelFirstAndEnablesModesOnlyWithPictures) {
  for (int32_t pictures : {0, 2}) {
    SCOPED_TRACE(pictures);
    Host.Calls.clear();
    Host.Pictures = pictures;
    Controller.ShowTitleScreen(true);
    ASSERT_EQ(Host.Calls, (std::vector<std::string>{"ProcessPendingEvents", "ScanPictureFolder"}));
    EXPECT_FALSE(Shown(ControlId::WaitMessage));
    EXPECT_TRUE(Ui.Enabled(ControlId::ConfigButton));
    for (ControlId id : {ControlId::StageMode, ControlId::TimeShockMode, ControlId::FreeMode}) {
      EXPECT_TRUE(Shown(id));
      EXPECT_EQ(Ui.Enabled(id), pictures > 0);
    }
  }
  // Without a rescan the buttons follow the last scan's count.
  Host.Calls.clear();
  Host.Pictures = 0;
  Controller.ShowTitleScreen(false);
  EXPECT_TRUE(Host.Calls.empty());
  EXPECT_FALSE(Ui.Enabled(ControlId::StageMode));
}

TEST_F(Screens, EachModeShowsItsPanelsAndTheMenuFollowsTheScreen) {
  struct Case {
    void (GameController::*click)();
    bool score, setting, buttons;
  };
  const Case cases[] = {{&GameController::StageModeClick, true, false, false},
                        {&GameController::TimeShockModeClick, false, false, false},
                        {&GameController::FreeModeClick, false, true, true}};
  for (const Case& c : cases) {
    Controller.ShowTitleScreen(false);
    EXPECT_FALSE(Ui.Enabled(ControlId::N2));
    EXPECT_TRUE(Ui.Enabled(ControlId::C1));
    (Controller.*c.click)();
    for (ControlId id : {ControlId::TitleImage, ControlId::StageMode, ControlId::ConfigButton}) {
      EXPECT_FALSE(Shown(id));
    }
    EXPECT_TRUE(Shown(ControlId::Stage1));
    EXPECT_TRUE(Shown(ControlId::Time1));
    EXPECT_EQ(Shown(ControlId::Score1), c.score);
    EXPECT_EQ(Shown(ControlId::Setting), c.setting);
    EXPECT_EQ(Shown(ControlId::Action1), c.buttons);
    EXPECT_EQ(Shown(ControlId::Action2), c.buttons);
    EXPECT_TRUE(Ui.Enabled(ControlId::N2));
    for (ControlId id : {ControlId::C1, ControlId::N5, ControlId::N6}) EXPECT_FALSE(Ui.Enabled(id));
    Controller.N2Click();
  }
}

}  // namespace
}  // namespace kobaltix::test
