// The windows of a run: creating them in order, the dialogs' common frame and showing, the end.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "GamePaths.h"

namespace kobaltix {

class MainWindow;

// Creates the main window into window (the font substitutions, the constructor, then StartUp under the
// exception guard); its three dialogs follow the title screen's first paint (MainWindow::CreateDialogs). paths:
// where the settings, the pictures and the help page are. An error escaping the constructor propagates (start-up
// then fails) with window holding what was made; one escaping StartUp is shown in the exception box and start-up
// goes on.
void CreateWindows(std::unique_ptr<MainWindow>& window, const GamePaths& paths);
// The same for a game folder (portable layout): appDirectory, ending with "/", holds Kobaltix.ini and pict/.
void CreateWindows(std::unique_ptr<MainWindow>& window, const std::string& appDirectory);

// The end of a run, after the event loop: WriteSettings (settings file) under the exception guard, then the
// window and its dialogs are destroyed and window is empty. Does nothing when window is empty.
void DestroyWindows(std::unique_ptr<MainWindow>& window);

// A whole run: create (the windows; CreateWindows in the game), then started, then the event loop until the
// main window closes, then DestroyWindows. An error escaping create, started or the event loop is shown in
// the exception box and ends the run: nothing after it runs but DestroyWindows. When a picture is still being
// decoded once the settings are written, endingEarly runs and the process ends there (std::_Exit(0)) instead of
// waiting for the decode. Returns the exit status, 0.
int RunWindows(const std::function<void(std::unique_ptr<MainWindow>& window)>& create,
               const std::function<void(MainWindow& window)>& started, const std::function<void()>& endingEarly = {});

// Gives object its object name: how tests and tools find a window's controls.
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

// Gives dialog the dialogs' common look: caption, fixed client size, title bar with a close box only, and
// the dialog font.
void MakeDialogWindow(QWidget& dialog, const QString& caption, int clientWidth, int clientHeight);

// Shows dialog and brings it to the front. Its show handler runs only when it was hidden.
void ShowDialog(QWidget& dialog);

// Brings a window back to the player: out of its minimised state, shown, raised, activation asked for (which
// a window manager, Wayland's always, may refuse).
void BringToFront(QWidget& window);

}  // namespace kobaltix
