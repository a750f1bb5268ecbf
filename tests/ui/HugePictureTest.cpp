// A picture whose decode takes seconds, in the real window: the window answers during the set-up, the menu's
// return to the title abandons it, and a close ends the run with the settings written, without waiting for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindow.h"
#include "PngFiles.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

class HugePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeFolder(QStringLiteral("pict"));
    // 10.5 MB that inflate to 10.8 GB: seconds of decoding, far longer than any wait below.
    test::WriteDensestBlackPng(folder.Path(QStringLiteral("pict/huge.png")).toStdString(), 60000, 60000);
    run = std::make_unique<RunningGame>(folder);
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    ASSERT_EQ(Window().Game.State, GameState::SettingUp);
  }

  GameFolder folder;
  std::unique_ptr<RunningGame> run;
};

TEST_F(HugePicture, TheWindowAnswersItsMenuDuringTheSetUpAndTheTitleComesBack) {
  // The event loop runs meanwhile: the pointer takes the busy shape over the window.
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().cursor().shape() == Qt::BusyCursor; }));
  EXPECT_TRUE(Find<QLabel>("TitleImage")->isHidden());

  // The menu, as a click on it arrives from the event loop.
  QTimer::singleShot(0, &Window(), [] { Find<QAction>("ReturnToTitleItem")->trigger(); });
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().Game.State == GameState::Idle; }));
  // The title is back while the picture is still being decoded: nothing waited for the decode.
  EXPECT_TRUE(Window().Decoding());
  EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
  EXPECT_TRUE(Find<QLabel>("Message")->isHidden());
  EXPECT_FALSE(Find<QTimer>("GameTimer")->isActive());
  EXPECT_EQ(Window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(HugePicture, AClosingWindowEndsTheRunWithTheSettingsWrittenWithoutWaitingForTheDecode) {
  QFile::remove(folder.Path(QStringLiteral("Kobaltix.ini")));
  // The close arrives from the event loop, which it ends, as in the game's own run.
  QTimer::singleShot(0, &Window(), [] { Window().close(); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(30000);  // a generous deadline: a window that does not answer fails here
  const bool ended = QCoreApplication::exec() == 0;
  guard.stop();
  ASSERT_TRUE(ended) << "the close did not end the event loop";
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(Window().Decoding());  // the set-up had not finished

  Window().WriteSettings();
  EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("Kobaltix.ini"))));
  EXPECT_TRUE(Window().Decoding());  // nor did the settings wait for it
}

}  // namespace
}  // namespace kobaltix::testing
