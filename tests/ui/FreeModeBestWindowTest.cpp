// Free Mode's best times through the real window: shown as "Best", kept by a slower solve, replaced by a faster
// one, written to the settings file and shown again in the next run.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Formats.h"
#include "FreeModeBests.h"
#include "MainWindow.h"
#include "Solver.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

void Click(QAbstractButton* button) {
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

// "Start" on 3 × 3, ticks extra tenths on the clock (the window's own timer adds its own), then solves by
// presses. Returns the time on the clock when the last tile landed.
int32_t SolveThreeByThree(int32_t ticks) {
  Click(Find<QPushButton>("NextButton"));
  TickUntilPlaying();
  for (int32_t i = 0; i < ticks; ++i) Window().Controller().TimerTick();
  const auto solution = test::SolvingPresses(Window().Game.Puzzle);
  EXPECT_TRUE(solution.has_value());
  if (!solution) return 0;
  for (const auto& [x, y] : *solution) PressCell(x, y);
  if (solution->empty()) PressCell(0, 0);
  EXPECT_EQ(Window().Game.State, GameState::Cleared);
  return std::max(1, Window().Game.TimeTenths);
}

QString BestShown() {
  return Find<QGroupBox>("ScoreCaption")->isHidden() ? QString() : Find<QLabel>("ScoreValue")->text();
}

TEST(FreeModeBestWindow, ThreeByThreeBestShownKeptReplacedAndStored) {
  GameFolder folder;
  folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
  int32_t best = 0;
  {
    RunningGame run(folder);
    Click(Find<QPushButton>("FreeModeButton"));
    EXPECT_EQ(BestShown(), QString());
    Click(Find<QRadioButton>("Grid3Button"));

    best = SolveThreeByThree(300);
    EXPECT_EQ(BestOf(Window().FreeBests, 3).Tenths, best);
    EXPECT_EQ(Find<QGroupBox>("ScoreCaption")->title(), QStringLiteral("Best"));
    EXPECT_EQ(BestShown(), QString::fromStdString(FormatClockWithTenths(best)));
    EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("New Record"));
    EXPECT_FALSE(Find<QLabel>("Message")->isHidden());

    // Slower: the best stays, "New Record" does not come back.
    SolveThreeByThree(best + 300);
    EXPECT_EQ(BestOf(Window().FreeBests, 3).Tenths, best);
    EXPECT_TRUE(Find<QLabel>("Message")->isHidden());
    EXPECT_EQ(BestShown(), QString::fromStdString(FormatClockWithTenths(best)));

    // The grid buttons choose which best shows.
    Click(Find<QRadioButton>("Grid5Button"));
    EXPECT_EQ(BestShown(), QString());
    Click(Find<QRadioButton>("Grid3Button"));
    EXPECT_EQ(BestShown(), QString::fromStdString(FormatClockWithTenths(best)));

    // Faster: replaces it.
    const int32_t faster = SolveThreeByThree(0);
    ASSERT_LT(faster, best);
    best = faster;
    EXPECT_EQ(BestOf(Window().FreeBests, 3).Tenths, best);
    EXPECT_EQ(BestShown(), QString::fromStdString(FormatClockWithTenths(best)));
    EXPECT_FALSE(Find<QLabel>("Message")->isHidden());
  }
  QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray stored = ini.readAll();
  EXPECT_TRUE(stored.contains("[FreeMode]")) << stored.toStdString();
  EXPECT_TRUE(stored.contains("best3=" + QByteArray::number(best) + "\n")) << stored.toStdString();

  RunningGame again(folder);
  EXPECT_EQ(BestOf(Window().FreeBests, 3).Tenths, best);
  Click(Find<QPushButton>("FreeModeButton"));
  Click(Find<QRadioButton>("Grid3Button"));
  EXPECT_EQ(BestShown(), QString::fromStdString(FormatClockWithTenths(best)));
}

}  // namespace
}  // namespace kobaltix::testing
