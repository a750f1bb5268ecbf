// The application object: catches every error that escapes an event handler where Qt dispatches events.
#include "KobaltixApplication.h"

#include "ExceptionBox.h"

namespace kobaltix {

KobaltixApplication::KobaltixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KobaltixApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

}  // namespace kobaltix
