// The display platform the game asks Qt for, and what it tells: X11 wherever an X server is offered, Wayland only where
// none is.
#pragma once

#include <QString>

namespace kobaltix {

// The Qt platforms to try, in order, as Qt's "-platform" option takes them: "xcb;wayland" when an X server is
// offered (display, the DISPLAY variable, is not empty) and qpaPlatform (QT_QPA_PLATFORM) names none; empty
// otherwise, leaving the choice to Qt: QT_QPA_PLATFORM's, or Wayland where only a Wayland display is offered.
// On X11 the game can place its window at the stored position and learns when it is minimised; Qt itself
// would prefer Wayland wherever a Wayland session is running, Xwayland or not. Wayland stays the fallback for
// an X server that cannot be reached.
QString PlatformToAskFor(const QString& display, const QString& qpaPlatform);

// The same for this process's environment.
QString PlatformToAskFor();

// Whether the running platform tells when the application stops being active: not on the offscreen platform,
// and on X11 only under a window manager (the root window's _NET_SUPPORTING_WM_CHECK); Wayland and others do.
// Needs the application object.
bool PlatformTellsActivation();

}  // namespace kobaltix
