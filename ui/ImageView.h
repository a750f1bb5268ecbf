// An image control that shows a render surface sharp on its device pixels and reports pointer presses and moves.
#pragma once

#include <functional>

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include "Surface.h"

namespace kobaltix {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  // Pointer position in design pixels from the control's top-left corner (see DesignPosition).
  using MouseHandler = std::function<void(Qt::MouseButton button, int x, int y)>;

  // designSize: the control's size in the window's design, in design pixels (the board: 400 × 400); the
  // control itself may be shown larger (zoomed).
  ImageView(QWidget* parent, QSize designSize);

  // Shows surface over the whole control, nullptr nothing. A surface with as many pixels as the control has
  // device pixels (its size times the screen's pixel ratio, rounded) is shown pixel for pixel; any other is
  // scaled smoothly to fit, which is how the board looks until one of the new size is composed. The surface
  // must outlive this control or be replaced first; its pixel buffer is wrapped at each paint, not copied.
  void SetSurface(const Surface* surface);
  const Surface* ShownSurface() const { return Shown; }
  // True when the surface is shown pixel for pixel at the control's present size and screen.
  bool ShowsSurfaceSharp() const;

  // The design pixel under position p of the control (in its own, possibly zoomed, pixels):
  // floor(p · design size / size), so every design pixel keeps its share of a zoomed control.
  QPoint DesignPosition(const QPointF& p) const;

  MouseHandler OnMouseDown;
  MouseHandler OnMouseMove;  // button is Qt::NoButton

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const QSize DesignSize;
  const Surface* Shown = nullptr;
};

}  // namespace kobaltix
