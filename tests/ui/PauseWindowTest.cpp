// The pause through the real window on the offscreen platform: the window's report pauses the stage, a press on
// the board's rectangle or a key resumes it and does nothing else, keys that belong elsewhere do not resume.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ImageView.h"
#include "MainWindow.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

class PauseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
    run = std::make_unique<RunningGame>(folder);
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    TickUntilPlaying();
  }
  void TearDown() override { run.reset(); }

  // The offscreen platform tells no activation: the report the window would make for a minimize.
  static void Leave() {
    Window().Controller().WindowPresenceChanged({.Minimized = true, .Active = false, .ActivationKnown = false});
  }
  static QWidget* Board() { return Find<ImageView>("MainImage"); }
  // A press where the hidden board lies, on what is under it.
  static void PressOnBoard(QPoint onBoard) {
    QTest::mouseClick(Board()->parentWidget(), Qt::LeftButton, Qt::NoModifier, Board()->geometry().topLeft() + onBoard);
  }

  GameFolder folder;
  std::unique_ptr<RunningGame> run;
};

TEST_F(PauseWindow, APressOnTheBoardResumesAndDoesNothingElse) {
  const PuzzleBoard before = Window().Game.Puzzle;
  Leave();
  ASSERT_TRUE(Window().Controller().Paused());
  EXPECT_TRUE(Board()->isHidden());
  EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("Pause"));
  EXPECT_FALSE(Find<QLabel>("Message")->isHidden());
  const int32_t stopped = Window().Game.TimeTenths;

  // A press beside the board resumes nothing.
  QTest::mouseClick(Board()->parentWidget(), Qt::LeftButton, Qt::NoModifier,
                    Board()->geometry().topRight() + QPoint(20, 200));
  EXPECT_TRUE(Window().Controller().Paused());

  // On a tile next to the gap: the game resumes, no tile slides.
  const QPoint nextToGap = CellCentre(before, before.BlankX == 0 ? 1 : before.BlankX - 1, before.BlankY);
  PressOnBoard(nextToGap);
  EXPECT_FALSE(Window().Controller().Paused());
  EXPECT_FALSE(Board()->isHidden());
  EXPECT_TRUE(Find<QLabel>("Message")->isHidden());
  EXPECT_EQ(Window().Game.State, GameState::Playing);
  EXPECT_EQ(Window().Game.Puzzle.BlankX, before.BlankX);
  EXPECT_EQ(Window().Game.Puzzle.BlankY, before.BlankY);
  EXPECT_EQ(Window().Game.TimeTenths, stopped);
}

TEST_F(PauseWindow, AKeyResumesWithoutItsWorkButTabEscAndModifiersDoNot) {
  const PuzzleBoard before = Window().Game.Puzzle;
  Leave();
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Control, Qt::Key_F11}) {
    QTest::keyClick(Find<QPushButton>("NextButton")->window(), key);
    EXPECT_TRUE(Window().Controller().Paused()) << key;
  }
  if (Window().isFullScreen()) Window().showNormal();
  // An arrow resumes and slides nothing.
  QTest::keyClick(&Window(), before.BlankX == 0 ? Qt::Key_Left : Qt::Key_Right);
  EXPECT_FALSE(Window().Controller().Paused());
  EXPECT_EQ(Window().Game.Puzzle.BlankX, before.BlankX);
  EXPECT_EQ(Window().Game.State, GameState::Playing);
  // The next one plays.
  QTest::keyClick(&Window(), before.BlankX == 0 ? Qt::Key_Left : Qt::Key_Right);
  WaitForTheAnimation();
  EXPECT_NE(Window().Game.Puzzle.BlankX, before.BlankX);
}

}  // namespace
}  // namespace kobaltix::testing
