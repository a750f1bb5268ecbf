// Plays through the game's screens on the offscreen platform and saves a picture of each, to look at.
//
// Usage: ui_screenshots <output folder> <folder with pictures> [zoom in per cent, 100 by default], in the language
// the environment chooses as the game does (LANG=ja_JP.UTF-8 for Japanese). Not a test: it asserts nothing.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "AboutDialog.h"
#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "KobaltixApplication.h"
#include "Language.h"
#include "MainWindow.h"
#include "Windows.h"

using namespace kobaltix;

namespace {

QString OutDir;
std::unique_ptr<MainWindow> Window;

// A control of the main window, by the name the window gave it.
template <typename T>
T* Control(const char* name) {
  return Window->findChild<T*>(QString::fromUtf8(name));
}

// The window with its menu bar, as a player sees its inside.
void Save(QWidget* window, const char* name) { window->grab().save(OutDir + "/" + name + ".png"); }

// The event loop runs until the title screen's scan is done, a set-up has ended, or the board is still; a
// screen that never comes would be shot wrong, so the tool stops saying which.
template <typename Reached>
void WaitUntil(const char* what, Reached reached) {
  if (!QTest::qWaitFor(reached, 30000)) qFatal("the screenshots waited in vain for %s", what);
}
void WaitForTheScan() {
  WaitUntil("the end of the title screen's scan", [] { return Control<QLabel>("WaitMessage")->isHidden(); });
}
void WaitForTheSetUp() {
  WaitUntil("the end of a set-up", [] { return Window->Game.State != GameState::SettingUp; });
}
void WaitForTheBoard() {
  WaitUntil("a still board", [] { return Window->Controller().Animation().Running == BoardAnimation::Kind::None; });
}

void TickUntilPlaying() {
  WaitForTheSetUp();
  for (int i = 0; i < 4 && Window->Game.State != GameState::Playing; ++i) Window->Controller().TimerTick();
}

void PressCell(int x, int y) {
  const int t = TileSize(Window->Game.Puzzle.GridSize);
  const int zoom = Window->Zoom();
  QTest::mouseClick(Control<ImageView>("MainImage"), Qt::LeftButton, Qt::NoModifier,
                    QPoint(CellCentre(x, t) * zoom / 100, CellCentre(y, t) * zoom / 100));
  WaitForTheBoard();
}

// Slides one tile next to the gap, to show a board in play.
void SlideOnce() {
  const PuzzleBoard& b = Window->Game.Puzzle;
  PressCell(b.BlankX == 0 ? 1 : b.BlankX - 1, b.BlankY);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  KobaltixApplication app(qtArgc, argv);
  UseSystemLanguage();
  OutDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(OutDir);
  const QString appDir = OutDir + "/app/";
  QDir().mkpath(appDir + "pict");
  for (const QString& name : QDir(QString::fromLocal8Bit(argv[2])).entryList(QDir::Files))
    QFile::copy(QString::fromLocal8Bit(argv[2]) + "/" + name, appDir + "pict/" + name);

  QElapsedTimer startUp;
  startUp.start();
  CreateWindows(Window, appDir.toStdString());
  WaitForTheScan();
  if (argc == 4) Window->ZoomTo(std::atoi(argv[3]));
  std::fprintf(stderr, "start-up to the title screen (windows, settings, folder scan): %lld ms\n",
               static_cast<long long>(startUp.elapsed()));
  // The same scrambles in every run, so that two builds' pictures can be compared pixel for pixel.
  std::srand(1);
  Save(Window.get(), "01-title");
  Control<QLabel>("WaitMessage")->show();
  Save(Window.get(), "01-title-wait");
  Control<QLabel>("WaitMessage")->hide();

  QTest::mouseClick(Control<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  Save(Window.get(), "02-ready");
  Window->Controller().TimerTick();
  Save(Window.get(), "02-countdown-3");
  Window->Controller().TimerTick();
  Window->Controller().TimerTick();
  Save(Window.get(), "02-countdown-1");
  Window->Controller().TimerTick();
  for (int i = 0; i < 13; ++i) Window->Controller().TimerTick();
  SlideOnce();
  Save(Window.get(), "03-stage-3x3");
  QTest::mouseClick(Control<QPushButton>("HintButton"), Qt::LeftButton);
  Save(Window.get(), "04-hint");
  QTest::mouseClick(Control<QPushButton>("HintButton"), Qt::LeftButton);

  // Half-way through a reveal: solve the board in the model and press once.
  Control<QAction>("ReturnToTitleItem")->trigger();
  QTest::mouseClick(Control<QPushButton>("FreeModeButton"), Qt::LeftButton);
  QTest::mouseClick(Control<QRadioButton>("Grid5Button"), Qt::LeftButton);
  Save(Window.get(), "05-free-settings");
  QTest::mouseClick(Control<QPushButton>("NextButton"), Qt::LeftButton);
  TickUntilPlaying();
  SlideOnce();
  Save(Window.get(), "06-free-5x5");
  {
    // Put every tile home in the model and on the board image, then press: the reveal starts.
    PuzzleBoard& b = Window->Game.Puzzle;
    for (int x = 0; x < b.GridSize; ++x)
      for (int y = 0; y < b.GridSize; ++y) {
        b.Board[x][y].SrcX = x;
        b.Board[x][y].SrcY = y;
      }
    b.BlankX = b.BlankY = b.GridSize - 1;
    Window->Images.ShowSolvedView();
    bool saved = false;
    QTimer grabber;
    grabber.setInterval(0);
    QObject::connect(&grabber, &QTimer::timeout, [&] {
      const BoardAnimation& reveal = Window->Controller().Animation();
      if (saved || reveal.Running != BoardAnimation::Kind::Reveal || reveal.Drawn < 150) return;
      saved = true;
      Save(Window.get(), "07-reveal");
    });
    grabber.start();
    PressCell(0, 0);
    grabber.stop();
    Save(Window.get(), "08-free-solved");
  }

  Control<QAction>("ReturnToTitleItem")->trigger();
  QTest::mouseClick(Control<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  SlideOnce();
  Save(Window.get(), "09-timeshock-4x4");
  Window->Game.TimeTenths = 1;
  Window->Controller().TimerTick();
  Save(Window.get(), "10-game-over-name-entry");
  QTest::mouseClick(Control<QPushButton>("NameOkButton"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>("QuitButton"), Qt::LeftButton);

  Control<QAction>("FolderItem")->trigger();
  Save(Window->findChild<FolderDialog*>(), "11-folder-dialog");
  Window->findChild<FolderDialog*>()->close();
  Control<QAction>("HighScoresItem")->trigger();
  Save(Window->findChild<HighScoreDialog*>(), "12-ranking-dialog");
  Window->findChild<HighScoreDialog*>()->close();
  Control<QAction>("AboutItem")->trigger();
  Save(Window->findChild<AboutDialog*>(), "13-version-dialog");
  Window->findChild<AboutDialog*>()->close();

  DestroyWindows(Window);
  return 0;
}
