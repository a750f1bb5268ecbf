// A label that reports a click (button released over it), for the version dialog's web link.
#pragma once

#include <QLabel>

namespace kobaltix {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  ClickLabel(const QString& text, QWidget* parent);

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Pressed = false;
};

}  // namespace kobaltix
