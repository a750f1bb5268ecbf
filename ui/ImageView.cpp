// An image control that shows a render surface sharp on its device pixels and reports pointer presses and moves.
#include "ImageView.h"

#include <cmath>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kobaltix {

ImageView::ImageView(QWidget* parent, QSize designSize) : QWidget(parent), DesignSize(designSize) {
  // The pointer's hand/arrow follows the position even without a button held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::SetSurface(const Surface* surface) {
  Shown = surface;
  update();
}

bool ImageView::ShowsSurfaceSharp() const {
  if (Shown == nullptr) return false;
  const qreal ratio = devicePixelRatioF();
  return Shown->Width == qRound(width() * ratio) && Shown->Height == qRound(height() * ratio);
}

QPoint ImageView::DesignPosition(const QPointF& p) const {
  const auto design = [](qreal at, int designLength, int length) {
    if (length <= 0) return 0;
    return static_cast<int>(std::floor(at * designLength / length));
  };
  return {design(p.x(), DesignSize.width(), width()), design(p.y(), DesignSize.height(), height())};
}

void ImageView::paintEvent(QPaintEvent* event) {
  if (Shown == nullptr || Shown->Width <= 0 || Shown->Height <= 0) {
    QPainter(this).fillRect(event->rect(), palette().window());
    return;
  }
  // The surface's 0xFFRRGGBB words are QImage's RGB32 layout: wrap them, no conversion.
  QImage image(reinterpret_cast<const uchar*>(Shown->Pixels.data()), Shown->Width, Shown->Height,
               qsizetype(Shown->Width) * 4, QImage::Format_RGB32);
  QPainter painter(this);
  const QRect area = event->rect();
  if (!ShowsSurfaceSharp()) {
    // Another size than the control's (a zoom or a screen change before the board is composed anew).
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  if (ratio == 1.0) {
    painter.drawImage(area.topLeft(), image, area);
    return;
  }
  // A surface at the screen's density: Qt maps its device pixels onto the screen's one to one.
  image.setDevicePixelRatio(ratio);
  const int whole = static_cast<int>(ratio);
  if (whole == ratio) {
    const QRect source(area.topLeft() * whole, area.size() * whole);
    painter.drawImage(QRectF(area), image, QRectF(source));
    return;
  }
  // A fractional ratio: a logical rectangle has no whole device rectangle, so the whole surface is laid down
  // and the paint clipped to the area.
  painter.drawImage(QPointF(0, 0), image);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) {
    const QPoint p = DesignPosition(event->position());
    OnMouseDown(event->button(), p.x(), p.y());
  }
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) {
    const QPoint p = DesignPosition(event->position());
    OnMouseMove(Qt::NoButton, p.x(), p.y());
  }
}

}  // namespace kobaltix
