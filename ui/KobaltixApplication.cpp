// The application object: catches every error that escapes an event handler where Qt dispatches events, and
// draws with the game's style.
#include "KobaltixApplication.h"

#include "ExceptionBox.h"
#include "GameStyle.h"
#include "ZoomedStyle.h"

namespace kobaltix {

KobaltixApplication::KobaltixApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The menu bar is part of the designed window, whatever the desktop: a global menu bar would take it out
  // and change the window's height. Not asking for one also spares start-up a query on the session bus.
  setAttribute(Qt::AA_DontUseNativeMenuBar);
  // The game's style, its sizes growing with each window's zoom.
  setStyle(new ZoomedStyle(new GameStyle));
}

bool KobaltixApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

}  // namespace kobaltix
