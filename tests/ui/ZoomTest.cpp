// The window at every zoom: edges and fonts of every control, the board sharp at its device scale and presses
// on the design's pixels, the View menu and its steps within the screen, a dragged or maximized window, full
// screen, the zoom kept from one run to the next, and the message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "AboutDialog.h"
#include "Animation.h"
#include "ExceptionBox.h"
#include "FolderDialog.h"
#include "Geometry.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "LatchingButton.h"
#include "MainWindow.h"
#include "PuzzleImages.h"
#include "SingleInstance.h"
#include "Solver.h"
#include "UiTestSupport.h"
#include "Zoom.h"

namespace kobaltix::testing {
namespace {

// A design length at zoom, worked out apart from the window's own rule: round(design · z), halves up.
int At(int design, int zoom) { return static_cast<int>(std::floor(design * zoom / 100.0 + 0.5)); }
QRect At(const QRect& design, int zoom) {
  const int left = At(design.left(), zoom);
  const int top = At(design.top(), zoom);
  return {left, top, At(design.left() + design.width(), zoom) - left, At(design.top() + design.height(), zoom) - top};
}

// The named controls below root (in its own window), each with its geometry and its font's pixel size.
struct ShownControl {
  QRect Geometry;
  int FontPixels = 0;
  const QWidget* Widget = nullptr;
};
std::map<std::string, ShownControl> ControlsOf(const QWidget& root) {
  std::map<std::string, ShownControl> controls;
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
        widget->window() != root.window()) {
      continue;
    }
    controls[widget->objectName().toStdString()] = {widget->geometry(), widget->font().pixelSize(), widget};
  }
  return controls;
}

// Labels sized to their text: their place follows the text at the zoomed font, not the design's rectangle.
bool SizedToText(const std::string& name) {
  return name == "FolderLabel" || name == "VersionLabel" || name == "AuthorLabel" || name == "MakerLink";
}

// A control's edges at zoom: the design's, each zoomed. Glyphs do not all grow by exactly the zoom, so a label
// may reach further down, to hold its font's line, and a check box or radio button further right, to hold its
// mark and text; nothing else moves.
void ExpectZoomedEdges(const ShownControl& shown, const QRect& design, int zoom, const std::string& name) {
  SCOPED_TRACE(name);
  const QRect zoomed = At(design, zoom);
  const QRect& edges = shown.Geometry;
  EXPECT_EQ(edges.topLeft(), zoomed.topLeft());
  if (qobject_cast<const QLabel*>(shown.Widget) != nullptr && zoom != 100) {
    EXPECT_EQ(edges.width(), zoomed.width());
    EXPECT_GE(edges.height(), zoomed.height());
    EXPECT_LE(edges.height(), std::max(zoomed.height(), shown.Widget->fontMetrics().height()));
  } else if (qobject_cast<const QAbstractButton*>(shown.Widget) != nullptr &&
             qobject_cast<const QPushButton*>(shown.Widget) == nullptr && zoom != 100) {
    EXPECT_GE(edges.width(), zoomed.width());
    EXPECT_LE(edges.width(), std::max(zoomed.width(), shown.Widget->sizeHint().width()));
    EXPECT_EQ(edges.height(), zoomed.height());
  } else {
    EXPECT_EQ(edges, zoomed);
  }
}

// A font of the system's (in points, or in pixels) at zoom.
void ExpectZoomedFont(const QFont& font, const QFont& design, int zoom) {
  if (design.pixelSize() > 0) {
    EXPECT_EQ(font.pixelSize(), At(design.pixelSize(), zoom));
  } else {
    EXPECT_DOUBLE_EQ(font.pointSizeF(), design.pointSizeF() * zoom / 100.0);
  }
}

// The zoom the window shows once Qt has delivered what a resize or a change of state sends.
int SettledZoom() {
  QCoreApplication::processEvents();
  return Window().Zoom();
}

TEST(Zoom, EveryControlsEdgesAndFontFollowTheZoom) {
  GameFolder folder;
  RunningGame run(folder);
  ASSERT_EQ(Window().Zoom(), 100);
  QWidget* client = Find<QWidget>("Client");
  QWidget* dialogs[] = {&DialogOf<FolderDialog>(), &DialogOf<HighScoreDialog>(), &DialogOf<AboutDialog>()};
  const auto design = ControlsOf(*client);
  ASSERT_GT(design.size(), 25u);
  std::vector<std::map<std::string, ShownControl>> dialogDesigns;
  std::vector<QSize> dialogSizes;
  for (QWidget* dialog : dialogs) {
    dialogDesigns.push_back(ControlsOf(*dialog));
    dialogSizes.push_back(dialog->size());
  }
  const QFont menuBarFont = Window().menuBar()->font();

  for (int zoom : {125, 150, 175, 200, 250, 300, 400, 133, 100}) {
    SCOPED_TRACE(zoom);
    Window().ZoomTo(zoom);
    ASSERT_EQ(Window().Zoom(), zoom);
    EXPECT_EQ(Window().ChosenZoom(), zoom);
    // The client area round(534·z) × round(410·z) right below the menu bar, the window just around them.
    EXPECT_EQ(client->size(), QSize(At(534, zoom), At(410, zoom)));
    EXPECT_EQ(client->pos(), QPoint(0, 0));
    EXPECT_EQ(Window().size(), QSize(client->width(), Window().menuBar()->height() + client->height()));
    EXPECT_EQ(Window().WindowSizeAt(zoom), Window().size());
    // The board at (round(2z), round(8z)), round(400z) a side.
    EXPECT_EQ(Find<ImageView>("MainImage")->geometry(), QRect(At(2, zoom), At(8, zoom), 4 * zoom, 4 * zoom));
    for (const auto& [name, was] : ControlsOf(*client)) {
      ExpectZoomedEdges(was, design.at(name).Geometry, zoom, name);
      EXPECT_EQ(was.FontPixels, At(design.at(name).FontPixels, zoom)) << name;
    }
    for (size_t d = 0; d < std::size(dialogs); ++d) {
      EXPECT_EQ(dialogs[d]->size(), QSize(At(dialogSizes[d].width(), zoom), At(dialogSizes[d].height(), zoom)));
      for (const auto& [name, was] : ControlsOf(*dialogs[d])) {
        if (SizedToText(name)) {
          EXPECT_TRUE(dialogs[d]->rect().contains(was.Geometry)) << name;
        } else {
          ExpectZoomedEdges(was, dialogDesigns[d].at(name).Geometry, zoom, name);
        }
        EXPECT_EQ(was.FontPixels, At(dialogDesigns[d].at(name).FontPixels, zoom)) << name;
      }
    }
    // The menu bar's text and its menus'.
    ExpectZoomedFont(Window().menuBar()->font(), menuBarFont, zoom);
    ExpectZoomedFont(Find<QMenu>("ViewMenu")->font(), menuBarFont, zoom);
  }
}

// The clock's value keeps its right edge at the zoomed 86 while it is sized to its text at the zoomed font.
TEST(Zoom, TheClockSizedToItsTextKeepsItsZoomedRightEdge) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  const QLabel& clock = *Find<QLabel>("ClockValue");
  for (int zoom : {150, 400, 100}) {
    Window().ZoomTo(zoom);
    EXPECT_EQ(clock.geometry().right() + 1, At(86, zoom)) << zoom;
    EXPECT_EQ(clock.fontMetrics().horizontalAdvance(clock.text()), clock.width()) << zoom;
  }
}

// The board as a player sees it at each step: composed at zoom × the screen's ratio, shown pixel for pixel;
// a press at a device pixel is the design's press at floor(p / scale). Run again at twice the density.
TEST(HighDensity, AtEveryZoomTheBoardIsSharpAndPressesLandOnTheDesignsPixels) {
  for (int zoom : ZoomSteps) {
    SCOPED_TRACE(zoom);
    GameFolder folder;
    folder.AddSamplePictures({"quilt.bmp"});
    RunningGame run(folder);
    Window().ZoomTo(zoom);
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    TickUntilPlaying();
    const DeviceScale scale = BoardDeviceScale(Window().devicePixelRatioF(), zoom);
    EXPECT_EQ(Window().Images.Scale(), scale);
    const Surface& board = Window().Images.MainImage;
    ASSERT_EQ(board.Width, scale.Edge(400));
    auto* view = Find<ImageView>("MainImage");
    EXPECT_EQ(view->size(), QSize(4 * zoom, 4 * zoom));
    EXPECT_TRUE(view->ShowsSurfaceSharp());
    auto shownExactly = [&] {
      const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (shown.size() != QSize(board.Width, board.Height)) return false;
      for (int y = 0; y < board.Height; ++y)
        if (std::memcmp(shown.constScanLine(y), board.Row(y), size_t(board.Width) * 4) != 0) return false;
      return true;
    };
    EXPECT_TRUE(shownExactly());

    // Every cell edge, the margin's edges and the last design pixel: the first zoomed pixel at or past a
    // design edge b is ceil(b · z) and lies in design pixel b; the one before it lies in b − 1.
    const int t = TileSize(Window().Game.Puzzle.GridSize);
    std::vector<int> edges = {1, 20, 380, 399};
    for (int k = 1; k < Window().Game.Puzzle.GridSize; ++k) edges.push_back(20 + k * t);
    for (int b : edges) {
      const int first = (b * zoom + 99) / 100;
      EXPECT_EQ(view->DesignPosition(QPointF(first, first)), QPoint(b, b)) << b;
      EXPECT_EQ(view->DesignPosition(QPointF(first - 1, 0)).x(), b - 1) << b;
    }
    EXPECT_EQ(view->DesignPosition(QPointF(view->width() - 1, 0)).x(), 399);

    // A press on the first zoomed pixel of the tile beside the gap slides it; one on the last pixel before
    // that tile, inside the gap's own cell or the margin, does nothing.
    const PuzzleBoard& puzzle = Window().Game.Puzzle;
    const int col = puzzle.BlankX == 0 ? 1 : puzzle.BlankX - 1;
    const int row = puzzle.BlankY;
    const int left = 20 + col * t;
    const int top = 20 + row * t;
    const QPoint pressed((left * zoom + 99) / 100, (top * zoom + 99) / 100);
    if (col > puzzle.BlankX) {
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pressed - QPoint(1, 0));
      WaitForTheAnimation();
      EXPECT_EQ(puzzle.BlankX, col - 1);  // the press fell in the gap's own cell
    }
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pressed);
    WaitForTheAnimation();
    EXPECT_EQ(puzzle.BlankX, col);
    EXPECT_TRUE(shownExactly());
  }
}

// The same tiles in the same cells, the gap in the same place.
bool SameArrangement(const PuzzleBoard& a, const PuzzleBoard& b) {
  if (a.GridSize != b.GridSize || a.BlankX != b.BlankX || a.BlankY != b.BlankY) return false;
  for (int x = 0; x < a.GridSize; ++x)
    for (int y = 0; y < a.GridSize; ++y)
      if (a.Board[x][y].SrcX != b.Board[x][y].SrcX || a.Board[x][y].SrcY != b.Board[x][y].SrcY) return false;
  return true;
}

// A click on the centre of cell (x, y) of the board zoomed to zoom, without waiting for what it sets off.
void ClickZoomedCell(int x, int y, int zoom) {
  const QPoint design = CellCentre(Window().Game.Puzzle, x, y);
  QTest::mouseClick(Find<ImageView>("MainImage"), Qt::LeftButton, Qt::NoModifier, design * zoom / 100);
}

// The board of the puzzle in play at scale, composed from the start as a set-up at that scale composes it.
PuzzleImages FreshBoard(const std::string& path, const PuzzleBoard& board, DeviceScale scale) {
  PuzzleImages fresh(scale);
  fresh.ComposePicture(path, true);
  fresh.ComposeBoard(board);
  return fresh;
}

// Until the zoom has settled and its board is composed, the board shown is the current one scaled.
void WaitForTheSharpBoardAt(int zoom) {
  const DeviceScale scale = BoardDeviceScale(Window().devicePixelRatioF(), zoom);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Images.Scale() == scale; }, 30000)) << zoom;
  EXPECT_TRUE(Find<ImageView>("MainImage")->ShowsSurfaceSharp());
}

// A zoom in the middle of a Stage Mode puzzle: the arrangement, the hint held down, the clock and, later, a
// reveal under way stay where they are; the board is shown scaled until its sharp surfaces of the new size
// come, which show exactly what surfaces composed at that size from the start would; the next puzzle is set
// up at the new size from the picture prepared at it.
TEST(Zoom, AZoomDuringAPuzzleKeepsTheGameWhereItIsAndEndsSharp) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  const std::string path = folder.Path(QStringLiteral("pict/quilt.bmp")).toStdString();
  RunningGame run(folder);
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  const PuzzleBoard& puzzle = Window().Game.Puzzle;
  PressCell(puzzle.BlankX == 0 ? 1 : 0, puzzle.BlankY);
  QTest::mouseClick(Find<QPushButton>("HintButton"), Qt::LeftButton);
  ASSERT_EQ(Window().Game.State, GameState::Hint);
  const PuzzleBoard arrangement = puzzle;
  const int32_t time = Window().Game.TimeTenths;
  const DeviceScale before = Window().Images.Scale();

  Window().ZoomTo(125);
  auto* view = Find<ImageView>("MainImage");
  EXPECT_EQ(Window().Images.Scale(), before);
  EXPECT_FALSE(view->ShowsSurfaceSharp());
  WaitForTheSharpBoardAt(125);
  EXPECT_EQ(Window().Game.State, GameState::Hint);
  EXPECT_TRUE(Find<QPushButton>("HintButton")->isChecked());
  EXPECT_TRUE(SameArrangement(puzzle, arrangement));
  // The clock went on counting down from where it stood; it was never set back.
  EXPECT_LE(Window().Game.TimeTenths, time);
  EXPECT_GT(Window().Game.TimeTenths, 0);
  const DeviceScale at125 = Window().Images.Scale();
  PuzzleImages fresh = FreshBoard(path, puzzle, at125);
  fresh.ShowSolvedView();
  EXPECT_EQ(Window().Images.MainImage, fresh.MainImage);
  EXPECT_EQ(Window().Images.BufferImage, fresh.BufferImage);
  EXPECT_EQ(Window().Images.CompleteImage, fresh.CompleteImage);
  QTest::mouseClick(Find<QPushButton>("HintButton"), Qt::LeftButton);
  ASSERT_EQ(Window().Game.State, GameState::Playing);
  fresh.ShowBoardView();
  EXPECT_EQ(Window().Images.MainImage, fresh.MainImage);

  // The reveal, slowed down so that it is still under way when the board of 150 % comes.
  const auto solution = test::SolvingPresses(puzzle);
  ASSERT_TRUE(solution.has_value());
  if (solution->empty()) GTEST_SKIP() << "the scramble left the board solved";
  for (size_t i = 0; i + 1 < solution->size(); ++i) {
    ClickZoomedCell((*solution)[i].first, (*solution)[i].second, 125);
    WaitForTheAnimation();
  }
  Window().RevealStepTime = std::chrono::milliseconds(40);
  ClickZoomedCell(solution->back().first, solution->back().second, 125);
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        return Window().Controller().Animation().Running == BoardAnimation::Kind::Reveal &&
               Window().Controller().Animation().Drawn > 3;
      },
      30000))
      << static_cast<int>(Window().Game.State) << " " << static_cast<int>(Window().Controller().Animation().Running)
      << " " << Window().Controller().Animation().Drawn;
  Window().ZoomTo(150);
  WaitForTheSharpBoardAt(150);
  const int32_t step = Window().Controller().Animation().Drawn;
  ASSERT_EQ(Window().Controller().Animation().Running, BoardAnimation::Kind::Reveal);
  ASSERT_LT(step, RevealStepCount);
  const DeviceScale at150 = Window().Images.Scale();
  PuzzleImages revealed = FreshBoard(path, puzzle, at150);
  DrawRevealStep(revealed, step);
  EXPECT_EQ(Window().Images.MainImage, revealed.MainImage);
  Window().RevealStepTime = std::chrono::milliseconds(0);
  WaitForTheAnimation();
  ASSERT_EQ(Window().Game.State, GameState::Cleared);
  EXPECT_EQ(Window().Images.MainImage, Window().Images.CompleteImage);

  Window().Preparation.WaitUntilIdle();
  const int32_t taken = Window().Preparation.Counts().Taken;
  QTest::mouseClick(Find<QPushButton>("NextButton"), Qt::LeftButton);
  TickUntilPlaying();
  EXPECT_EQ(Window().Preparation.Counts().Taken, taken + 1);
  EXPECT_EQ(Window().Images.Scale(), at150);
  EXPECT_TRUE(view->ShowsSurfaceSharp());
}

// A zoom while the puzzle is being set up: the set-up ends at the scale it began with, and the sharp board of
// the new size follows.
TEST(Zoom, AZoomDuringASetUpEndsSharp) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  const std::string path = folder.Path(QStringLiteral("pict/quilt.bmp")).toStdString();
  RunningGame run(folder);
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  ASSERT_EQ(Window().Game.State, GameState::SettingUp);
  Window().ZoomTo(175);
  TickUntilPlaying();
  WaitForTheSharpBoardAt(175);
  EXPECT_EQ(Window().Images.MainImage, FreshBoard(path, Window().Game.Puzzle, Window().Images.Scale()).MainImage);
}

// The picture rewritten since the set-up: a zoom keeps the scaled board for this puzzle, with no box, and the
// game goes on.
TEST(Zoom, APictureChangedSinceTheSetUpKeepsTheScaledBoardWithoutABox) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  MessageBoxWatcher boxes;
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  QFile balloons(QStringLiteral(KOBALTIX_SAMPLE_PICTURES "/balloons.bmp"));
  ASSERT_TRUE(balloons.open(QIODevice::ReadOnly));
  folder.WriteFile(QStringLiteral("pict/quilt.bmp"), balloons.readAll());
  const DeviceScale before = Window().Images.Scale();
  const Surface shown = Window().Images.MainImage;
  Window().ZoomTo(200);
  auto* settles = Find<QTimer>("ZoomSettles");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !settles->isActive() && !Window().Decoding(); }, 30000));
  QCoreApplication::processEvents();
  EXPECT_EQ(Window().Images.Scale(), before);
  EXPECT_EQ(Window().Images.MainImage, shown);
  EXPECT_FALSE(Find<ImageView>("MainImage")->ShowsSurfaceSharp());
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(Window().Game.State, GameState::Playing);
}

TEST(Zoom, TheViewMenuStandsBeforeHelpOnEveryScreenWithItsKeys) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  QMenu* view = Find<QMenu>("ViewMenu");
  const QList<QAction*> items = view->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0], Find<QAction>("ZoomInItem"));
  EXPECT_EQ(items[1], Find<QAction>("ZoomOutItem"));
  EXPECT_EQ(items[2], Find<QAction>("ActualSizeItem"));
  EXPECT_TRUE(items[3]->isSeparator());
  EXPECT_EQ(items[4], Find<QAction>("FullScreenItem"));
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[2], Find<QAction>("HighScoresItem"));
  EXPECT_EQ(menus[3], view->menuAction());
  EXPECT_EQ(menus[4], Find<QMenu>("HelpMenu")->menuAction());

  EXPECT_EQ(Find<QAction>("ZoomInItem")->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
  EXPECT_EQ(Find<QAction>("ZoomOutItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(Find<QAction>("ActualSizeItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_EQ(Find<QAction>("FullScreenItem")->shortcut(), QKeySequence(Qt::Key_F11));

  // On the title screen and on the game screen of each mode, where the other menus close.
  EXPECT_TRUE(view->menuAction()->isEnabled());
  for (const char* mode : {"StageModeButton", "TimeShockModeButton", "FreeModeButton"}) {
    QTest::mouseClick(Find<QPushButton>(mode), Qt::LeftButton);
    EXPECT_FALSE(Find<QMenu>("HelpMenu")->menuAction()->isEnabled()) << mode;
    EXPECT_TRUE(view->menuAction()->isEnabled()) << mode;
    EXPECT_TRUE(Find<QAction>("ZoomInItem")->isEnabled()) << mode;
    Find<QAction>("ReturnToTitleItem")->trigger();
  }
}

// Zoom In and Zoom Out step through 100, 125, 150, 175, 200, 250, 300 and 400 %, from a zoom between two steps
// to the next in that direction; Zoom In stops at the largest zoom the screen holds, and is disabled there.
TEST(Zoom, TheStepsAndTheirLimits) {
  struct Step {
    int From, In, Out;
  };
  const Step steps[] = {{100, 125, 100}, {125, 150, 100}, {130, 150, 125}, {175, 200, 150}, {200, 250, 175},
                        {249, 250, 200}, {250, 300, 200}, {300, 400, 250}, {399, 400, 300}, {400, 400, 300}};
  for (const Step& s : steps) {
    EXPECT_EQ(ZoomStepIn(s.From), s.In) << s.From;
    EXPECT_EQ(ZoomStepOut(s.From), s.Out) << s.From;
  }

  GameFolder folder;
  RunningGame run(folder);
  const QRect area = Window().screen()->availableGeometry();
  const int largest = Window().LargestZoomOnScreen();
  RecordProperty("largest_zoom_on_screen", largest);
  EXPECT_LE(Window().WindowSizeAt(largest).height(), area.height());
  EXPECT_LE(Window().WindowSizeAt(largest).width(), area.width());
  if (largest < LargestZoomPercent) {
    const QSize beyond = Window().WindowSizeAt(largest + 1);
    EXPECT_TRUE(beyond.width() > area.width() || beyond.height() > area.height());
  }
  QAction* zoomIn = Find<QAction>("ZoomInItem");
  QAction* zoomOut = Find<QAction>("ZoomOutItem");
  std::vector<int> up;
  while (zoomIn->isEnabled() && up.size() < 10) {
    zoomIn->trigger();
    up.push_back(Window().Zoom());
  }
  std::vector<int> expected;
  for (int step : ZoomSteps)
    if (step > 100 && step < largest) expected.push_back(step);
  expected.push_back(largest);
  EXPECT_EQ(up, expected);
  EXPECT_FALSE(zoomIn->isEnabled());
  EXPECT_EQ(Window().ChosenZoom(), largest);
  std::vector<int> down;
  while (zoomOut->isEnabled() && down.size() < 10) {
    zoomOut->trigger();
    down.push_back(Window().Zoom());
  }
  EXPECT_EQ(down.back(), 100);
  EXPECT_FALSE(zoomOut->isEnabled());
  Window().ZoomTo(130);
  zoomOut->trigger();
  EXPECT_EQ(Window().Zoom(), 125);
  Find<QAction>("ActualSizeItem")->trigger();
  EXPECT_EQ(Window().Zoom(), 100);

  // The keys, as the player presses them on the window.
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QTest::keyClick(&Window(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(Window().Zoom(), std::min(125, largest));
  QTest::keyClick(&Window(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(Window().Zoom(), 100);
  QTest::keyClick(&Window(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Window().Zoom(), std::min(125, largest));
  QTest::keyClick(&Window(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Window().Zoom(), 100);
}

// A size the player drags the frame to sets the zoom to the largest whole per cent whose window fits it, the
// content centred; that is their zoom. A maximized window takes the zoom that fits it without choosing it.
TEST(Zoom, ADraggedSizeSetsTheZoomAndAMaximizeDoesNotChooseIt) {
  GameFolder folder;
  RunningGame run(folder);
  Window().ZoomTo(125);
  const QSize dragged(760, 590);
  Window().resize(dragged);
  const int fitting = SettledZoom();
  // The player's once the size has settled in the normal state.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().ChosenZoom() == fitting; }));
  const QSize needed = Window().WindowSizeAt(fitting);
  const QSize more = Window().WindowSizeAt(fitting + 1);
  EXPECT_TRUE(needed.width() <= dragged.width() && needed.height() <= dragged.height());
  EXPECT_TRUE(more.width() > dragged.width() || more.height() > dragged.height());
  EXPECT_GT(fitting, 125);
  EXPECT_EQ(Window().ChosenZoom(), fitting);
  const QWidget* area = Find<QWidget>("ZoomArea");
  const QWidget* client = Find<QWidget>("Client");
  EXPECT_EQ(client->size(), QSize(At(534, fitting), At(410, fitting)));
  EXPECT_EQ(client->pos(), QPoint((area->width() - client->width()) / 2, (area->height() - client->height()) / 2));

  // Smaller than the design: the window stays at 100 %.
  Window().resize(300, 200);
  EXPECT_EQ(SettledZoom(), 100);
  EXPECT_EQ(Window().size(), Window().WindowSizeAt(100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().ChosenZoom() == 100; }));

  // A maximize whose new size arrives before the window manager says it is one, as openbox sends them.
  Window().ZoomTo(125);
  const QSize screen = Window().screen()->availableGeometry().size();
  Window().resize(screen);
  Window().setWindowState(Qt::WindowMaximized);
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().isMaximized(); }));
  EXPECT_EQ(SettledZoom(), Window().LargestZoomOnScreen());
  EXPECT_GT(Window().Zoom(), 125);
  // The size that came first is not taken for a drag.
  EXPECT_FALSE(Find<QTimer>("SizeSettles")->isActive());
  Window().showNormal();
  ASSERT_TRUE(QTest::qWaitFor([] { return !Window().isMaximized(); }));
  EXPECT_EQ(SettledZoom(), 125);
  EXPECT_EQ(Window().size(), Window().WindowSizeAt(125));
  EXPECT_EQ(Window().ChosenZoom(), 125);
}

TEST(Zoom, FullScreenTakesTheLargestZoomThatFitsAndEscOrF11Leaves) {
  GameFolder folder;
  RunningGame run(folder);
  Window().ZoomTo(125);
  const QSize before = Window().size();
  QAction* full = Find<QAction>("FullScreenItem");
  for (bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Esc" : "F11");
    full->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return Window().isFullScreen(); }));
    QCoreApplication::processEvents();
    const QSize screen = Window().screen()->geometry().size();
    const int fitting = Window().Zoom();
    EXPECT_LE(Window().WindowSizeAt(fitting).height(), screen.height());
    EXPECT_LE(Window().WindowSizeAt(fitting).width(), screen.width());
    if (fitting < LargestZoomPercent) {
      const QSize more = Window().WindowSizeAt(fitting + 1);
      EXPECT_TRUE(more.width() > screen.width() || more.height() > screen.height());
    }
    EXPECT_TRUE(full->isChecked());
    EXPECT_TRUE(Window().menuBar()->isVisible());
    for (const char* item : {"ZoomInItem", "ZoomOutItem", "ActualSizeItem"}) {
      EXPECT_FALSE(Find<QAction>(item)->isEnabled()) << item;
    }
    Window().ZoomTo(300);  // nothing in full screen
    EXPECT_EQ(Window().Zoom(), fitting);
    if (byEscape) {
      Window().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
      QTest::keyClick(&Window(), Qt::Key_Escape);
    } else {
      full->trigger();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !Window().isFullScreen(); }));
    EXPECT_EQ(SettledZoom(), 125);
    EXPECT_EQ(Window().size(), before);
    EXPECT_FALSE(full->isChecked());
    EXPECT_TRUE(Find<QAction>("ZoomOutItem")->isEnabled());
    EXPECT_EQ(Window().ChosenZoom(), 125);
  }
}

// The zoom the player chose comes back at the next start, and a zoom too large for the screen is lowered for
// that run only: the file keeps the player's choice until they zoom again.
TEST(Zoom, TheChosenZoomIsKeptForTheNextRun) {
  GameFolder folder;
  const QString ini = folder.Path(QStringLiteral("Kobaltix.ini"));
  // The file's [Window] section.
  auto stored = [&] {
    QFile file(ini);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype at = text.indexOf("[Window]\n");
    if (at < 0) return QByteArray();
    const qsizetype next = text.indexOf("\n[", at);
    return text.mid(at, next < 0 ? -1 : next + 1 - at);
  };
  const int small = std::min(125, [] {
    GameFolder probe;
    RunningGame run(probe);
    return Window().LargestZoomOnScreen();
  }());
  {
    RunningGame run(folder);
    Window().ZoomTo(small);
  }
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=") + QByteArray::number(small) + "\nfullscreen=0\n");
  {
    RunningGame run(folder);
    EXPECT_EQ(Window().Zoom(), small);
    EXPECT_EQ(Window().size(), Window().WindowSizeAt(small));
    // Maximized at the end: the file keeps the zoom from before.
    Window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([] { return Window().isMaximized(); }));
  }
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=") + QByteArray::number(small) + "\nfullscreen=0\n");

  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Window]\nzoom=400\nfullscreen=0\n");
  {
    RunningGame run(folder);
    const int largest = Window().LargestZoomOnScreen();
    EXPECT_EQ(Window().Zoom(), largest);
    EXPECT_EQ(Window().ChosenZoom(), 400);
  }
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=400\nfullscreen=0\n"));

  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Window]\nzoom=100\nfullscreen=1\n");
  {
    RunningGame run(folder);
    EXPECT_TRUE(QTest::qWaitFor([] { return Window().isFullScreen(); }));
  }
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=100\nfullscreen=1\n"));
  {
    RunningGame run(folder);
    ASSERT_TRUE(QTest::qWaitFor([] { return Window().isFullScreen(); }));
    Window().SetFullScreen(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Window().isFullScreen(); }));
    EXPECT_EQ(SettledZoom(), 100);
  }
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=100\nfullscreen=0\n"));

  // A drag of the frame just before the end is the player's zoom too.
  int dragged = 0;
  {
    RunningGame run(folder);
    Window().resize(Window().WindowSizeAt(small) + QSize(3, 3));
    dragged = SettledZoom();
  }
  EXPECT_EQ(dragged, small);
  EXPECT_EQ(stored(), QByteArray("[Window]\nzoom=") + QByteArray::number(small) + "\nfullscreen=0\n");
}

// The error box and the box naming a help page that is missing speak at the size of the window they stand over;
// the box of a second copy, which has no window, at the zoom the player chose.
TEST(Zoom, TheMessageBoxesAreZoomedWithTheWindow) {
  GameFolder folder;
  // Run from a folder without help pages of its own, as the game folder has none.
  folder.MakeFolder(QStringLiteral("elsewhere"));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.Path(QStringLiteral("elsewhere"))));
  const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
  RunningGame run(folder);
  const QFont plain = QApplication::font("QMessageBox");
  for (int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    Window().ZoomTo(zoom);
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    MessageBoxWatcher watcher;
    ShowExceptionBox(QStringLiteral("broken"));
    Find<QAction>("HelpContentsItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.Boxes.size() == 2; }));
    ShowAlreadyRunningBox(zoom);
    ASSERT_EQ(watcher.Boxes.size(), 3u);
    for (const MessageBoxWatcher::Seen& box : watcher.Boxes) {
      SCOPED_TRACE(box.Text.toStdString());
      ExpectZoomedFont(box.Font, plain, zoom);
    }
  }
}

}  // namespace
}  // namespace kobaltix::testing
