// Where the main window's outer frame goes: the stored corner, kept on the screen that shows the frame's title
// bar, or the primary screen's middle when none does.
#include "WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

namespace kobaltix {

namespace {

// Areas that do not meet give an empty rectangle, which fails the width test.
bool ShowsTitlePiece(const QRect& area, const QRect& topEdge) {
  const QRect shown = area.intersected(topEdge);
  return shown.width() >= ReachableTitleWidth && shown.height() >= ReachableTitleHeight;
}

}  // namespace

QPoint FramePositionOnScreens(const QList<QRect>& availableAreas, const QSize& frameSize,
                              const std::optional<QPoint>& stored) {
  if (availableAreas.isEmpty()) return stored.value_or(QPoint(0, 0));
  if (stored) {
    const QRect topEdge(*stored, QSize(frameSize.width(), ReachableTitleHeight));
    const QRect frame(*stored, frameSize);
    const QRect* home = nullptr;
    // Starts below any real area, and the comparison is strict, so on a tie the earlier screen
    // wins, the primary first.
    qint64 homeShows = -1;
    for (const QRect& area : availableAreas) {
      if (!ShowsTitlePiece(area, topEdge)) continue;
      const QRect shown = area.intersected(frame);
      const qint64 shows = qint64(shown.width()) * shown.height();
      if (shows > homeShows) {
        home = &area;
        homeShows = shows;
      }
    }
    if (home != nullptr) {
      // Must precede the clamps: std::clamp needs its lower bound not above its upper one.
      if (frameSize.width() > home->width() || frameSize.height() > home->height()) return *stored;
      // QRect::right() is one less than left plus width, hence the sum. On an area from 0, 1920
      // wide, an 800-wide frame stored at 1500 moves to 1120.
      return {std::clamp(stored->x(), home->left(), home->left() + home->width() - frameSize.width()),
              std::clamp(stored->y(), home->top(), home->top() + home->height() - frameSize.height())};
    }
  }
  const QRect& primary = availableAreas.front();
  // 1920 less 800, halved, gives 560; a 2000-wide frame would give -40 and is held at the left
  // edge.
  return {std::max(primary.left(), primary.left() + (primary.width() - frameSize.width()) / 2),
          std::max(primary.top(), primary.top() + (primary.height() - frameSize.height()) / 2)};
}

QList<QRect> AvailableScreenAreas() {
  // FramePositionOnScreens centres on the first entry, so the primary goes in ahead and is skipped
  // in the loop.
  QList<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas.append(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.append(screen->availableGeometry());
  return areas;
}

}  // namespace kobaltix
