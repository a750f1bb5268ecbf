// A label that reports a click (button released over it), for the version dialog's web link.
#pragma once

#include <QLabel>

namespace kobaltix {

class TClickLabel : public QLabel {
  Q_OBJECT

 public:
  TClickLabel(const QString& text, QWidget* parent);

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Pressed = false;
};

}  // namespace kobaltix
