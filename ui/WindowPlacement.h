// Where the main window's outer frame goes for the position stored in the settings file.
#pragma once

#include <optional>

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
// desktop less its panels, in screen pixels, the primary screen first. Where one area holds a reachable piece
// of the frame's top edge, the frame stays on it: moved the least distance, along each axis on its own, that
// puts it wholly inside that area (the one showing most of the frame, when several show the piece), or left
// at stored when it is larger than that area. Where none does, or nothing is stored (a first run), the frame
// is centred on the primary screen's area (halves truncated), its corner kept inside that area when the frame
// is larger. With no screen at all, stored (or 0, 0).
QPoint FramePositionOnScreens(const QList<QRect>& availableAreas, const QSize& frameSize,
                              const std::optional<QPoint>& stored);

// The available areas of the application's screens, the primary screen first.
QList<QRect> AvailableScreenAreas();

}  // namespace kobaltix
