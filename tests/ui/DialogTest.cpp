// The three dialogs: folder OK/Cancel/close and browsing, the tables and best times shown on each opening, the
// version dialog's link, help, and the placement over the main window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "AboutDialog.h"
#include "ClickLabel.h"
#include "DialogPlacement.h"
#include "FolderDialog.h"
#include "HighScoreDialog.h"
#include "MainWindow.h"
#include "OpenDocument.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

// Fixture for tests that need a running game. The game starts on a folder with two sample pictures
// and an extra folder named empty to switch to, and web or help pages it asks for are recorded
// rather than opened.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
    folder.MakeFolder(QStringLiteral("empty"));
    // The pictures must be in place before the game starts, since the tests expect the title
    // screen to offer the modes from the outset.
    run = std::make_unique<RunningGame>(folder);
    // The opener captures this fixture, so it may not outlive the test; TearDown puts an empty one
    // in its place before anything is destroyed.
    SetDocumentOpener([this](const QUrl& url) { opened.push_back(url); });
  }
  void TearDown() override {
    SetDocumentOpener({});
    // The game ends here, while the folder it ran on still exists.
    run.reset();
  }

  // The three mode buttons follow the pictures and the folder button follows the dialog, so they
  // are checked separately: modes is true only with pictures to play and the folder dialog closed,
  // config whenever the dialog is closed.
  static void ExpectTitleButtonsEnabled(bool modes, bool config) {
    EXPECT_EQ(Find<QPushButton>("StageModeButton")->isEnabled(), modes);
    EXPECT_EQ(Find<QPushButton>("TimeShockModeButton")->isEnabled(), modes);
    EXPECT_EQ(Find<QPushButton>("FreeModeButton")->isEnabled(), modes);
    EXPECT_EQ(Find<QPushButton>("FolderButton")->isEnabled(), config);
  }

  GameFolder folder;
  // Declared after the folder, so that it is destroyed first even if TearDown did not reset it.
  std::unique_ptr<RunningGame> run;
  // Each URL handed to the document opener, in order.
  std::vector<QUrl> opened;
};

// The dialogs are built after the title screen's first paint, or sooner when one is asked for.
TEST(DialogsAtStartUp, AreBuiltOnceTheTitleScreenIsPainted) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  RunningGame run(folder);
  // No events have been waited for since the start, so the title screen has not been painted and
  // the dialogs do not exist.
  EXPECT_EQ(Window().findChild<FolderDialog*>(), nullptr);
  // Waiting runs the event loop, which lets the first paint happen and the work put off behind it
  // follow.
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().findChild<FolderDialog*>() != nullptr; }));
  EXPECT_NE(Window().findChild<HighScoreDialog*>(), nullptr);
  EXPECT_NE(Window().findChild<AboutDialog*>(), nullptr);
  // Being built must not show the dialog; only the menu item or the title button does that.
  EXPECT_FALSE(Window().findChild<FolderDialog*>()->isVisible());
}

TEST(DialogsAtStartUp, AMenuItemBeforeTheFirstPaintOpensItsDialog) {
  // Each check looks the dialog up when called, not when the table is made, because the dialog
  // does not exist until its item is triggered.
  const std::pair<const char*, std::function<bool()>> items[] = {
      {"HighScoresItem", [] { return Window().findChild<HighScoreDialog*>()->isVisible(); }},
      {"AboutItem", [] { return Window().findChild<AboutDialog*>()->isVisible(); }},
  };
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  for (const auto& [item, dialogShown] : items) {
    SCOPED_TRACE(item);
    // A new game for each item: the first item's trigger already builds a dialog, so a shared run
    // would not test the second one from the same state. Nothing between here and the trigger
    // waits for events.
    RunningGame run(folder);
    Find<QAction>(item)->trigger();
    EXPECT_TRUE(dialogShown());
  }
}

TEST_F(Dialogs, FolderDialogOpensWithTheFolderAndDisablesTheTitleButtons) {
  QTest::mouseClick(Find<QPushButton>("FolderButton"), Qt::LeftButton);
  ASSERT_TRUE(DialogOf<FolderDialog>().isVisible());
  EXPECT_EQ(DialogOf<FolderDialog>().windowTitle(), QStringLiteral("Choose Folder"));
  EXPECT_EQ(DialogOf<FolderDialog>().size(), QSize(340, 85));
  EXPECT_EQ(Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->text().toStdString(), folder.AppDir() + "pict/");
  // False on every opening until OK is pressed.
  EXPECT_FALSE(DialogOf<FolderDialog>().FolderChanged());
  ExpectTitleButtonsEnabled(false, false);
  // The menu keeps its title-screen states.
  EXPECT_TRUE(Find<QAction>("FolderItem")->isEnabled());
}

// The text typed before OK, and the folder stored.
struct OkCase {
  // Relative to the game folder, except that an empty string stands for an empty text box.
  const char* Typed;
  // Relative to the game folder, except that a lone slash is the root itself.
  const char* Stored;
};

class FolderOk : public Dialogs, public ::testing::WithParamInterface<OkCase> {};

// OK ends the folder with exactly one slash, stores it whether or not it exists, and scans it
// before the click returns, so the count and the buttons can be checked at once.
TEST_P(FolderOk, StoresTheTextWithOneSlashAndRescans) {
  const std::string base = folder.AppDir();
  // An empty text must reach the dialog empty. Prefixing it with the game folder would test that
  // folder instead of the case where only the added slash remains.
  const std::string typed = std::string(GetParam().Typed) == "" ? "" : base + GetParam().Typed;
  const std::string stored = std::string(GetParam().Stored) == "/" ? "/" : base + GetParam().Stored;
  Find<QAction>("FolderItem")->trigger();
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(QString::fromStdString(typed));
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton);
  EXPECT_FALSE(DialogOf<FolderDialog>().isVisible());
  // Tells that OK was pressed, not that the folder differs: the pict case stores the same folder
  // as before and still expects true.
  EXPECT_TRUE(DialogOf<FolderDialog>().FolderChanged());
  EXPECT_EQ(Window().Folder.PictureFolder, stored);
  // The message shown during the scan has to be gone again once OK has been handled.
  EXPECT_TRUE(Find<QLabel>("WaitMessage")->isHidden());
  // Only pict/ holds the two samples. The other cases expect a count of 0 and disabled mode
  // buttons, while the folder button comes back each time so the player can choose again.
  const bool pictures = stored == base + "pict/";
  EXPECT_EQ(Window().Folder.PictureCount, pictures ? 2 : 0);
  ExpectTitleButtonsEnabled(pictures, true);
}

// The pairs cover a slash added (empty becomes empty/), a slash not doubled (empty/ stays), the
// unchanged folder, an empty text that becomes the root, and a folder that does not exist.
INSTANTIATE_TEST_SUITE_P(Texts, FolderOk,
                         ::testing::Values(OkCase{"empty", "empty/"}, OkCase{"empty/", "empty/"},
                                           OkCase{"pict", "pict/"}, OkCase{"", "/"},
                                           OkCase{"no such folder", "no such folder/"}));

TEST_F(Dialogs, CancelAndTheCloseBoxKeepTheFolderAndRestoreTheButtons) {
  const std::string before = Window().Folder.PictureFolder;
  // A copy of the file list taken before the dialog opens, compared at the end to show that
  // neither way out touched it.
  const auto firstEntry = Window().Folder.PictureFiles;

  Find<QAction>("FolderItem")->trigger();
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(QStringLiteral("/elsewhere"));
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "CancelButton"), Qt::LeftButton);
  EXPECT_FALSE(DialogOf<FolderDialog>().isVisible());
  EXPECT_EQ(Window().Folder.PictureFolder, before);
  ExpectTitleButtonsEnabled(true, true);

  // Reopening shows the stored folder again; the edit is lost.
  QTest::mouseClick(Find<QPushButton>("FolderButton"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->text().toStdString(), before);
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(QStringLiteral("/elsewhere"));
  // Closing the window has to act like Cancel: the edit is dropped and the title buttons are
  // enabled again.
  DialogOf<FolderDialog>().close();
  EXPECT_FALSE(DialogOf<FolderDialog>().isVisible());
  EXPECT_EQ(Window().Folder.PictureFolder, before);
  EXPECT_EQ(Window().Folder.PictureFiles, firstEntry);  // no rescan
  ExpectTitleButtonsEnabled(true, true);
}

// One puzzle played takes the first picture; only OK starts the list again, even with the folder unchanged.
TEST_F(Dialogs, OnlyOkRescansTheFolderAfterAPuzzle) {
  // One way of leaving the dialog, with the position in the picture list expected afterwards: 1 if
  // the list is left alone, 0 if it was scanned afresh.
  struct Case {
    const char* Label;
    std::function<void()> Leave;
    int NextPicture;
  };
  const Case cases[] = {
      {"Cancel", [] { QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "CancelButton"), Qt::LeftButton); },
       1},
      {"close box", [] { DialogOf<FolderDialog>().close(); }, 1},
      {"OK, folder unchanged",
       [] { QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    // Starting a game takes the picture at position 0 and moves on to 1, which gives a rescan
    // something visible to reset.
    ASSERT_EQ(Window().Folder.NextPicture, 1);
    Find<QAction>("ReturnToTitleItem")->trigger();
    Find<QAction>("FolderItem")->trigger();
    const std::string before = Window().Folder.PictureFolder;
    c.Leave();
    EXPECT_FALSE(DialogOf<FolderDialog>().isVisible());
    EXPECT_EQ(Window().Folder.PictureFolder, before);
    EXPECT_EQ(Window().Folder.NextPicture, c.NextPicture);
    ExpectTitleButtonsEnabled(true, true);
    // Start the next case from the top of the list.
    Find<QAction>("FolderItem")->trigger();
    // Cancel and the close box leave the position at 1. Without this OK the next game would not
    // take it from 0 to 1, and the check at the top of the loop would fail.
    QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton);
  }
}

// Leaving the dialog must enable the mode buttons according to the pictures found, not
// unconditionally. The first OK switches to the empty folder; Cancel then has to leave the modes
// disabled and free only the folder button.
TEST_F(Dialogs, CancelAfterAStartWithoutPicturesLeavesTheModesDisabled) {
  Find<QAction>("FolderItem")->trigger();
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(QString::fromStdString(folder.AppDir() + "empty"));
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton);
  ExpectTitleButtonsEnabled(false, true);
  Find<QAction>("FolderItem")->trigger();
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "CancelButton"), Qt::LeftButton);
  ExpectTitleButtonsEnabled(false, true);
}

// A picture folder whose name is bytes that are neither UTF-8 nor CP932 (from another system): the game plays
// from it, the dialog shows it with replacement characters, OK with the text as shown keeps its bytes, and
// the settings file gets them back unchanged.
TEST(PictureFolderOfRawBytes, IsPlayedAndKeptByteForByteThroughTheDialog) {
  GameFolder folder;
  // The bytes FF and FE never occur in valid UTF-8, so converting this path to a QString and back
  // cannot restore it.
  const std::string raw = folder.AppDir() + "pic\xFF\xFE/";
  // Made with the system call on the raw bytes, because a path passed through QString would name a
  // different folder.
  ASSERT_EQ(::mkdir(raw.c_str(), 0700), 0);
  std::filesystem::copy_file(KOBALTIX_SAMPLE_PICTURES "/quilt.bmp", raw + "quilt.bmp");
  // Built as bytes for the same reason: the settings file must contain the folder name exactly as
  // it is on disk.
  const QByteArray file = QByteArray("[Folder]\npict=") + raw.c_str() + "\n[Rank]\nname0=Ken\n";
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), file);
  RunningGame run(folder);
  EXPECT_EQ(Window().Folder.PictureFolder, raw);
  EXPECT_EQ(Window().Folder.PictureCount, 1);
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());

  Find<QAction>("FolderItem")->trigger();
  QLineEdit* text = Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit");
  // Each of the two undecodable bytes is shown as one U+FFFD.
  EXPECT_EQ(text->text(), QString::fromStdString(folder.AppDir()) + QStringLiteral("pic\uFFFD\uFFFD/"));
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton"), Qt::LeftButton);
  EXPECT_TRUE(DialogOf<FolderDialog>().FolderChanged());
  // The bytes cannot be worked out from the text shown, so this holds only if OK notices that the
  // text was not edited and keeps the stored folder.
  EXPECT_EQ(Window().Folder.PictureFolder, raw);
  EXPECT_EQ(Window().Folder.PictureCount, 1);  // rescanned, and found again
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());

  // The run has to end before the file is read, since the settings are written back then.
  run.End();
  QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray saved = ini.readAll();
  // The line breaks on both sides make this match the whole line, so extra or altered characters
  // around the name would fail.
  EXPECT_TRUE(saved.contains(QByteArray("\npict=") + raw.c_str() + "\n")) << saved.toStdString();
}

// The text is filled in from the stored folder only when the dialog goes from hidden to shown.
// Choosing the menu item while it is open must not wipe out what the player has typed.
TEST_F(Dialogs, OpeningTheFolderDialogAgainKeepsItsText) {
  Find<QAction>("FolderItem")->trigger();
  Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(QStringLiteral("/typed"));
  Find<QAction>("FolderItem")->trigger();
  EXPECT_EQ(Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->text(), QStringLiteral("/typed"));
}

TEST_F(Dialogs, BrowsingFillsTheTextOnlyAndCancelKeepsIt) {
  Find<QAction>("FolderItem")->trigger();
  const QString chosen = folder.Path(QStringLiteral("empty"));
  {
    // Has to exist before the click, as the browser must already have been answered when the click
    // returns.
    FolderBrowserAnswer answer(chosen);
    QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "BrowseButton"), Qt::LeftButton);
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(answer.Caption, QStringLiteral("Choose Picture Folder"));
  }
  // Compared as absolute paths, so a trailing slash in the text makes no difference.
  EXPECT_EQ(QDir(Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->text()).absolutePath(),
            QDir(chosen).absolutePath());
  // Browsing changes only the text; the game keeps its folder until OK.
  EXPECT_EQ(Window().Folder.PictureFolder, folder.AppDir() + "pict/");
  {
    // A null string answers the browser as cancelled, which must leave the earlier choice in the
    // text.
    FolderBrowserAnswer cancel{QString()};
    QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "BrowseButton"), Qt::LeftButton);
    ASSERT_TRUE(cancel.Answered);
  }
  EXPECT_EQ(QDir(Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->text()).absolutePath(),
            QDir(chosen).absolutePath());
}

TEST_F(Dialogs, RankingDialogRefreshesOnlyWhenItWasHidden) {
  // Entries 5 to 9 are the Stage table, so index 5 is its first place.
  Window().Ranks.RankNames[5] = "Ken";
  Window().Ranks.RankScores[5] = 12345;
  Find<QAction>("HighScoresItem")->trigger();
  ASSERT_TRUE(DialogOf<HighScoreDialog>().isVisible());
  EXPECT_EQ(DialogOf<HighScoreDialog>().windowTitle(), QStringLiteral("High Scores"));
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "StagePlaces")->text(),
            QStringLiteral("1st\n2nd\n3rd\n4th\n5th"));
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "StageNames")->text(),
            QStringLiteral("Ken\n(none)\n(none)\n(none)\n(none)"));
  // Scores get a thousands separator: 12345 is shown as 12,345. Places not yet taken show (none)
  // with a score of 0.
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "StageScores")->text(), QStringLiteral("12,345\n0\n0\n0\n0"));

  // Changed while the dialog is open: choosing the item again must still show Ken, and Mio appears
  // only after closing and reopening.
  Window().Ranks.RankNames[5] = "Mio";
  Find<QAction>("HighScoresItem")->trigger();
  EXPECT_TRUE(Find<QLabel>(DialogOf<HighScoreDialog>(), "StageNames")->text().startsWith(QStringLiteral("Ken\n")));
  QTest::mouseClick(Find<QPushButton>(DialogOf<HighScoreDialog>(), "CloseButton"), Qt::LeftButton);
  EXPECT_FALSE(DialogOf<HighScoreDialog>().isVisible());
  Find<QAction>("HighScoresItem")->trigger();
  EXPECT_TRUE(Find<QLabel>(DialogOf<HighScoreDialog>(), "StageNames")->text().startsWith(QStringLiteral("Mio\n")));

  // It stays open when a game starts, and closes at any time.
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  EXPECT_TRUE(DialogOf<HighScoreDialog>().isVisible());
  DialogOf<HighScoreDialog>().close();
  EXPECT_FALSE(DialogOf<HighScoreDialog>().isVisible());
}

// Names are shown as they were typed or stored: markup in a name is text, and each name keeps its row.
TEST_F(Dialogs, RankingDialogShowsNamesThatLookLikeMarkupAsText) {
  // Each name would change if read as rich text: the tags would vanish, the entity would turn into
  // a less-than sign, and the line break would add a row.
  const char* const names[] = {"<b>Ken</b>", "a&lt;b", "<i>Mio</i>", "<br>", "x<y"};
  for (size_t k = 0; k < 5; ++k) {
    Window().Ranks.RankNames[k] = names[k];
    // The Stage table gets the same names in reverse, so showing one table's names in the other
    // would be noticed.
    Window().Ranks.RankNames[k + 5] = names[4 - k];
  }
  Find<QAction>("HighScoresItem")->trigger();
  ASSERT_TRUE(DialogOf<HighScoreDialog>().isVisible());
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockNames")->text(),
            QStringLiteral("<b>Ken</b>\na&lt;b\n<i>Mio</i>\n<br>\nx<y"));
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "StageNames")->text(),
            QStringLiteral("x<y\n<br>\n<i>Mio</i>\na&lt;b\n<b>Ken</b>"));
  for (QLabel* column : {Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockPlaces"),
                         Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockNames"),
                         Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockScores"),
                         Find<QLabel>(DialogOf<HighScoreDialog>(), "StagePlaces"),
                         Find<QLabel>(DialogOf<HighScoreDialog>(), "StageNames"),
                         Find<QLabel>(DialogOf<HighScoreDialog>(), "StageScores")}) {
    // Both format and text are needed, because a QLabel left on automatic format decides from its
    // text whether to treat it as markup.
    EXPECT_FALSE(ShownAsRichText(column->textFormat(), column->text())) << column->text().toStdString();
    // Five rows, not one run-together line.
    EXPECT_GE(column->sizeHint().height(), 5 * column->fontMetrics().height()) << column->text().toStdString();
  }
}

// The stored best times of a settings file, listed below the two tables in the design's English whatever the
// language, refreshed on each opening, and written back as they were at the end of the run.
TEST(FreeModeBestTimes, TheDialogListsEachGridsBestBelowTheTablesInEachLanguage) {
  // Times are in tenths of a second: 834 is 83.4 s, shown as 1:23.4, and 36000 is 3600 s, shown as
  // 60:00.0. A 0 means no time yet. 30 February is no real date, so its row stays blank, though
  // the time beside it still counts.
  const QByteArray section = "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=36000\ndate5=2027-02-30\n";
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    // Set before the game is created, so that the whole run takes place in this language.
    SpokenLanguage spoken(QString::fromLatin1(language));
    GameFolder folder;
    folder.AddSamplePictures({"quilt.bmp"});
    folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Rank]\nname5=Ken\nscore5=1200\n" + section);
    {
      RunningGame run(folder);
      Find<QAction>("HighScoresItem")->trigger();
      const QWidget& dialog = DialogOf<HighScoreDialog>();
      ASSERT_TRUE(dialog.isVisible());
      auto* heading = Find<QLabel>(dialog, "FreeModeHeading");
      auto* grids = Find<QLabel>(dialog, "FreeModeGrids");
      auto* times = Find<QLabel>(dialog, "FreeModeTimes");
      auto* days = Find<QLabel>(dialog, "FreeModeDays");
      EXPECT_EQ(heading->text(), QStringLiteral("Free Mode Best Times"));
      EXPECT_EQ(grids->text(), QStringLiteral("3×3\n4×4\n5×5"));
      EXPECT_EQ(times->text(), QStringLiteral("1:23.4\n(none)\n60:00.0"));
      EXPECT_EQ(days->text(), QStringLiteral("2027-01-02\n\n"));  // 5 × 5's stored date is no day
      EXPECT_EQ(Find<QLabel>(dialog, "StageNames")->text(), QStringLiteral("Ken\n(none)\n(none)\n(none)\n(none)"));

      // A heading like the other two; the part below the Stage table, the Close button below it, the width as
      // it was and the dialog grown down to hold it.
      const QLabel* stageHeading = Find<QLabel>(dialog, "StageHeading");
      EXPECT_EQ(heading->font(), stageHeading->font());
      EXPECT_EQ(heading->height(), stageHeading->height());
      EXPECT_EQ(heading->alignment(), stageHeading->alignment());
      EXPECT_GE(heading->y(), Find<QLabel>(dialog, "StageScores")->geometry().bottom());
      const QPushButton* close = Find<QPushButton>(dialog, "CloseButton");
      for (const QLabel* column : {grids, times, days}) {
        EXPECT_GT(column->y(), heading->geometry().bottom());
        EXPECT_LT(column->geometry().bottom(), close->y());
        EXPECT_FALSE(ShownAsRichText(column->textFormat(), column->text()));
        // Three rows, none cut off at the side or the bottom.
        EXPECT_GE(column->sizeHint().height(), 3 * column->fontMetrics().height());
        EXPECT_LE(column->sizeHint().height(), column->height()) << column->text().toStdString();
        EXPECT_LE(column->sizeHint().width(), column->width()) << column->text().toStdString();
      }
      EXPECT_LE(times->geometry().right(), days->x());
      EXPECT_EQ(dialog.width(), 228);
      EXPECT_GT(dialog.height(), 292);
      // QRect's bottom() is the last row inside the rectangle, one less than y plus height. Adding
      // 1 gives the button's lower edge, and 4 is the margin left below it.
      EXPECT_EQ(close->geometry().bottom() + 1 + 4, dialog.height());

      // A best set meanwhile shows on the next opening.
      BestOf(Window().FreeBests, 4) = {90, CalendarDay{2027, 3, 4}};
      // The dialog has to be hidden first, as it reads the times only when it goes from hidden to
      // shown.
      DialogOf<HighScoreDialog>().close();
      Find<QAction>("HighScoresItem")->trigger();
      EXPECT_EQ(times->text(), QStringLiteral("1:23.4\n0:09.0\n60:00.0"));
      EXPECT_EQ(days->text(), QStringLiteral("2027-01-02\n2027-03-04\n"));
      // Cleared again so that the 4×4 entry goes back to best4=0 without a date, as the comparison
      // with the original section requires.
      BestOf(Window().FreeBests, 4) = {};
    }
    QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The section must return unchanged, including the impossible date that the dialog left blank.
    EXPECT_TRUE(ini.readAll().contains(section));
  }
}

TEST_F(Dialogs, VersionDialogLinkOpensTheMakersPageAndStaysOpen) {
  Find<QAction>("AboutItem")->trigger();
  ASSERT_TRUE(DialogOf<AboutDialog>().isVisible());
  EXPECT_EQ(DialogOf<AboutDialog>().windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(Find<QLabel>(DialogOf<AboutDialog>(), "VersionLabel")->text(), QStringLiteral("Ver.1.0.0"));
  EXPECT_EQ(Find<ClickLabel>(DialogOf<AboutDialog>(), "MakerLink")->text(), QString::fromUtf8(MakerWebAddress()));
  EXPECT_EQ(Find<ClickLabel>(DialogOf<AboutDialog>(), "MakerLink")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Find<QLabel>(DialogOf<AboutDialog>(), "Logo")->pixmap().size(), QSize(138, 37));

  QTest::mouseClick(Find<ClickLabel>(DialogOf<AboutDialog>(), "MakerLink"), Qt::LeftButton);
  // Exactly one request for one click, caught by the fixture's opener.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QString::fromUtf8(MakerWebAddress())));
  EXPECT_TRUE(DialogOf<AboutDialog>().isVisible());
  QTest::mouseClick(Find<QPushButton>(DialogOf<AboutDialog>(), "CloseButton"), Qt::LeftButton);
  EXPECT_FALSE(DialogOf<AboutDialog>().isVisible());
}

// Help opens the page of the player's language (English in the tests) from ./help/ of the current folder when it
// is there, else from the game folder's own help/.
TEST_F(Dialogs, HelpOpensTheCurrentFoldersPageElseTheGameFoldersOwn) {
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const QString previous = QDir::currentPath();
  folder.WriteFile(QStringLiteral("elsewhere/with/help/help-en.htm"), "<html></html>");
  folder.MakeFolder(QStringLiteral("elsewhere/without"));
  // Forgets earlier requests, moves to the given folder and asks for help, so the result holds
  // only what this one call opened.
  auto openFrom = [&](const char* current) {
    opened.clear();
    EXPECT_TRUE(QDir::setCurrent(folder.Path(QString::fromUtf8(current))));
    Find<QAction>("HelpContentsItem")->trigger();
    return opened;
  };
  // A list of one URL, so the comparisons also fail if help opens more than one page.
  auto page = [&](const char* path) { return std::vector{QUrl::fromLocalFile(folder.Path(QString::fromUtf8(path)))}; };

  EXPECT_TRUE(openFrom("elsewhere/without").empty()) << "no help anywhere";
  EXPECT_EQ(openFrom("elsewhere/with"), page("elsewhere/with/help/help-en.htm"));
  // From here on the game folder has its own page, which serves as the fallback; the last check
  // shows that the current folder's page still comes first.
  folder.WriteFile(QStringLiteral("help/help-en.htm"), "<html></html>");
  EXPECT_EQ(openFrom("elsewhere/without"), page("help/help-en.htm"));
  EXPECT_EQ(openFrom("elsewhere/with"), page("elsewhere/with/help/help-en.htm"));
  QDir::setCurrent(previous);
}

TEST_F(Dialogs, EachDialogIsCentredOverTheMainWindowByFrames) {
  // Away from the screen's origin, so that a dialog placed without regard to the window's position
  // would fail.
  Window().move(100, 50);
  const std::pair<QAction*, QWidget*> openers[] = {{Find<QAction>("FolderItem"), &DialogOf<FolderDialog>()},
                                                   {Find<QAction>("HighScoresItem"), &DialogOf<HighScoreDialog>()},
                                                   {Find<QAction>("AboutItem"), &DialogOf<AboutDialog>()}};
  for (const auto& [item, dialog] : openers) {
    item->trigger();
    ASSERT_TRUE(dialog->isVisible());
    // Frames are read only after the dialog is shown, because the size of the window decoration is
    // not known before that.
    const QRect main = Window().frameGeometry();
    const QRect frame = dialog->frameGeometry();
    EXPECT_EQ(frame.top(), main.top() + (main.height() - frame.height()) / 2);
    EXPECT_EQ(frame.left(), main.left() + (main.width() - frame.width()) / 2);
    dialog->close();
  }
}

// Centring arithmetic: integer halves toward zero, and no fitting to the screen.
struct CentreCase {
  // The main window's frame on the screen, which may have negative coordinates.
  QRect Main;
  // The dialog's size including its frame.
  QSize Dialog;
  // Where the frame's top left corner should be, in the same coordinates as Main.
  QPoint Expected;
};

class Centring : public ::testing::TestWithParam<CentreCase> {};

// Needs no window, since the position follows from the two sizes alone. C++ integer division drops
// the fraction toward zero, whereas a right shift would round negative halves down.
TEST_P(Centring, HalvesTheDifferenceTowardZero) {
  EXPECT_EQ(CenteredFramePosition(GetParam().Main, GetParam().Dialog), GetParam().Expected);
}

// First case: (540 - 348) / 2 = 96 and (460 - 120) / 2 = 170. Second, with odd differences: 10 +
// 201 / 2 = 110 and 20 + 341 / 2 = 190. Last: -500 + 304 / 2 = -348 and -40 + 130 / 2 = 25, a
// position left of the origin that must not be moved onto the screen.
INSTANTIATE_TEST_SUITE_P(Sizes, Centring,
                         ::testing::Values(CentreCase{{0, 0, 540, 460}, {348, 120}, {96, 170}},
                                           CentreCase{{10, 20, 541, 461}, {340, 120}, {110, 190}},
                                           // A larger dialog: -3 / 2 is -1, not -2.
                                           CentreCase{{0, 0, 100, 100}, {103, 105}, {-1, -2}},
                                           CentreCase{{-500, -40, 540, 460}, {236, 330}, {-348, 25}}));

}  // namespace
}  // namespace kobaltix::testing
