// The application's title: the taskbar's name for it, the main window's caption, the exception box's caption.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace kobaltix {

// The title as the game was first written, in Japanese: the application's name (the X window class), the
// same in every language.
inline constexpr const char* ApplicationTitle = "15パズル Zintaru";

// The title in the player's language: the main window's and the exception box's caption.
inline QString ApplicationTitleText() { return QCoreApplication::translate("ApplicationTitle", "15 Puzzle Zintaru"); }

}  // namespace kobaltix
