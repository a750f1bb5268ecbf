// Plays through the game's screens on the offscreen platform and saves a picture of each, to look at.
//
// Usage: ui_screenshots <output folder> <folder with pictures>. Not a test: it asserts nothing.
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "AboutDialog.h"
#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "KobaltixApplication.h"
#include "MainWindow.h"
#include "Windows.h"

using namespace kobaltix;

namespace {

QString OutDir;

// The window with its menu bar, as a player sees its inside.
void Save(QWidget* window, const char* name) {
  window->grab().save(OutDir + "/" + name + ".png");
}

void TickUntilPlaying() {
  for (int i = 0; i < 4 && MainForm->Game.State != GameState::Playing; ++i) MainForm->TimerTick();
}

void PressCell(int x, int y) {
  const int t = MainForm->Game.Puzzle.TileSize;
  QTest::mouseClick(MainForm->MainImage, Qt::LeftButton, Qt::NoModifier, QPoint(CellCentre(x, t), CellCentre(y, t)));
}

// Slides one tile next to the gap, to show a board in play.
void SlideOnce() {
  const PuzzleBoard& b = MainForm->Game.Puzzle;
  PressCell(b.BlankX == 0 ? 1 : b.BlankX - 1, b.BlankY);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  KobaltixApplication app(qtArgc, argv);
  OutDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(OutDir);
  const QString appDir = OutDir + "/app/";
  QDir().mkpath(appDir + "pict");
  for (const QString& name : QDir(QString::fromLocal8Bit(argv[2])).entryList(QDir::Files))
    QFile::copy(QString::fromLocal8Bit(argv[2]) + "/" + name, appDir + "pict/" + name);

  QElapsedTimer startUp;
  startUp.start();
  CreateWindows(appDir.toStdString());
  std::fprintf(stderr, "start-up to the title screen (windows, settings, folder scan): %lld ms\n",
               static_cast<long long>(startUp.elapsed()));
  Save(MainForm, "01-title");
  MainForm->WaitMessage->show();
  Save(MainForm, "01-title-wait");
  MainForm->WaitMessage->hide();

  QTest::mouseClick(MainForm->StageModeButton, Qt::LeftButton);
  Save(MainForm, "02-ready");
  MainForm->TimerTick();
  Save(MainForm, "02-countdown-3");
  MainForm->TimerTick();
  MainForm->TimerTick();
  Save(MainForm, "02-countdown-1");
  MainForm->TimerTick();
  for (int i = 0; i < 13; ++i) MainForm->TimerTick();
  SlideOnce();
  Save(MainForm, "03-stage-3x3");
  QTest::mouseClick(MainForm->HintButton, Qt::LeftButton);
  Save(MainForm, "04-hint");
  QTest::mouseClick(MainForm->HintButton, Qt::LeftButton);

  // Half-way through a reveal: solve the board in the model and press once.
  MainForm->ReturnToTitleItem->trigger();
  QTest::mouseClick(MainForm->FreeModeButton, Qt::LeftButton);
  QTest::mouseClick(MainForm->Grid5Button, Qt::LeftButton);
  Save(MainForm, "05-free-settings");
  QTest::mouseClick(MainForm->NextButton, Qt::LeftButton);
  TickUntilPlaying();
  SlideOnce();
  Save(MainForm, "06-free-5x5");
  {
    // Put every tile home in the model and on the board image, then press: the reveal starts.
    PuzzleBoard& b = MainForm->Game.Puzzle;
    for (int x = 0; x < b.GridSize; ++x)
      for (int y = 0; y < b.GridSize; ++y) {
        b.Board[x][y].SrcX = x;
        b.Board[x][y].SrcY = y;
        b.Board[x][y].Id = b.Board[x][y].HomeId;
      }
    b.BlankX = b.BlankY = b.GridSize - 1;
    MainForm->Images.ShowSolvedView();
    int calls = 0;
    QTimer grabber;
    grabber.setInterval(0);
    QObject::connect(&grabber, &QTimer::timeout, [&] {
      if (++calls == 150) Save(MainForm, "07-reveal");
    });
    grabber.start();
    PressCell(0, 0);
    grabber.stop();
    Save(MainForm, "08-free-solved");
  }

  MainForm->ReturnToTitleItem->trigger();
  QTest::mouseClick(MainForm->TimeShockModeButton, Qt::LeftButton);
  TickUntilPlaying();
  SlideOnce();
  Save(MainForm, "09-timeshock-4x4");
  MainForm->Game.TimeTenths = 1;
  MainForm->TimerTick();
  Save(MainForm, "10-game-over-name-entry");
  QTest::mouseClick(MainForm->NameOkButton, Qt::LeftButton);
  QTest::mouseClick(MainForm->QuitButton, Qt::LeftButton);

  MainForm->FolderItem->trigger();
  Save(FolderSelectForm, "11-folder-dialog");
  FolderSelectForm->close();
  MainForm->HighScoresItem->trigger();
  Save(RankingForm, "12-ranking-dialog");
  RankingForm->close();
  MainForm->AboutItem->trigger();
  Save(VersionForm, "13-version-dialog");
  VersionForm->close();

  DestroyWindows();
  return 0;
}
