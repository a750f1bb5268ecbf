// The display platform the game asks Qt for.
#include "DisplayPlatform.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QtGlobal>

namespace kobaltix {

// An empty result asks for nothing: either there is no X display, or the user has already chosen a
// platform through the environment.
QString PlatformToAskFor(const QString& display, const QString& qpaPlatform) {
  if (display.isEmpty() || !qpaPlatform.isEmpty()) return {};
  // Qt tries the list from left to right, so wayland is used only if xcb cannot start.
  return QStringLiteral("xcb;wayland");
}

QString PlatformToAskFor() {
  return PlatformToAskFor(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("QT_QPA_PLATFORM"));
}

namespace {

bool X11WindowManagerRuns(xcb_connection_t* connection) {
  constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 means only-if-exists: a name no client has registered yields XCB_ATOM_NONE instead of a
  // new atom. The length leaves out the closing null, and free releases the reply.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr), &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return false;
  // Reads one 32-bit unit from the root window, which is why a window id needs at least 4 bytes
  // below.
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
      &std::free);
  return property && property->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(property.get()) >= 4;
}

}  // namespace

bool PlatformTellsActivation() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  // Only on xcb does the answer depend on a running window manager.
  if (platform != QLatin1String("xcb")) return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr && x11->connection() != nullptr && X11WindowManagerRuns(x11->connection());
}

}  // namespace kobaltix
