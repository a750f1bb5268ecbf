// The standard exception box, and the guard that shows it for an error escaping an event handler.
#pragma once

#include <exception>

#include <QString>

namespace kobaltix {

// A critical message box with message, one OK button, captioned with the application title. Runs its own
// modal loop and returns when the player closes it.
void ShowExceptionBox(const QString& message);

// Shows the box for the exception being handled: its what() text, or an empty message for a thrown value
// that is not a std::exception. A settings file that cannot be written is named in the player's language,
// with the system's reason (strerror) on a line of its own. Call only inside a catch block.
void ShowCurrentException();

// Runs one event handler; an error that escapes it is shown in the exception box and the rest of the
// handler is skipped. The program carries on.
template <typename Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

}  // namespace kobaltix
