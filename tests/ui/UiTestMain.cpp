// Entry of the window tests: one application object on the offscreen platform for every test.
#include <gtest/gtest.h>

#include "KobaltixApplication.h"

int main(int argc, char** argv) {
  // No display is needed; a test run from a desktop shell stays off the screen too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  kobaltix::KobaltixApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
