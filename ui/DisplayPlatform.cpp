// The display platform the game asks Qt for.
#include "DisplayPlatform.h"

#include <QtGlobal>

namespace kobaltix {

QString PlatformToAskFor(const QString& display, const QString& qpaPlatform) {
  if (display.isEmpty() || !qpaPlatform.isEmpty()) return {};
  return QStringLiteral("xcb;wayland");
}

QString PlatformToAskFor() {
  return PlatformToAskFor(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("QT_QPA_PLATFORM"));
}

}  // namespace kobaltix
