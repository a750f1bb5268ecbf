// A label that shows one of the embedded logos at whatever size the window's zoom gives it, sharp.
#include "LogoLabel.h"

#include <utility>

#include <QPainter>

namespace kobaltix {

LogoLabel::LogoLabel(std::function<QPixmap(qreal)> logo, QWidget* parent) : QLabel(parent), Logo(std::move(logo)) {
  const QPixmap designed = Logo(devicePixelRatioF());
  DesignSize = designed.deviceIndependentSize().toSize();
  setPixmap(designed);
}

void LogoLabel::paintEvent(QPaintEvent* event) {
  if (size() == DesignSize) {
    QLabel::paintEvent(event);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize device(qRound(width() * ratio), qRound(height() * ratio));
  if (Drawn.size() != device || Drawn.devicePixelRatio() != ratio) {
    // The drawing for the density the logo is shown at: the finer one once it is larger than the design.
    const QPixmap source = Logo(ratio * width() / DesignSize.width());
    const bool whole = device.width() % source.width() == 0 && device.height() % source.height() == 0 &&
                       device.width() / source.width() == device.height() / source.height();
    Drawn = source.scaled(device, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    Drawn.setDevicePixelRatio(ratio);
  }
  QPainter(this).drawPixmap(0, 0, Drawn);
}

}  // namespace kobaltix
