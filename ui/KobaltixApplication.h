// The application object: catches every error that escapes an event handler where Qt dispatches events, and
// draws with the game's style (GameStyle.h), zoomed with each window (ZoomedStyle.h).
#pragma once

#include <QApplication>

namespace kobaltix {

class KobaltixApplication : public QApplication {
  Q_OBJECT

 public:
  KobaltixApplication(int& argc, char** argv);

  // Dispatches as QApplication does; an exception escaping the receiver's handler is shown in the
  // exception box, the event counts as not handled, and the program carries on.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kobaltix
