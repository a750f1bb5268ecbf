// Room for a text's ink around a label sized to its text.
#include "TextInk.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

namespace kobaltix {

void GiveInkRoom(QLabel& label) {
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QFontMetrics metrics = label.fontMetrics();
  // The ink in the label's pixels, the line box starting at its corner.
  const QRect ink = metrics.tightBoundingRect(label.text()).translated(0, metrics.ascent());
  const int left = std::max(0, -ink.left());
  const int top = std::max(0, -ink.top());
  const int right = std::max(0, ink.right() + 1 - label.width());
  const int bottom = std::max(0, ink.bottom() + 1 - label.height());
  // A left and top aligned label indents its text by the same amount from both edges.
  const int indent = std::max(left, top);
  if (indent + right + bottom == 0) return;
  label.setIndent(indent);
  label.setGeometry(label.x() - indent, label.y() - indent, label.width() + indent + right,
                    label.height() + indent + bottom);
}

}  // namespace kobaltix
