// SIGTERM and SIGINT close the main window in order, so the run's settings are written instead of lost.
#pragma once

#include <functional>

namespace kobaltix {

// Installs handlers for SIGTERM and SIGINT that only write to a self-pipe; onSignal then runs on the
// user-interface thread from the event loop. Call once, after the application object exists.
// Returns false when the pipe or the handlers could not be set up (the signals then act as before).
bool InstallShutdownSignals(std::function<void()> onSignal);

}  // namespace kobaltix
