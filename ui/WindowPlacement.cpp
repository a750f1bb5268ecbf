// Where the main window's outer frame goes: the stored corner, or the primary screen's middle when no screen
// shows the frame's title bar.
#include "WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

namespace kobaltix {

namespace {

bool ShowsTitlePiece(const QRect& area, const QRect& topEdge) {
  const QRect shown = area.intersected(topEdge);
  return shown.width() >= ReachableTitleWidth && shown.height() >= ReachableTitleHeight;
}

}  // namespace

QPoint FramePositionOnScreens(const QList<QRect>& availableAreas, const QSize& frameSize, const QPoint& stored) {
  if (availableAreas.isEmpty()) return stored;
  const QRect topEdge(stored, QSize(frameSize.width(), ReachableTitleHeight));
  for (const QRect& area : availableAreas)
    if (ShowsTitlePiece(area, topEdge)) return stored;
  const QRect& primary = availableAreas.front();
  return {std::max(primary.left(), primary.left() + (primary.width() - frameSize.width()) / 2),
          std::max(primary.top(), primary.top() + (primary.height() - frameSize.height()) / 2)};
}

QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas.append(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.append(screen->availableGeometry());
  return areas;
}

}  // namespace kobaltix
