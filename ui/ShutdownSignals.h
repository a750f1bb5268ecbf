// SIGTERM, SIGINT and SIGHUP close the main window in order, so the run's settings are written instead of lost.
#pragma once

#include <functional>

namespace kobaltix {

// Installs handlers for SIGTERM, SIGINT and SIGHUP (the terminal that started the game closed, or a session
// manager's hang-up) that only write to a self-pipe; onSignal then runs on the user-interface thread from
// the event loop. A SIGHUP ignored when the game started (nohup) stays ignored; SIGQUIT keeps its default.
// Call once, after the application object exists.
// Returns false when the pipe or the handlers could not be set up (the signals then act as before).
bool InstallShutdownSignals(std::function<void()> onSignal);

}  // namespace kobaltix
