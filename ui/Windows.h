// The four windows of a run: creating them in order, the dialogs' common frame, showing and centring, the end.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "GamePaths.h"

namespace kobaltix {

// Creates MainForm (constructor, then StartUp under the exception guard), then FolderSelectForm,
// RankingForm and VersionForm, hidden. paths: where the settings, the pictures and the help page are.
// An error escaping a constructor propagates (start-up then fails); one escaping StartUp is shown in the
// exception box and start-up goes on.
void CreateWindows(const GamePaths& paths);
// The same for a game folder (portable layout): appDirectory, ending with "/", holds Kobaltix.ini and pict/.
void CreateWindows(const std::string& appDirectory);

// The end of a run, after the event loop: WriteSettings (settings file) under the exception guard, then the
// four windows are destroyed and their references cleared. Safe to call when creation stopped half-way.
void DestroyWindows();

// The three dialogs of MainForm, hidden, each given what it needs of the main window: the folder dialog the
// picture folder and the title screen to return to, the high-score dialog the tables.
void CreateDialogs();

// A whole run: create (the windows; CreateWindows in the game), then started, then the event loop until the
// main window closes, then DestroyWindows. An error escaping create, started or the event loop is shown in
// the exception box and ends the run: nothing after it runs but DestroyWindows. Returns the exit status, 0.
int RunWindows(const std::function<void()>& create, const std::function<void()>& started);

// Gives dialog the dialogs' common look: caption, fixed client size, title bar with a close box only, and
// the dialog font.
void MakeDialogWindow(QWidget& dialog, const char* caption, int clientWidth, int clientHeight);

// Places dialog over the middle of MainForm by outer frame sizes (the caller shows it).
void CenterOverMainWindow(QWidget& dialog);

// Shows dialog and brings it to the front. Its show handler runs only when it was hidden.
void ShowDialog(QWidget& dialog);

}  // namespace kobaltix
