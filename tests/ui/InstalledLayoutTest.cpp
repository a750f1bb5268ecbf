// The window of an installed game: shared sample pictures, the shared help page from any folder, settings in
// the configuration folder, and the error box when that folder cannot be made.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QUrl>

#include "GamePaths.h"
#include "MainWindow.h"
#include "OpenDocument.h"
#include "UiTestSupport.h"
#include "Windows.h"

namespace kobaltix::testing {
namespace {

// <root>/usr/bin (no help/ beside it) and <root>/usr/share/kobaltix with one picture and the help page.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root.MakeFolder(QStringLiteral("usr/bin"));
    root.MakeFolder(QStringLiteral("usr/share/kobaltix/pict"));
    root.MakeFolder(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOBALTIX_SAMPLE_PICTURES "/quilt.bmp"),
                            root.Path(QStringLiteral("usr/share/kobaltix/pict/quilt.bmp"))));
    root.WriteFile(QStringLiteral("usr/share/kobaltix/help/help.htm"), "<html></html>");
    root.WriteFile(QStringLiteral("usr/share/kobaltix/help/help-en.htm"), "<html></html>");
    previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.Path(QStringLiteral("elsewhere"))));
    SetDocumentOpener([this](const QUrl& url) { opened.push_back(url); });
  }
  void TearDown() override {
    SetDocumentOpener({});
    QDir::setCurrent(previous);
  }

  GamePaths Paths(const std::string& configHome) const {
    return FindGamePaths(Bin(), "../share/kobaltix", configHome.c_str(), root.AppDir() + "home");
  }
  std::string Bin() const { return root.AppDir() + "usr/bin/"; }

  GameFolder root;
  QString previous;
  std::vector<QUrl> opened;
};

TEST_F(InstalledGame, PlaysTheSharedPicturesOpensTheSharedHelpAndSavesInTheConfigFolder) {
  const std::string config = root.AppDir() + "config";
  RunningGame run(Paths(config));
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
  Find<QAction>("HelpContentsItem")->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(root.Path(QStringLiteral("usr/share/kobaltix/help/help-en.htm"))));
  run.End();

  QFile ini(QString::fromStdString(config + "/kobaltix/Kobaltix.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray text = ini.readAll();
  EXPECT_TRUE(text.contains(("pict=" + root.AppDir() + "usr/share/kobaltix/pict/\n").c_str())) << text.toStdString();
  EXPECT_TRUE(QDir(QString::fromStdString(Bin())).isEmpty());
  EXPECT_TRUE(QDir(root.Path(QStringLiteral("elsewhere"))).isEmpty());
}

TEST_F(InstalledGame, ASettingsFolderThatCannotBeMadeShowsTheErrorBoxAtTheEnd) {
  // A file where the configuration folder should be stops even root.
  root.WriteFile(QStringLiteral("blocked"), "");
  const std::string config = root.AppDir() + "blocked/config";
  RunningGame run(Paths(config));
  MessageBoxWatcher watcher;
  run.End();
  ASSERT_EQ(watcher.Boxes.size(), 1u);
  EXPECT_TRUE(watcher.Boxes[0].Critical);
  EXPECT_EQ(watcher.Boxes[0].Text,
            QString::fromStdString("Cannot write to " + config + "/kobaltix/Kobaltix.ini\n" + std::strerror(ENOTDIR)));
}

}  // namespace
}  // namespace kobaltix::testing
