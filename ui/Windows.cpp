// The windows of a run: creating them in order, the dialogs' common frame and showing, the end.
#include "Windows.h"

#include <QApplication>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "MainWindow.h"

namespace kobaltix {

void CreateWindows(std::unique_ptr<MainWindow>& window, const std::string& appDirectory) {
  CreateWindows(window, PortablePaths(appDirectory));
}

void CreateWindows(std::unique_ptr<MainWindow>& window, const GamePaths& paths) {
  RegisterFontSubstitutions();
  window = std::make_unique<MainWindow>(paths);
  // StartUp runs to the end, first folder scan included; the dialogs follow the title screen's first paint.
  RunHandler([&] { window->StartUp(); });
}

void DestroyWindows(std::unique_ptr<MainWindow>& window) {
  if (window == nullptr) return;
  RunHandler([&] { window->WriteSettings(); });
  // The dialogs are children of the main window and go with it.
  window.reset();
}

int RunWindows(const std::function<void(std::unique_ptr<MainWindow>& window)>& create,
               const std::function<void(MainWindow& window)>& started) {
  std::unique_ptr<MainWindow> window;
  try {
    create(window);
    started(*window);
    QApplication::exec();
  } catch (...) {
    ShowCurrentException();
  }
  // After the event loop: WriteSettings writes the settings, then the windows go.
  DestroyWindows(window);
  return 0;
}

void MakeDialogWindow(QWidget& dialog, const QString& caption, int clientWidth, int clientHeight) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(caption);
  dialog.setFixedSize(clientWidth, clientHeight);
  dialog.setFont(DialogFont());
  dialog.move(0, 0);
}

void ShowDialog(QWidget& dialog) {
  // A hidden dialog gets its show event (and so its show handler); a visible one is only raised.
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

void BringToFront(QWidget& window) {
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace kobaltix
