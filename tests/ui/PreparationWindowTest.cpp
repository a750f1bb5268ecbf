// The next picture prepared ahead in the real window: from the first title screen on, taken by the set-up,
// redone after a set-up, a failed one and a rescan, never trusted for a changed file, not waited for by the save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "FolderDialog.h"
#include "MainWindow.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "PngFiles.h"
#include "PuzzleImages.h"
#include "UiTestSupport.h"
#include "Windows.h"

namespace kobaltix::testing {
namespace {

Pixel OtherPattern(int32_t x, int32_t y) { return test::TestPattern(y, x) ^ 0x00FF00FFu; }

// What CompleteImage holds after a set-up of path without any preparation, as the file is now.
Surface PlainComplete(const std::string& path) {
  PuzzleImages plain(Window().Images.Scale());
  plain.ComposePicture(path, false);
  return plain.CompleteImage;
}

// Waits until the window has begun its started-th preparation, then until the worker is idle.
void WaitForThePreparation(int32_t started) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Preparation.Counts().Started >= started; }));
  Window().Preparation.WaitUntilIdle();
}

// The board's scale for the window's screen and zoom, and another one.
DeviceScale ScreenScale() { return BoardDeviceScale(Window().devicePixelRatioF(), Window().Zoom()); }
DeviceScale OtherScale() { return DeviceScale::InTenThousandths(ScreenScale().TenThousandths() + DeviceScale::One); }

class PreparationWindow : public ::testing::Test {
 protected:
  void SetUp() override { folder.MakeFolder(QStringLiteral("pict")); }
  std::string Pict(const char* name) const { return folder.Path(QStringLiteral("pict/")).toStdString() + name; }

  GameFolder folder;
};

TEST_F(PreparationWindow, TheSetUpTakesThePictureThatWasPreparedOnTheTitleScreen) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) test::WriteJpeg(Pict(name), 800, 600, test::TestPattern);
  {
    std::unique_ptr<MainWindow> starting;
    CreateWindows(starting, folder.AppDir());
    EXPECT_EQ(starting->Preparation.Counts().Started, 0);  // nothing before the title screen has shown
    DestroyWindows(starting);
  }
  RunningGame run(folder);
  WaitForThePreparation(1);

  const std::string first = Window().Folder.NextPicturePath();
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  EXPECT_EQ(Window().Preparation.Counts().Taken, 1);
  EXPECT_EQ(Window().Images.CompleteImage, PlainComplete(first));

  // After the set-up, the picture after it, at the screen's scale.
  const std::string second = Window().Folder.NextPicturePath();
  ASSERT_NE(second, first);
  WaitForThePreparation(2);
  Surface taken(Window().Images.CompleteImage.Width, Window().Images.CompleteImage.Height);
  EXPECT_TRUE(Window().Preparation.TakePrepared(second, ScreenScale(), taken));
  EXPECT_EQ(taken, PlainComplete(second));
}

// Each way a picture file can change on the title screen after its preparation: the set-up decodes it as it
// is at "Start". Modification times move in kernel ticks, so every change also changes the size or sets
// the times.
TEST_F(PreparationWindow, AFileChangedAfterItsPreparationIsDrawnAsItIsAtStart) {
  namespace fs = std::filesystem;
  struct Case {
    const char* What;
    const char* Name;
    std::function<void(const std::string& path)> Change;
  };
  const Case cases[] = {
      {"rewritten in place at another size", "picture.jpg",
       [](const std::string& path) { test::WriteJpeg(path, 640, 480, OtherPattern); }},
      {"another file renamed over it", "picture.jpg",
       [](const std::string& path) {
         test::WriteJpeg(path + ".new", 640, 480, OtherPattern);
         fs::rename(path + ".new", path);
       }},
      {"deleted", "picture.jpg", [](const std::string& path) { fs::remove(path); }},
      {"rewritten in place at the same size, its times set back", "picture.bmp",
       [](const std::string& path) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         test::WriteBmp(path, 320, 240, 24, false, OtherPattern);
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         struct stat after {};
         ASSERT_EQ(stat(path.c_str(), &after), 0);
         ASSERT_EQ(after.st_size, before.st_size);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    GameFolder game;
    game.MakeFolder(QStringLiteral("pict"));
    const std::string path = game.Path(QStringLiteral("pict/")).toStdString() + c.Name;
    if (PictureExtension(path) == ".bmp") {
      test::WriteBmp(path, 320, 240, 24, false, test::TestPattern);
    } else {
      test::WriteJpeg(path, 800, 600, test::TestPattern);
    }
    RunningGame run(game);
    WaitForThePreparation(1);
    ASSERT_EQ(Window().Preparation.Counts().Prepared, 1);
    const Surface prepared = PlainComplete(path);
    c.Change(path);
    const Surface now = PlainComplete(path);
    ASSERT_NE(now, prepared);

    MessageBoxWatcher watcher;
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    WaitForTheSetUp();
    EXPECT_TRUE(watcher.Boxes.empty());
    EXPECT_EQ(Window().Preparation.Counts().Taken, 0);
    EXPECT_EQ(Window().Images.CompleteImage, now);
  }
}

TEST_F(PreparationWindow, AFailedSetUpShowsTodaysErrorAndPreparesTheNextPicture) {
  const std::string broken = Pict("broken.jpg");
  test::WriteBytes(broken, {0xFF, 0xD8, 0xFF, 0xE0, 0x00});
  RunningGame run(folder);
  WaitForThePreparation(1);
  ASSERT_TRUE(Window().Preparation.PreparedError(broken, ScreenScale()));
  test::WriteBytes(broken, {});  // another error now: the box must say this one

  MessageBoxWatcher watcher;
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_NE(watcher.Boxes[0].Text.toStdString().find("the file is empty"), std::string::npos)
      << watcher.Boxes[0].Text.toStdString();
  WaitForThePreparation(2);  // the one picture again, for the next game
  EXPECT_TRUE(Window().Preparation.PreparedError(broken, ScreenScale()));
}

TEST_F(PreparationWindow, TheFolderDialogsOkDropsThePreparationAndTheNewFolderIsPrepared) {
  test::WriteJpeg(Pict("old.jpg"), 800, 600, test::TestPattern);
  folder.MakeFolder(QStringLiteral("other"));
  const std::string fresh = folder.Path(QStringLiteral("other/fresh.jpg")).toStdString();
  test::WriteJpeg(fresh, 640, 480, OtherPattern);
  RunningGame run(folder);
  WaitForThePreparation(1);

  QTest::mouseClick(Find<QPushButton>("FolderButton"), Qt::LeftButton);
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(folder.Path(QStringLiteral("other")));
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton);
  WaitForThePreparation(2);
  EXPECT_EQ(Window().Preparation.Counts().Prepared, 2);
  EXPECT_EQ(Window().Folder.NextPicturePath(), fresh);

  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  EXPECT_EQ(Window().Preparation.Counts().Taken, 1);
  EXPECT_EQ(Window().Images.CompleteImage, PlainComplete(fresh));
}

// A move to another screen prepares the next picture again at the window's scale there. No platform here can
// move a window between screens of different density, so the move is the platform's own signal.
TEST_F(PreparationWindow, AMoveToAnotherScreenPreparesAtTheWindowsScale) {
  test::WriteJpeg(Pict("a.jpg"), 800, 600, test::TestPattern);
  RunningGame run(folder);
  WaitForThePreparation(1);
  // As if prepared on a screen of another density.
  const std::string next = Window().Folder.NextPicturePath();
  Window().Preparation.Prepare(next, OtherScale());
  Window().Preparation.WaitUntilIdle();

  emit Window().windowHandle()->screenChanged(Window().screen());
  WaitForThePreparation(3);
  Surface taken(Window().Images.CompleteImage.Width, Window().Images.CompleteImage.Height);
  EXPECT_TRUE(Window().Preparation.TakePrepared(next, ScreenScale(), taken));
  EXPECT_EQ(taken, PlainComplete(next));
}

// The settings are written at once, whatever the worker is decoding: it is neither stopped nor waited for.
TEST_F(PreparationWindow, TheSettingsAreWrittenWithoutWaitingForTheWorker) {
  test::WriteDensestBlackPng(Pict("huge.png"), 60000, 60000);  // seconds of decoding
  RunningGame run(folder);
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().Preparation.Counts().Started == 1; }));
  QFile::remove(folder.Path(QStringLiteral("Kobaltix.ini")));

  Window().WriteSettings();
  EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("Kobaltix.ini"))));
  const PreparationCounts counts = Window().Preparation.Counts();
  EXPECT_EQ(counts.Stopped, 0);
  EXPECT_EQ(counts.Prepared, 0);
  EXPECT_TRUE(Window().Preparation.Busy());
  EXPECT_TRUE(Window().Decoding());
}

// A zoom prepares the next picture at the board's new size, and the next set-up takes it and composes there.
TEST_F(PreparationWindow, AZoomPreparesTheNextPictureAtTheNewSize) {
  test::WriteJpeg(Pict("a.jpg"), 1600, 1200, test::TestPattern);
  RunningGame run(folder);
  WaitForThePreparation(1);
  const std::string next = Window().Folder.NextPicturePath();
  Window().ZoomTo(150);
  ASSERT_EQ(Window().Zoom(), 150);
  WaitForThePreparation(2);
  EXPECT_EQ(ScreenScale(), BoardDeviceScale(Window().devicePixelRatioF(), 150));

  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  EXPECT_EQ(Window().Images.Scale(), ScreenScale());
  EXPECT_EQ(Window().Images.MainImage.Width, ScreenScale().Edge(400));
  EXPECT_EQ(Window().Preparation.Counts().Taken, 1);
  EXPECT_EQ(Window().Images.CompleteImage, PlainComplete(next));
}

// Run at the screen's own ratio and, by the suite, again with QT_SCALE_FACTOR=2.
TEST(HighDensity, ThePictureIsPreparedAndTakenAtTheScreensScale) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  WaitForThePreparation(1);
  const std::string path = Window().Folder.NextPicturePath();

  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  EXPECT_EQ(Window().Images.Scale(), ScreenScale());
  EXPECT_EQ(Window().Preparation.Counts().Taken, 1);
  EXPECT_EQ(Window().Images.CompleteImage, PlainComplete(path));
}

}  // namespace
}  // namespace kobaltix::testing
