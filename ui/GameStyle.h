// The application's style: the platform's own, with room for a group box title's first letter.
#pragma once

#include <QProxyStyle>

namespace kobaltix {

// Draws every control as the platform's style does, except that a group box title whose ink reaches left of
// its origin ("T" of "Time Limit") moves right just enough to keep that ink inside the box, which paints
// nothing outside itself; every other title stays where the style puts it.
class GameStyle : public QProxyStyle {
  Q_OBJECT

 public:
  GameStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                       const QWidget* widget) const override;
};

}  // namespace kobaltix
