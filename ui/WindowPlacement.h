// Where the main window's outer frame goes for the position stored in the settings file.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kobaltix {

// The piece of the frame's top edge, in pixels, that one screen must show for the player to reach the title
// bar and drag the window: 40 wide, 20 tall (about a title bar's height).
inline constexpr int ReachableTitleWidth = 40;
inline constexpr int ReachableTitleHeight = 20;

// The top-left corner for a frame of frameSize whose stored corner is stored. availableAreas: each screen's
// desktop less its panels, in screen pixels, the primary screen first. stored itself when one area holds a
// reachable piece of the frame's top edge; otherwise the frame centred on the primary screen's area (halves
// truncated), its corner kept inside that area when the frame is larger. With no screen at all, stored.
QPoint FramePositionOnScreens(const QList<QRect>& availableAreas, const QSize& frameSize, const QPoint& stored);

// The available areas of the application's screens, the primary screen first.
QList<QRect> AvailableScreenAreas();

}  // namespace kobaltix
