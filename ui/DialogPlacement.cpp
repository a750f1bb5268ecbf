// Placing a dialog over the middle of the main window, by the outer frame sizes of both.
#include "DialogPlacement.h"

namespace kobaltix {

QPoint CenteredFramePosition(const QRect& mainFrame, const QSize& dialogFrame) {
  // Top first, then left; C++ division truncates toward zero as the placement requires.
  const int top = mainFrame.top() + (mainFrame.height() - dialogFrame.height()) / 2;
  const int left = mainFrame.left() + (mainFrame.width() - dialogFrame.width()) / 2;
  return {left, top};
}

QRect OuterFrame(const QWidget& window, const QWidget& reference) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  if (frame != inner) return frame;
  // No frame known yet: borrow the reference window's decoration (title bar and borders).
  const QRect refFrame = reference.frameGeometry();
  const QRect refInner = reference.geometry();
  return {frame.left(), frame.top(), inner.width() + refFrame.width() - refInner.width(),
          inner.height() + refFrame.height() - refInner.height()};
}

void CenterOver(QWidget& dialog, const QWidget& mainWindow) {
  const QRect mainFrame = mainWindow.frameGeometry();
  const QRect dialogFrame = OuterFrame(dialog, mainWindow);
  // move() places the outer frame's top-left corner.
  dialog.move(CenteredFramePosition(mainFrame, dialogFrame.size()));
}

}  // namespace kobaltix
