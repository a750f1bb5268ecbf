// The display platform: X11 wherever an X server is offered, and the game played natively on Wayland (run by
// wayland.sh under a headless compositor; skipped on the other platforms).
#include <gtest/gtest.h>

#include <cstring>

#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ArrowKeys.h"
#include "DisplayPlatform.h"
#include "FolderDialog.h"
#include "ImageView.h"
#include "MainWindow.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

TEST(DisplayPlatform, AnXServerKeepsTheGameOnX11UnlessQtIsToldOtherwise) {
  struct Case {
    const char* Display;
    const char* QpaPlatform;
    const char* Asked;  // empty: Qt's own choice
  };
  const Case cases[] = {
      {":0", "", "xcb;wayland"},  // a desktop with an X server, Wayland session or not
      {"localhost:10.0", "", "xcb;wayland"},
      {"", "", ""},           // Wayland alone (or no display at all): Qt chooses
      {":0", "wayland", ""},  // the player's own choice holds
      {":0", "xcb", ""},
      {"", "offscreen", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlatformToAskFor(QString::fromLatin1(c.Display), QString::fromLatin1(c.QpaPlatform)),
              QString::fromLatin1(c.Asked))
        << "DISPLAY=" << c.Display << " QT_QPA_PLATFORM=" << c.QpaPlatform;
  }
}

// The board image shows the game's board surface pixel for pixel.
bool ShowsTheBoard() {
  const Surface& board = Window().Images.MainImage;
  auto* view = Find<ImageView>("MainImage");
  if (view->ShownSurface() != &board) return false;
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != QSize(board.Width, board.Height)) return false;
  for (int y = 0; y < board.Height; ++y)
    if (std::memcmp(shown.constScanLine(y), board.Row(y), size_t(board.Width) * 4) != 0) return false;
  return true;
}

// The gap's cell on the board surface: the black patch.
bool GapIsBlack() {
  const PuzzleBoard& puzzle = Window().Game.Puzzle;
  const DeviceScale scale = Window().Images.Scale();
  return Window().Images.MainImage.At(scale.Edge(kobaltix::CellCentre(puzzle.BlankX, TileSize(puzzle.GridSize))),
                                      scale.Edge(kobaltix::CellCentre(puzzle.BlankY, TileSize(puzzle.GridSize)))) ==
         MakePixel(0, 0, 0);
}

Qt::Key QtKey(ArrowKey key) {
  switch (key) {
    case ArrowKey::Left: return Qt::Key_Left;
    case ArrowKey::Up: return Qt::Key_Up;
    case ArrowKey::Right: return Qt::Key_Right;
    case ArrowKey::Down: return Qt::Key_Down;
  }
  return Qt::Key_unknown;
}

TEST(NativeWayland, TheWindowShowsAFreeModeBoardThatTheKeysPlay) {
  if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    GTEST_SKIP() << "needs Qt's Wayland platform: wayland.sh runs it under a headless compositor";
  }
  GameFolder folder;
  folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
  RunningGame run(folder);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  // The compositor places the window; the stored position is kept instead of one read back.
  EXPECT_FALSE(Window().PlacesWindows);
  // The title screen was painted: what start-up put off follows it.
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().findChild<FolderDialog*>() != nullptr; }));

  Find<QPushButton>("FreeModeButton")->click();
  Find<QRadioButton>("Grid3Button")->click();
  Find<QPushButton>("NextButton")->click();
  TickUntilPlaying();
  ASSERT_EQ(Window().Game.Puzzle.GridSize, 3);
  EXPECT_TRUE(Find<ImageView>("MainImage")->isVisible());
  EXPECT_TRUE(ShowsTheBoard());
  EXPECT_TRUE(GapIsBlack());

  // Arrow keys sent to the window go through its key handling and slide the tile beside the gap into it.
  int moves = 0;
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down, ArrowKey::Left}) {
    const std::optional<CellPosition> tile = ArrowKeyCell(Window().Game.Puzzle, key);
    if (!tile) continue;
    QTest::keyClick(&Window(), QtKey(key));
    ASSERT_TRUE(QTest::qWaitFor([] { return Window().Game.State != GameState::Sliding; }));
    EXPECT_EQ(Window().Game.Puzzle.BlankX, tile->Column);
    EXPECT_EQ(Window().Game.Puzzle.BlankY, tile->Row);
    EXPECT_TRUE(GapIsBlack());
    EXPECT_TRUE(ShowsTheBoard());
    if (Window().Game.State != GameState::Playing) break;
    ++moves;
  }
  EXPECT_GT(moves, 0);
}

}  // namespace
}  // namespace kobaltix::testing
