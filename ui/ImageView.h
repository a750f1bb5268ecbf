// An image control that shows a render surface pixel for pixel and reports pointer presses and moves.
#pragma once

#include <functional>

#include <QWidget>

#include "Surface.h"

namespace kobaltix {

class TImageView : public QWidget {
  Q_OBJECT

 public:
  // Pointer position in pixels from the control's top-left corner.
  using MouseHandler = std::function<void(Qt::MouseButton button, int x, int y)>;

  explicit TImageView(QWidget* parent);

  // Shows surface from its top-left corner, unscaled; nullptr shows nothing. The surface must outlive
  // this control or be replaced first; its pixel buffer is wrapped, not copied.
  void SetSurface(const Surface* surface);
  const Surface* ShownSurface() const { return Shown; }

  MouseHandler OnMouseDown;
  MouseHandler OnMouseMove;  // button is Qt::NoButton

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const Surface* Shown = nullptr;
};

}  // namespace kobaltix
