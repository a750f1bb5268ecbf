// The application's style with its sizes zoomed: check marks, radio buttons, margins and frames grow with the
// window's zoom as its text does.
#pragma once

#include <QProxyStyle>

namespace kobaltix {

// base underneath (the platform's own style when null; the proxy takes ownership); for a widget in a window
// that carries a zoom (ZoomControls, SetZoomOf) the style's sizes of indicators, margins, spacings and frames
// are zoomed like every other length (Zoomed), and nothing changes at 100 %.
class ZoomedStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit ZoomedStyle(QStyle* base = nullptr);

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace kobaltix
