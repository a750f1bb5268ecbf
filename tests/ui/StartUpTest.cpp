// Start-up and end of a run: the title screen with and without pictures, the window, the settings file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "AboutDialog.h"
#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "MainWindow.h"
#include "SafeFileReplace.h"
#include "UiTestSupport.h"
#include "Windows.h"

namespace kobaltix::testing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectTitleScreen(bool modesEnabled) {
  EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
  EXPECT_TRUE(Find<QLabel>("WaitMessage")->isHidden());
  for (QPushButton* button : {Find<QPushButton>("StageModeButton"), Find<QPushButton>("TimeShockModeButton"),
                              Find<QPushButton>("FreeModeButton")}) {
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->isEnabled(), modesEnabled) << button->text().toStdString();
  }
  EXPECT_FALSE(Find<QPushButton>("FolderButton")->isHidden());
  EXPECT_TRUE(Find<QPushButton>("FolderButton")->isEnabled());
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           Find<ImageView>("MainImage"), Find<QGroupBox>("StageCaption"), Find<QGroupBox>("ClockCaption"),
           Find<QGroupBox>("ScoreCaption"), Find<QGroupBox>("FreeSettings"), Find<QLabel>("Message"),
           Find<LatchingButton>("HintButton"), Find<QPushButton>("QuitButton"), Find<QPushButton>("NextButton"),
           Find<QGroupBox>("NameEntry")})
    EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
  EXPECT_FALSE(Find<QAction>("ReturnToTitleItem")->isEnabled());
  EXPECT_TRUE(Find<QAction>("FolderItem")->isEnabled());
  EXPECT_TRUE(Find<QAction>("HighScoresItem")->isEnabled());
  EXPECT_TRUE(Find<QMenu>("HelpMenu")->menuAction()->isEnabled());
}

TEST(StartUp, WithPicturesEnablesTheModesAndHidesTheWaitLabel) {
  GameFolder folder;
  folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp", "number_wheel.jpg"});
  // What the window looks like when the wait label is first painted.
  struct WaitLabelPaint : QObject {
    bool Painted = false;
    bool BeforeTheScan = false;
    bool ButtonsDisabled = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (Painted || event->type() != QEvent::Paint || watched->objectName() != QStringLiteral("WaitMessage")) {
        return false;
      }
      Painted = true;
      BeforeTheScan = ExistingMainWindow()->Folder.PictureCount == 0;
      ButtonsDisabled = !Find<QPushButton>("StageModeButton")->isEnabled() &&
                        !Find<QPushButton>("TimeShockModeButton")->isEnabled() &&
                        !Find<QPushButton>("FreeModeButton")->isEnabled() &&
                        !Find<QPushButton>("FolderButton")->isEnabled();
      return false;
    }
  } probe;
  qApp->installEventFilter(&probe);
  RunningGame run(folder);
  qApp->removeEventFilter(&probe);
  EXPECT_TRUE(probe.Painted);
  EXPECT_TRUE(probe.BeforeTheScan);
  EXPECT_TRUE(probe.ButtonsDisabled);

  ASSERT_NE(ExistingMainWindow(), nullptr);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().Folder.PictureCount, 3);
  EXPECT_EQ(Window().Folder.PictureFolder, folder.AppDir() + "pict/");
  EXPECT_EQ(Window().Game.State, GameState::Idle);
  ExpectTitleScreen(true);
  EXPECT_FALSE(DialogOf<FolderDialog>().isVisible());
  EXPECT_FALSE(DialogOf<HighScoreDialog>().isVisible());
  EXPECT_FALSE(DialogOf<AboutDialog>().isVisible());
}

// A missing folder, an empty one, and one whose files are not pictures the game can use.
class StartUpWithoutPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(StartUpWithoutPictures, LeavesTheModesDisabledButTheFolderButtonAndMenuUsable) {
  GameFolder folder;
  const std::string kind = GetParam();
  if (kind == "empty") folder.MakeFolder(QStringLiteral("pict"));
  if (kind == "other files") {
    folder.WriteFile(QStringLiteral("pict/photo.jpe"), "x");
    folder.WriteFile(QStringLiteral("pict/notes.jpg.txt"), "x");
    folder.WriteFile(QStringLiteral("pict/anim.gif"), "x");
    folder.WriteFile(QStringLiteral("pict/clip.mov"), "x");
  }
  RunningGame run(folder);
  EXPECT_EQ(Window().Folder.PictureCount, 0);
  ExpectTitleScreen(false);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartUpWithoutPictures, ::testing::Values("missing", "empty", "other files"));

TEST(StartUp, WindowHasTheDesignedClientAreaCaptionAndMenuAndCanGrow) {
  GameFolder folder;
  RunningGame run(folder);
  // At 100 % the window is exactly the menu bar and the designed client area, and no smaller.
  EXPECT_EQ(Window().Zoom(), 100);
  EXPECT_EQ(Find<QWidget>("Client")->size(), QSize(MainClientWidth, MainClientHeight));
  EXPECT_EQ(Window().centralWidget()->size(), QSize(MainClientWidth, MainClientHeight));
  EXPECT_EQ(Find<QWidget>("Client")->pos(), QPoint(0, 0));
  EXPECT_EQ(Window().minimumSize(), Window().size());
  EXPECT_GT(Window().maximumSize().width(), 10000);
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("15 Puzzle Zintaru"));
  // The menu bar lies above the client area.
  EXPECT_LE(Window().menuBar()->geometry().bottom(), Window().centralWidget()->geometry().top());

  // The menu's texts and structure in each language: LanguageTest.

  // ClockValue is sized to its text with its right edge held at 86: its designed place already fits "99:99".
  const QLabel& clock = *Find<QLabel>("ClockValue");
  EXPECT_EQ(clock.geometry().right() + 1, 86);
  EXPECT_EQ(clock.fontMetrics().horizontalAdvance(clock.text()), clock.width());
  EXPECT_EQ(Find<QLabel>("TitleImage")->pixmap().size(), QSize(335, 88));
  // The logo's ground colour is see-through; its lettering is not.
  const QImage logo = Find<QLabel>("TitleImage")->pixmap().toImage();
  EXPECT_EQ(qAlpha(logo.pixel(0, 87)), 0);
  EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
  EXPECT_TRUE(Find<QCheckBox>("SepiaCheck")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Grid4Button")->isChecked());
  EXPECT_FALSE(Find<QTimer>("GameTimer")->isActive());
}

TEST(StartUp, StoredPositionPlacesTheWindowAndTheEndWritesEveryEntry) {
  GameFolder folder;
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Position]\nxpos=100\nypos=200\n[Other]\nkeep=me\n");
  RunningGame run(folder);
  // "xpos" is the top edge, "ypos" the left edge.
  EXPECT_EQ(Window().y(), 100);
  EXPECT_EQ(Window().x(), 200);
  Window().move(40, 70);
  run.End();

  const QByteArray ini = ReadAll(folder.Path(QStringLiteral("Kobaltix.ini")));
  EXPECT_TRUE(ini.contains("xpos=70\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("ypos=40\n"));
  EXPECT_TRUE(ini.contains("keep=me"));
  EXPECT_TRUE(ini.contains(("pict=" + folder.AppDir() + "pict/\n").c_str()));
  EXPECT_EQ(ini.count('='), 30);
}

// A position that leaves a 40 × 20 piece of the title bar on the screen keeps the window on that screen,
// moved just inside it; one on no screen (a monitor unplugged), or none at all (a first run), opens the window
// in the middle of the primary screen, and that is what is stored.
TEST(StartUp, APositionOnNoScreenOpensTheWindowOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  enum Where { Stored, Inside, Middle };
  struct Case {
    std::optional<QPoint> Corner;  // left, top
    Where Expected;
  };
  const Case cases[] = {
      {QPoint(screen.left() + 40 - MainClientWidth, screen.bottom() + 1 - 20), Inside},
      {QPoint(screen.left() + 300, screen.bottom() + 1 - 19), Middle},
      {QPoint(screen.right() + 2000, screen.top() + 50), Middle},
      {QPoint(screen.left() + 10, screen.top() + 20), Stored},
      {std::nullopt, Middle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.Corner ? c.Corner->x() : -1) << ", " << (c.Corner ? c.Corner->y() : -1));
    GameFolder folder;
    folder.WriteFile(
        QStringLiteral("Kobaltix.ini"),
        c.Corner ? QStringLiteral("[Position]\nxpos=%1\nypos=%2\n").arg(c.Corner->y()).arg(c.Corner->x()).toUtf8()
                 : QByteArray("[Folder]\npict=nowhere/\n"));
    RunningGame run(folder);
    const QRect frame = Window().frameGeometry();
    const QPoint expected = c.Expected == Stored   ? *c.Corner
                            : c.Expected == Inside ? QPoint(screen.left(), screen.bottom() + 1 - frame.height())
                                                   : QPoint(screen.left() + (screen.width() - frame.width()) / 2,
                                                            screen.top() + (screen.height() - frame.height()) / 2);
    EXPECT_EQ(frame.topLeft(), expected);
    run.End();
    const QByteArray ini = ReadAll(folder.Path(QStringLiteral("Kobaltix.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("xpos=%1\n").arg(expected.y()).toUtf8())) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("ypos=%1\n").arg(expected.x()).toUtf8())) << ini.toStdString();
  }
}

TEST(StartUp, WhereThePlatformCannotPlaceWindowsTheStoredPositionIsKept) {
  GameFolder folder;
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Position]\nxpos=-20\nypos=1500\n");
  RunningGame run(folder);
  Window().PlacesWindows = false;  // as on Wayland, where the window reports 0, 0 wherever it lies
  Window().move(0, 0);
  run.End();

  const QByteArray ini = ReadAll(folder.Path(QStringLiteral("Kobaltix.ini")));
  EXPECT_TRUE(ini.contains("xpos=-20\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("ypos=1500\n"));
}

TEST(StartUp, OnlyWaylandPlatformsCannotPlaceWindows) {
  for (const char* name : {"wayland", "wayland-egl", "wayland-xcomposite-glx", "Wayland"})
    EXPECT_FALSE(PlacesWindowsOn(QString::fromUtf8(name))) << name;
  for (const char* name : {"xcb", "offscreen", "windows", "cocoa", "eglfs", "minimal", ""})
    EXPECT_TRUE(PlacesWindowsOn(QString::fromUtf8(name))) << name;
}

// In each language the box is said in it, followed by the system's reason; the settings file's own message
// has no language.
TEST(StartUp, UnwritableSettingsShowTheErrorBoxWithTheReasonAtTheEnd) {
  for (const char* language : {"en", "ja"}) {
    for (const int reason : {ENOENT, ENOSPC}) {
      SCOPED_TRACE(std::string(language) + ", " + std::strerror(reason));
      SpokenLanguage spoken(QString::fromLatin1(language));
      GameFolder folder;
      // A settings folder that does not exist cannot be written, whatever the user's rights; a full disk
      // fails the first write.
      const std::string appDir = reason == ENOENT ? folder.AppDir() + "missing/" : folder.AppDir();
      RunningGame run(PortablePaths(appDir));
      MessageBoxWatcher watcher;
      if (reason == ENOSPC) {
        SetSaveFaultInjector([](SaveCall& call) { return call.Step == SaveStep::Write ? ENOSPC : 0; });
      }
      run.End();
      SetSaveFaultInjector(nullptr);
      ASSERT_EQ(watcher.Boxes.size(), 1u);
      EXPECT_TRUE(watcher.Boxes[0].Critical);
      const QString path = QString::fromStdString(appDir + "Kobaltix.ini");
      const QString why = QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(reason));
      if (std::string(language) == "ja") {
        EXPECT_EQ(watcher.Boxes[0].Caption, QStringLiteral("15パズル Zintaru"));
        EXPECT_EQ(watcher.Boxes[0].Text, path + QStringLiteral(" に書き込めません") + why);
      } else {
        EXPECT_EQ(watcher.Boxes[0].Caption, QStringLiteral("15 Puzzle Zintaru"));
        EXPECT_EQ(watcher.Boxes[0].Text, "Cannot write to " + path + why);
      }
      EXPECT_EQ(ExistingMainWindow(), nullptr);
    }
  }
}

// A disk that fills up while the settings are written at the end: the file system takes only part of the new
// file. The error box names the file, and the file keeps what the run before wrote.
TEST(StartUp, FullDiskAtTheEndShowsTheErrorBoxAndKeepsTheOldFile) {
  GameFolder folder;
  { RunningGame first(folder); }
  const QString path = folder.Path(QStringLiteral("Kobaltix.ini"));
  const QByteArray before = ReadAll(path);
  ASSERT_FALSE(before.isEmpty());

  RunningGame run(folder);
  Window().move(77, 88);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit cap = old;
  cap.rlim_cur = static_cast<rlim_t>(before.size() / 2);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
  MessageBoxWatcher watcher;
  run.End();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_TRUE(watcher.Boxes[0].Critical);
  // The size limit makes the write fail as a full disk does on a file system without quotas: EFBIG.
  EXPECT_EQ(watcher.Boxes[0].Text, "Cannot write to " + path + "\n" + QString::fromLocal8Bit(std::strerror(EFBIG)));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files).size(), 1);  // no temporary file left
}

// An error escaping the creation of the windows is shown in the box and ends the run: the event loop is
// not entered and the windows are destroyed.
TEST(StartUp, ErrorEscapingWindowCreationShowsTheBoxAndEndsTheRun) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  bool started = false;
  MessageBoxWatcher watcher;
  const int status = RunWindows(
      [&](std::unique_ptr<MainWindow>& window) {
        CreateWindows(window, folder.AppDir());
        throw std::runtime_error("ウィンドウを作れません");
      },
      [&](MainWindow&) { started = true; });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(started);
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_TRUE(watcher.Boxes[0].Critical);
  EXPECT_EQ(watcher.Boxes[0].Caption, QStringLiteral("15 Puzzle Zintaru"));
  EXPECT_EQ(watcher.Boxes[0].Text, QStringLiteral("ウィンドウを作れません"));
  EXPECT_EQ(ExistingMainWindow(), nullptr);
  // The windows were destroyed by the orderly end, which writes the settings.
  EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("Kobaltix.ini"))));
}

}  // namespace
}  // namespace kobaltix::testing
