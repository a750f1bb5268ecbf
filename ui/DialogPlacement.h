// Placing a dialog over the middle of the main window, by the outer frame sizes of both.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace kobaltix {

// Top-left corner of a frame of size dialogFrame centred over mainFrame; each half-difference is truncated
// toward zero and the result is not fitted to the screen.
QPoint CenteredFramePosition(const QRect& mainFrame, const QSize& dialogFrame);

// The outer frame (title bar and borders included) of window. A window that has not been shown yet has no
// frame of its own; it is assumed to get the same decoration as reference.
QRect OuterFrame(const QWidget& window, const QWidget& reference);

// Moves dialog so that its outer frame is centred over mainWindow's outer frame. The caller shows it.
void CenterOver(QWidget& dialog, const QWidget& mainWindow);

}  // namespace kobaltix
