// Start-up and end of a run: the title screen with and without pictures, the window, the settings file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "AboutDialog.h"
#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "MainWindow.h"
#include "UiTestSupport.h"
#include "Windows.h"

namespace kobaltix::testing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectTitleScreen(bool modesEnabled) {
  EXPECT_FALSE(MainForm->TitleImage->isHidden());
  EXPECT_TRUE(MainForm->WaitMessage->isHidden());
  for (QPushButton* button : {MainForm->StageModeButton, MainForm->TimeShockModeButton, MainForm->FreeModeButton}) {
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->isEnabled(), modesEnabled) << button->text().toStdString();
  }
  EXPECT_FALSE(MainForm->FolderButton->isHidden());
  EXPECT_TRUE(MainForm->FolderButton->isEnabled());
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{MainForm->MainImage, MainForm->StageCaption, MainForm->ClockCaption,
                                       MainForm->ScoreCaption, MainForm->FreeSettings, MainForm->Message,
                                       MainForm->HintButton, MainForm->QuitButton, MainForm->NextButton,
                                       MainForm->NameEntry})
    EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
  EXPECT_FALSE(MainForm->ReturnToTitleItem->isEnabled());
  EXPECT_TRUE(MainForm->FolderItem->isEnabled());
  EXPECT_TRUE(MainForm->HighScoresItem->isEnabled());
  EXPECT_TRUE(MainForm->HelpMenu->menuAction()->isEnabled());
}

TEST(StartUp, WithPicturesEnablesTheModesAndHidesTheWaitLabel) {
  GameFolder folder;
  folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp", "number_wheel.jpg"});
  // What the window looks like when it lets pending events run just before the scan.
  bool sawWaitLabel = false;
  bool buttonsDisabledThen = false;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (MainForm == nullptr || sawWaitLabel || !MainForm->WaitMessage->isVisible()) return;
    sawWaitLabel = true;
    buttonsDisabledThen = !MainForm->StageModeButton->isEnabled() && !MainForm->TimeShockModeButton->isEnabled() &&
                          !MainForm->FreeModeButton->isEnabled() && !MainForm->FolderButton->isEnabled();
  });
  probe.start();
  RunningGame run(folder);
  probe.stop();
  EXPECT_TRUE(sawWaitLabel);
  EXPECT_TRUE(buttonsDisabledThen);

  ASSERT_NE(MainForm, nullptr);
  ASSERT_NE(FolderSelectForm, nullptr);
  ASSERT_NE(RankingForm, nullptr);
  ASSERT_NE(VersionForm, nullptr);
  EXPECT_TRUE(MainForm->isVisible());
  EXPECT_EQ(MainForm->Folder.PictureCount, 3);
  EXPECT_EQ(MainForm->Folder.PictureFolder, folder.AppDir() + "pict/");
  EXPECT_EQ(MainForm->Game.State, GameState::Idle);
  ExpectTitleScreen(true);
  EXPECT_FALSE(FolderSelectForm->isVisible());
  EXPECT_FALSE(RankingForm->isVisible());
  EXPECT_FALSE(VersionForm->isVisible());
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
  EXPECT_EQ(MainForm->Folder.PictureCount, 0);
  ExpectTitleScreen(false);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartUpWithoutPictures, ::testing::Values("missing", "empty", "other files"));

TEST(StartUp, WindowHasTheFixedClientAreaCaptionAndMenu) {
  GameFolder folder;
  RunningGame run(folder);
  EXPECT_EQ(MainForm->centralWidget()->size(), QSize(MainClientWidth, MainClientHeight));
  EXPECT_EQ(MainForm->minimumSize(), MainForm->maximumSize());
  EXPECT_FALSE(MainForm->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(MainForm->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("15パズル Zintaru"));
  // The menu bar lies above the client area.
  EXPECT_LE(MainForm->menuBar()->geometry().bottom(), MainForm->centralWidget()->geometry().top());

  const std::pair<QAction*, const char*> items[] = {
      {MainForm->GameMenu->menuAction(), "ゲーム(&G)"},
      {MainForm->ReturnToTitleItem, "タイトルへ戻る(&T)"},
      {MainForm->ExitItem, "終了(&X)"},
      {MainForm->FolderItem, "設定(&C)"},
      {MainForm->HighScoresItem, "ハイスコア(&R)"},
      {MainForm->HelpMenu->menuAction(), "ヘルプ(&H)"},
      {MainForm->HelpContentsItem, "目次(&C)"},
      {MainForm->AboutItem, "バージョン情報(&A)"},
  };
  for (const auto& [action, caption] : items) EXPECT_EQ(action->text(), QString::fromUtf8(caption));
  // Each submenu: an item, a separator line, an item.
  for (QMenu* menu : {MainForm->GameMenu, MainForm->HelpMenu}) {
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
  }

  // ClockValue is sized to its text with its right edge held at 86.
  EXPECT_EQ(MainForm->ClockValue->geometry().right() + 1, 86);
  EXPECT_EQ(MainForm->TitleImage->pixmap().size(), QSize(335, 88));
  // The logo's ground colour is see-through; its lettering is not.
  const QImage logo = MainForm->TitleImage->pixmap().toImage();
  EXPECT_EQ(qAlpha(logo.pixel(0, 87)), 0);
  EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
  EXPECT_TRUE(MainForm->SepiaCheck->isChecked());
  EXPECT_TRUE(MainForm->Grid4Button->isChecked());
  EXPECT_FALSE(MainForm->GameTimer->isActive());
}

TEST(StartUp, StoredPositionPlacesTheWindowAndTheEndWritesEveryEntry) {
  GameFolder folder;
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Position]\nxpos=100\nypos=300\n[Other]\nkeep=me\n");
  RunningGame run(folder);
  // "xpos" is the top edge, "ypos" the left edge.
  EXPECT_EQ(MainForm->y(), 100);
  EXPECT_EQ(MainForm->x(), 300);
  MainForm->move(40, 70);
  run.End();

  const QByteArray ini = ReadAll(folder.Path(QStringLiteral("Kobaltix.ini")));
  EXPECT_TRUE(ini.contains("xpos=70\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("ypos=40\n"));
  EXPECT_TRUE(ini.contains("keep=me"));
  EXPECT_TRUE(ini.contains(("pict=" + folder.AppDir() + "pict/\n").c_str()));
  EXPECT_EQ(ini.count('='), 25);
}

TEST(StartUp, WhereThePlatformCannotPlaceWindowsTheStoredPositionIsKept) {
  GameFolder folder;
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Position]\nxpos=-20\nypos=1500\n");
  RunningGame run(folder);
  MainForm->PlacesWindows = false;  // as on Wayland, where the window reports 0, 0 wherever it lies
  MainForm->move(0, 0);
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

TEST(StartUp, UnwritableSettingsShowTheErrorBoxAtTheEnd) {
  GameFolder folder;
  // A settings folder that does not exist cannot be written, whatever the user's rights.
  const std::string appDir = folder.AppDir() + "missing/";
  CreateWindows(appDir);
  MessageBoxWatcher watcher;
  DestroyWindows();
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_TRUE(watcher.Boxes[0].Critical);
  EXPECT_EQ(watcher.Boxes[0].Caption, QStringLiteral("15パズル Zintaru"));
  EXPECT_EQ(watcher.Boxes[0].Text, QString::fromStdString(appDir + "Kobaltix.ini に書き込めません"));
  EXPECT_EQ(MainForm, nullptr);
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
  MainForm->move(77, 88);
  rlimit old {};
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
  EXPECT_EQ(watcher.Boxes[0].Text, path + QStringLiteral(" に書き込めません"));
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
      [&] {
        CreateWindows(folder.AppDir());
        throw std::runtime_error("ウィンドウを作れません");
      },
      [&] { started = true; });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(started);
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_TRUE(watcher.Boxes[0].Critical);
  EXPECT_EQ(watcher.Boxes[0].Caption, QStringLiteral("15パズル Zintaru"));
  EXPECT_EQ(watcher.Boxes[0].Text, QStringLiteral("ウィンドウを作れません"));
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(FolderSelectForm, nullptr);
  // The windows were destroyed by the orderly end, which writes the settings.
  EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("Kobaltix.ini"))));
}

}  // namespace
}  // namespace kobaltix::testing
