// What the game tells the player where it cannot do what was asked: a help page that is missing, a page or web
// address that no program could open (the desktop's opener replaced by small scripts), and a picture folder
// without pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AboutDialog.h"
#include "ClickLabel.h"
#include "FolderDialog.h"
#include "MainWindow.h"
#include "OpenDocument.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

using namespace std::chrono_literals;

bool IsJapanese(const QString& language) { return language == QStringLiteral("ja"); }

// The messages as a player reads them in each language.
QString MissingPage(const QString& language, const QString& path) {
  return (IsJapanese(language) ? QStringLiteral("ページ %1 が見つかりません。")
                               : QStringLiteral("The page %1 cannot be found."))
      .arg(path);
}
QString CannotOpen(const QString& language, const QString& shown) {
  return (IsJapanese(language) ? QStringLiteral("%1 を開けませんでした。\nWeb ブラウザで開いてください。")
                               : QStringLiteral("No program could open %1.\nPlease open it in a web browser."))
      .arg(shown);
}
QString NoPictures(const QString& language, const QString& folder) {
  return (IsJapanese(language) ? QStringLiteral("%1 に画像がありません") : QStringLiteral("No pictures in %1"))
      .arg(folder);
}

// The game in a game folder with its help pages, run from a folder without help of its own, the desktop's
// opener played by a script of the test's.
class Notices : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"quilt.bmp"});
    folder.MakeFolder(QStringLiteral("elsewhere"));
    previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path(QStringLiteral("elsewhere"))));
  }
  void TearDown() override {
    run.reset();
    SetDesktopOpenProgram(QString());
    QDir::setCurrent(previous);
  }

  QString Language() const { return QString::fromLatin1(GetParam()); }
  QString HelpPage() const {
    return folder.Path(IsJapanese(Language()) ? QStringLiteral("help/help.htm") : QStringLiteral("help/help-en.htm"));
  }
  void WithHelpPages() {
    for (const char* page : {"help/help.htm", "help/help-en.htm"}) folder.WriteFile(QLatin1String(page), "<html>");
  }
  // A script standing in for xdg-open: it writes its argument to "argument", then runs body.
  QString OpenerScript(const char* body) {
    const QString path = folder.Path(QStringLiteral("opener.sh"));
    QFile::remove(folder.Path(QStringLiteral("argument")));
    folder.WriteFile(QStringLiteral("opener.sh"), QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"") +
                                                      folder.Path(QStringLiteral("argument")).toUtf8() + "\"\n" + body +
                                                      "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QString Argument() const {
    QFile file(folder.Path(QStringLiteral("argument")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Waits for the opener to end and for the box it may bring to be answered; returns the boxes seen.
  static std::vector<MessageBoxWatcher::Seen> BoxesOnceOpened(const MessageBoxWatcher& watcher, bool boxExpected) {
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningDesktopOpenings() == 0; }));
    if (boxExpected) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.Boxes.empty(); }));
    }
    return watcher.Boxes;
  }

  GameFolder folder;
  QString previous;
  std::unique_ptr<RunningGame> run;
};

INSTANTIATE_TEST_SUITE_P(Languages, Notices, ::testing::Values("ja", "en"));

TEST_P(Notices, AMissingHelpPageIsNamedInABox) {
  SpokenLanguage spoken(Language());
  run = std::make_unique<RunningGame>(folder);
  MessageBoxWatcher watcher;
  Find<QAction>("HelpContentsItem")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Boxes.empty(); }));
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_EQ(watcher.Boxes[0].Text, MissingPage(Language(), HelpPage()));
  EXPECT_EQ(watcher.Boxes[0].Caption, Window().windowTitle());
  EXPECT_FALSE(watcher.Boxes[0].RichText);
}

TEST_P(Notices, APageOrAddressThatNoProgramOpensIsNamedInABox) {
  SpokenLanguage spoken(Language());
  WithHelpPages();
  run = std::make_unique<RunningGame>(folder);
  struct Case {
    const char* Label;
    const char* Body;  // nullptr: a program that does not exist
    bool Box;
  };
  const Case cases[] = {
      {"opener missing", nullptr, true},
      {"opener fails", "exit 3", true},
      {"opener killed", "kill -KILL $$", true},
      {"opener succeeds", "exit 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    SetDesktopOpenProgram(c.Body != nullptr ? OpenerScript(c.Body) : folder.Path(QStringLiteral("no-such-opener")));
    MessageBoxWatcher watcher;
    Find<QAction>("HelpContentsItem")->trigger();
    const auto boxes = BoxesOnceOpened(watcher, c.Box);
    ASSERT_EQ(boxes.size(), c.Box ? 1u : 0u);
    if (c.Box) {
      EXPECT_EQ(boxes[0].Text, CannotOpen(Language(), HelpPage()));
    }
    // The opener gets the page's path, not a file: address.
    if (c.Body != nullptr) {
      EXPECT_EQ(Argument(), HelpPage());
    }
  }

  // The version dialog's web address, the same way; the dialog stays open.
  SetDesktopOpenProgram(OpenerScript("exit 4"));
  Find<QAction>("AboutItem")->trigger();
  MessageBoxWatcher watcher;
  QTest::mouseClick(Find<ClickLabel>(DialogOf<AboutDialog>(), "MakerLink"), Qt::LeftButton);
  const auto boxes = BoxesOnceOpened(watcher, true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, CannotOpen(Language(), QString::fromUtf8(MakerWebAddress())));
  EXPECT_EQ(Argument(), QString::fromUtf8(MakerWebAddress()));
  EXPECT_TRUE(DialogOf<AboutDialog>().isVisible());
}

// An opener that fails only after the report time (xdg-open waits for the browser it started, which ends as
// it likes) shows no box.
TEST_P(Notices, AFailureAfterTheReportTimeShowsNoBox) {
  SpokenLanguage spoken(Language());
  WithHelpPages();
  run = std::make_unique<RunningGame>(folder);
  const QByteArray go = folder.Path(QStringLiteral("go")).toUtf8();
  SetDesktopOpenProgram(OpenerScript("while [ ! -e '" + go + "' ]; do sleep 0.05; done; exit 3"), 0ms);
  MessageBoxWatcher watcher;
  Find<QAction>("HelpContentsItem")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([] { return WatchedDesktopOpenings() == 0; }));
  EXPECT_EQ(RunningDesktopOpenings(), 1);
  folder.WriteFile(QStringLiteral("go"), "");
  EXPECT_TRUE(BoxesOnceOpened(watcher, false).empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(Notices, TheTitleScreenNamesAFolderWithoutPicturesUntilAScanFindsSome) {
  SpokenLanguage spoken(Language());
  folder.MakeFolder(QStringLiteral("empty"));
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), ("[Folder]\npict=" + folder.AppDir() + "empty/\n").c_str());
  run = std::make_unique<RunningGame>(folder);
  auto* message = Find<QLabel>("NoPicturesMessage");
  ASSERT_FALSE(message->isHidden());
  EXPECT_EQ(message->text(), NoPictures(Language(), folder.Path(QStringLiteral("empty/"))));

  auto leaveFolderDialogWith = [&](const QString& text, const char* button) {
    Find<QAction>("FolderItem")->trigger();
    Find<QLineEdit>(DialogOf<FolderDialog>(), "FolderEdit")->setText(text);
    QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), button), Qt::LeftButton);
  };
  // A folder whose path is longer than the screen is wide: its middle gives way, its start and its end show.
  const QString deep = folder.Path(QStringLiteral("a folder with a long name/").repeated(12) + QStringLiteral("end"));
  leaveFolderDialogWith(deep, "OkButton");
  ASSERT_FALSE(message->isHidden());
  const QString shown = message->text();
  const QString form = NoPictures(Language(), QStringLiteral("%1"));
  const QString before = form.section(QStringLiteral("%1"), 0, 0);
  const QString after = form.section(QStringLiteral("%1"), 1);
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(before + folder.Path(QStringLiteral("a folder")))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/end/") + after)) << shown.toStdString();
  EXPECT_LE(message->fontMetrics().horizontalAdvance(shown), message->width());

  // Cancel rescans nothing and says the same; a folder with pictures ends the message.
  leaveFolderDialogWith(folder.Path(QStringLiteral("pict")), "CancelButton");
  EXPECT_EQ(message->text(), shown);
  EXPECT_FALSE(message->isHidden());
  leaveFolderDialogWith(folder.Path(QStringLiteral("pict")), "OkButton");
  EXPECT_TRUE(message->isHidden());
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
  leaveFolderDialogWith(folder.Path(QStringLiteral("empty")), "OkButton");
  EXPECT_FALSE(message->isHidden());
  EXPECT_EQ(message->text(), NoPictures(Language(), folder.Path(QStringLiteral("empty/"))));
}

}  // namespace
}  // namespace kobaltix::testing
