// The game's entry: application object, one copy per settings file, the four windows, the event loop, and the
// settings written at the end.
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

#include "ApplicationTitle.h"
#include "DisplayPlatform.h"
#include "EmbeddedPictures.h"
#include "EventWatch.h"
#include "ExceptionBox.h"
#include "FontWarmUp.h"
#include "KobaltixApplication.h"
#include "Language.h"
#include "MainWindow.h"
#include "Settings.h"
#include "ShutdownSignals.h"
#include "SingleInstance.h"
#include "Windows.h"

int main(int argc, char** argv) {
  using namespace kobaltix;
  // No command-line options: Qt sees only the program name, and the display platform the game asks for.
  QByteArray platform = PlatformToAskFor().toLocal8Bit();
  char platformOption[] = "-platform";
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr, nullptr, nullptr};
  if (!platform.isEmpty()) {
    qtArgv[qtArgc++] = platformOption;
    qtArgv[qtArgc++] = platform.data();
  }
  (void)argc;
  // The font configuration is read beside the connection to the display, which mostly waits.
  FontWarmUp fontWarmUp;
  KobaltixApplication app(qtArgc, qtArgv);
  fontWarmUp.ApplicationReady();
  // No display name: Qt would append it to every window title, and each caption is the whole title.
  QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
  // Every window's icon, the main window's included.
  QApplication::setWindowIcon(ProgramIcon());
  // Lets the desktop match the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(KOBALTIX_APP_ID));
  // Closing the main window ends the run even while a dialog is open; the window does that itself.
  QApplication::setQuitOnLastWindowClosed(false);
  // Once, before the first window: the game speaks the first of the system's languages that it has.
  UseSystemLanguage();
  // The executable's real folder (links resolved) tells a game folder from an install.
  QString exeDirectory = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
  if (exeDirectory.isEmpty()) exeDirectory = QCoreApplication::applicationDirPath();
  const GamePaths paths = FindGamePaths(exeDirectory.toStdString() + "/");

  // One game per settings file, or the last to end would overwrite what the other recorded: a later copy
  // brings the running one to the front and ends, writing nothing.
  SingleInstance instance(paths.SettingsFile);
  if (!instance.IsFirst() && !instance.AskFirstToShow() && !instance.IsFirst()) {
    // At the size the player chose for the game's window; the file is only read.
    ShowAlreadyRunningBox(LoadSettings(paths).ZoomPercent);
  }
  if (!instance.IsFirst()) {
    fontWarmUp.Finish();
    return 0;
  }

  return RunWindows(
      [&fontWarmUp, &paths](std::unique_ptr<MainWindow>& window) {
        // The thread has done its part by the time the window is built; it never outlives the application.
        const auto finishFontWarmUp = qScopeGuard([&fontWarmUp] { fontWarmUp.Finish(); });
        CreateWindows(window, paths);
      },
      [&](MainWindow& window) {
        const QPointer<MainWindow> main(&window);
        instance.OnShowRequest([main] {
          if (main != nullptr) BringToFront(*main);
        });
        // The window is closed and the settings are about to be written: nothing to show any more.
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&instance] { instance.StopAnswering(); });
        // A signal or the desktop session's end closes the main window, so the settings are still written.
        InstallShutdownSignals([main] {
          if (main != nullptr) main->close();
        });
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [main](QSessionManager&) {
          if (main != nullptr) main->close();
        });
#ifdef KOBALTIX_EXIT_AFTER_START
        // The start-up probe that benchmarks launch ends as soon as the title screen, its folder scan done,
        // has been painted once on the mapped window, and writes nothing.
        QTimer::singleShot(0, &window, [main, &instance] {
          // The scan runs once the wait label has been painted on the mapped window; the label goes with it.
          // Looked at again on the pass after each exposure of the window and the label's hiding, when both
          // have taken effect.
          QWidget* waitLabel = main->findChild<QWidget*>(QStringLiteral("WaitMessage"));
          const auto endOnceShown = [main, waitLabel, &instance] {
            if (!main->windowHandle()->isExposed() || (waitLabel != nullptr && waitLabel->isVisible())) return;
            main->repaint();
            instance.Release();
            std::_Exit(0);
          };
          const auto lookAgain = [main, endOnceShown](QObject*, QEvent*) {
            QTimer::singleShot(0, main, endOnceShown);
            return false;
          };
          new EventWatch(main->windowHandle(), QEvent::Expose, main, lookAgain);
          if (waitLabel != nullptr) new EventWatch(waitLabel, QEvent::Hide, main, lookAgain);
          endOnceShown();
        });
#endif
      },
      // The process ends without waiting for a decode: the next copy finds the game's lock let go.
      [&instance] { instance.Release(); });
}
