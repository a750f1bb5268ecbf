// Entry of the window tests: one application object on the offscreen platform, in the program's own home.
#include <gtest/gtest.h>

#include "KobaltixApplication.h"
#include "Language.h"
#include "OwnHome.h"

int main(int argc, char** argv) {
  // Before the application object: Qt reads the home and the XDG folders as it starts.
  const kobaltix::test::OwnHome home;
  // No display is needed; a test run from a desktop shell stays off the screen too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  kobaltix::KobaltixApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The game's own English whatever the test runner's locale; tests of another language say so.
  kobaltix::UseLanguage(QString::fromLatin1(kobaltix::SourceLanguage));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
