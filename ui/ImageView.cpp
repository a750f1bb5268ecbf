// An image control that shows a render surface pixel for pixel and reports pointer presses and moves.
#include "ImageView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kobaltix {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  // The pointer's hand/arrow follows the position even without a button held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::SetSurface(const Surface* surface, int scale) {
  Shown = surface;
  Scale = scale < 1 ? 1 : scale;
  update();
}

void ImageView::paintEvent(QPaintEvent* event) {
  if (Shown == nullptr || Shown->Width <= 0 || Shown->Height <= 0) {
    QPainter(this).fillRect(event->rect(), palette().window());
    return;
  }
  // The surface's 0xFFRRGGBB words are QImage's RGB32 layout: wrap them, no conversion, no smoothing.
  QImage image(reinterpret_cast<const uchar*>(Shown->Pixels.data()), Shown->Width, Shown->Height,
               qsizetype(Shown->Width) * 4, QImage::Format_RGB32);
  QPainter painter(this);
  if (Scale == 1) {
    painter.drawImage(event->rect().topLeft(), image, event->rect());
    return;
  }
  // A surface at the screen's density: Qt maps its device pixels onto the screen's one to one.
  image.setDevicePixelRatio(Scale);
  const QRect area = event->rect();
  const QRect source(area.topLeft() * Scale, area.size() * Scale);
  painter.drawImage(QRectF(area), image, QRectF(source));
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(event->button(), p.x(), p.y());
  }
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) {
    const QPoint p = event->position().toPoint();
    OnMouseMove(Qt::NoButton, p.x(), p.y());
  }
}

}  // namespace kobaltix
