// A label that reports a click (button released over it), for the version dialog's web link.
#include "ClickLabel.h"

#include <QMouseEvent>

namespace kobaltix {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) { Pressed = event->button() == Qt::LeftButton; }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  Pressed = false;
  if (click) Q_EMIT clicked();
}

}  // namespace kobaltix
