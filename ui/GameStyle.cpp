// The application's style: the platform's own, with room for a group box title's first letter.
#include "GameStyle.h"

#include <algorithm>

#include <QStyleOption>

namespace kobaltix {

GameStyle::GameStyle() : QProxyStyle(nullptr) {}

QRect GameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
  if (control != CC_GroupBox || subControl != SC_GroupBoxLabel) return rect;
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (box == nullptr || box->text.isEmpty()) return rect;
  const int inkLeft = rect.left() + box->fontMetrics.tightBoundingRect(box->text).left();
  rect.translate(std::max(0, box->rect.left() - inkLeft), 0);
  return rect;
}

}  // namespace kobaltix
