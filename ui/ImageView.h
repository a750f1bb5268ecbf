// An image control that shows a render surface pixel for pixel and reports pointer presses and moves.
#pragma once

#include <functional>

#include <QWidget>

#include "Surface.h"

namespace kobaltix {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  // Pointer position in pixels from the control's top-left corner.
  using MouseHandler = std::function<void(Qt::MouseButton button, int x, int y)>;

  explicit ImageView(QWidget* parent);

  // Shows surface from its top-left corner; nullptr shows nothing. scale: the surface's device pixels per
  // logical pixel of this control (1: pixel for pixel; 2: a surface twice the size shown sharp on a screen
  // of twice the density). The surface must outlive this control or be replaced first; its pixel buffer is
  // wrapped at each paint, not copied.
  void SetSurface(const Surface* surface, int scale = 1);
  const Surface* ShownSurface() const { return Shown; }
  int ShownScale() const { return Scale; }

  MouseHandler OnMouseDown;
  MouseHandler OnMouseMove;  // button is Qt::NoButton

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const Surface* Shown = nullptr;
  int Scale = 1;
};

}  // namespace kobaltix
