// The board on a screen of any density: composed at the window's device scale and shown one to one. The
// test suite runs it at the screen's own ratio and again with QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ImageView.h"
#include "MainWindow.h"
#include "PuzzleImages.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

TEST(HighDensity, TheBoardIsComposedAtTheDeviceScaleAndShownOneToOne) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  const DeviceScale scale = BoardDeviceScale(Window().devicePixelRatioF());
  RecordProperty("device_scale", std::to_string(scale.Ratio()));
  EXPECT_EQ(Find<QLabel>("TitleImage")->pixmap().devicePixelRatio(), scale > DeviceScale(1) ? 2.0 : 1.0);
  EXPECT_EQ(Find<QLabel>("TitleImage")->pixmap().deviceIndependentSize(), QSizeF(335, 88));

  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  const Surface& board = Window().Images.MainImage;
  EXPECT_EQ(Window().Images.Scale(), scale);
  ASSERT_EQ(board.Width, scale.Edge(400));
  EXPECT_EQ(Find<ImageView>("MainImage")->size(), QSize(400, 400));

  auto shownExactly = [&] {
    const QImage shown = Find<ImageView>("MainImage")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != QSize(board.Width, board.Height)) return false;
    for (int y = 0; y < board.Height; ++y)
      if (std::memcmp(shown.constScanLine(y), board.Row(y), size_t(board.Width) * 4) != 0) return false;
    return true;
  };
  EXPECT_TRUE(shownExactly());

  // Presses are logical pixels whatever the density: a press beside the gap slides that tile.
  const PuzzleBoard& puzzle = Window().Game.Puzzle;
  const int col = puzzle.BlankX == 0 ? 1 : puzzle.BlankX - 1;
  const int row = puzzle.BlankY;
  PressCell(col, row);
  EXPECT_EQ(puzzle.BlankX, col);
  EXPECT_TRUE(shownExactly());
  QTest::mouseClick(Find<LatchingButton>("HintButton"), Qt::LeftButton);
  EXPECT_TRUE(shownExactly());
}

}  // namespace
}  // namespace kobaltix::testing
