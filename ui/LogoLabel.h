// A label that shows one of the embedded logos at whatever size the window's zoom gives it, sharp.
#pragma once

#include <functional>

#include <QLabel>
#include <QPixmap>
#include <QSize>

namespace kobaltix {

class LogoLabel : public QLabel {
  Q_OBJECT

 public:
  // The logo drawing for a device pixel ratio (TitleLogo, VersionLogo). The label shows it as a plain label
  // shows a pixmap at its design size, the logo's own; at any other size the logo is drawn over the whole
  // label from its finer drawing where that helps: repeated pixel for pixel where the size is a whole
  // multiple of the drawing's, smoothly scaled otherwise.
  LogoLabel(std::function<QPixmap(qreal devicePixelRatio)> logo, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QPixmap(qreal)> Logo;
  QSize DesignSize;
  QPixmap Drawn;  // the logo at the label's device size, kept until the size or the screen changes
};

}  // namespace kobaltix
