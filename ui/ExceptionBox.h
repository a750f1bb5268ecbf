// The standard exception box, and the guard that shows it for an error escaping an event handler.
#pragma once

#include <exception>

#include <QFontMetrics>
#include <QString>

namespace kobaltix {

// A critical message box with message, one OK button, captioned with the application title. Runs its own
// modal loop and returns when the player closes it. A word too wide for the box (a long file name) wraps, so
// that the box stays on the screen and shows what follows it (BreakableText).
void ShowExceptionBox(const QString& message);

// The widest word, in pixels, that a message box of the game shows unbroken: Qt's box wraps its text at about
// 500 pixels, and a wider word would stretch it to the screen's edge and cut off the rest of its line.
inline constexpr int MessageWordWidth = 400;

// text with a break opportunity (a zero-width space) after each character of every word, a run without
// white space, that metrics measure wider than widest pixels; other words stay as they are.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int widest);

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
