// The desktop's conventions in the real window: the keyboard at the name entry, on the title screen and in the
// dialogs, and where the folder browser opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "MainWindow.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

// Runs each test in a fresh game with two pictures, an empty folder to switch to and "Ken" as the
// stored default name.
class DesktopConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
    folder.MakeFolder(QStringLiteral("empty"));
    folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Rank]\ndefault=Ken\n");
    // The game starts last, once the pictures and the ini file it is to find are in place.
    run = std::make_unique<RunningGame>(folder);
  }
  void TearDown() override { run.reset(); }

  // Asks the window, not the application, so the answer does not depend on the window being the
  // active one.
  static QWidget* Focused() { return Window().focusWidget(); }

  GameFolder folder;
  // Declared after folder, so the game is destroyed before the folder it runs in.
  std::unique_ptr<RunningGame> run;
};

TEST_F(DesktopConventions, TheNameEntryTakesTheKeyboardWithTheNameSelectedAndEnterConfirmsIt) {
  QTest::mouseClick(Find<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  // With a tenth of a second left, the single tick delivered by hand runs the clock out and ends
  // the game at the name entry.
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  auto* name = Find<QLineEdit>("NameEdit");
  ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  EXPECT_EQ(Focused(), name);
  EXPECT_EQ(name->selectedText(), QStringLiteral("Ken"));

  // Typing replaces the offered name; Enter takes it.
  QTest::keyClicks(name, QStringLiteral("Mio"));
  EXPECT_EQ(name->text(), QStringLiteral("Mio"));
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_TRUE(Find<QGroupBox>("NameEntry")->isHidden());
  EXPECT_FALSE(Find<QPushButton>("QuitButton")->isHidden());
  EXPECT_EQ(Window().Ranks.RankNames[0], "Mio");

  // The next game's entry offers the new name, selected again; the keypad's Enter takes it too.
  QTest::mouseClick(Find<QPushButton>("QuitButton"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  EXPECT_EQ(Focused(), name);
  EXPECT_EQ(name->selectedText(), QStringLiteral("Mio"));
  QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(Find<QGroupBox>("NameEntry")->isHidden());
  // Both games end on their first puzzle, and the later name is expected below the earlier one:
  // Mio at 0, Mio at 1.
  EXPECT_EQ(Window().Ranks.RankNames[1], "Mio");
}

TEST_F(DesktopConventions, TabGoesThroughTheTitleButtonsFromTopToBottom) {
  Find<QPushButton>("TimeShockModeButton")->setFocus();
  // Starts after the focused button and ends with it, so four Tabs must close the loop.
  const char* const order[] = {"StageModeButton", "FreeModeButton", "FolderButton", "TimeShockModeButton"};
  for (const char* next : order) {
    // Focused() is asked anew for each key, because the previous Tab has moved the focus.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), Find<QPushButton>(next)) << next;
  }
  // Shift+Tab goes back up.
  QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), Find<QPushButton>("FolderButton"));
}

TEST_F(DesktopConventions, EscapeClosesTheHighScoreDialogWhereverTheFocusIs) {
  auto& ranking = DialogOf<HighScoreDialog>();
  // The key goes straight to the receiver, once to the dialog itself and once to a button inside
  // it, which has to let Escape through to the dialog.
  for (QWidget* receiver : {static_cast<QWidget*>(&ranking), Find<QWidget>(ranking, "CloseButton")}) {
    Find<QAction>("HighScoresItem")->trigger();
    // The dialog must be open after trigger() has returned, so the menu item may not block until
    // it is closed.
    ASSERT_TRUE(ranking.isVisible());
    QTest::keyClick(receiver, Qt::Key_Escape);
    EXPECT_FALSE(ranking.isVisible()) << receiver->objectName().toStdString();
  }
}

TEST_F(DesktopConventions, EscapeCancelsTheFolderDialogAndEnterInItsTextPressesOk) {
  auto& dialog = DialogOf<FolderDialog>();
  auto* text = Find<QLineEdit>(dialog, "FolderEdit");
  // A copy, to compare with the setting after the dialog has closed.
  const std::string before = Window().Folder.PictureFolder;

  // Escape: as Cancel, no change and no rescan; the title buttons come back.
  Find<QAction>("FolderItem")->trigger();
  // The folder exists, so an unchanged setting is due to Escape and not to a text that could not
  // be taken.
  text->setText(folder.Path(QStringLiteral("empty")));
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.FolderChanged());
  EXPECT_EQ(Window().Folder.PictureFolder, before);
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());

  // Enter in the text box: as OK, the folder taken and scanned.
  Find<QAction>("FolderItem")->trigger();
  text->setText(folder.Path(QStringLiteral("empty")));
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.FolderChanged());
  // The text had no slash at its end; the stored folder has one.
  EXPECT_EQ(Window().Folder.PictureFolder, folder.AppDir() + "empty/");
  EXPECT_EQ(Window().Folder.PictureCount, 0);
  // Without pictures there is no game to start, so the button stays disabled after the dialog has
  // closed, unlike after Escape above.
  EXPECT_FALSE(Find<QPushButton>("StageModeButton")->isEnabled());
}

TEST_F(DesktopConventions, TheFolderBrowserOpensInTheFolderTheTextNames) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // The expected start folder when the text names no folder: the desktop if it exists on this
  // machine, otherwise the home folder.
  const QString fallback = QDir(desktop).exists() ? desktop : QDir::homePath();
  struct Case {
    QString Text;
    QString Start;
  };
  const Case cases[] = {
      {folder.Path(QStringLiteral("empty")), folder.Path(QStringLiteral("empty"))},
      {folder.Path(QStringLiteral("pict/")), folder.Path(QStringLiteral("pict"))},
      {folder.Path(QStringLiteral("no such folder")), fallback},
      {folder.Path(QStringLiteral("pict/quilt.bmp")), fallback},  // a file, not a folder
      {QString(), fallback},
  };
  auto& dialog = DialogOf<FolderDialog>();
  // Opened once; the dialog stays open through all the cases, since only the browser is cancelled.
  Find<QAction>("FolderItem")->trigger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    Find<QLineEdit>(dialog, "FolderEdit")->setText(c.Text);
    // Set up before the click, so that it is waiting when the browser opens; the null string
    // stands for a cancelled choice. Each case gets its own, so Answered starts afresh.
    FolderBrowserAnswer cancel{QString()};
    QTest::mouseClick(Find<QPushButton>(dialog, "BrowseButton"), Qt::LeftButton);
    ASSERT_TRUE(cancel.Answered);
    // absolutePath() drops a slash at the end, so "pict/" and "pict" compare as the same folder.
    EXPECT_EQ(QDir(cancel.StartFolder).absolutePath(), QDir(c.Start).absolutePath());
    // Cancelling the browser leaves the text as typed, even where it names no folder.
    EXPECT_EQ(Find<QLineEdit>(dialog, "FolderEdit")->text(), c.Text);
  }
}

}  // namespace
}  // namespace kobaltix::testing
