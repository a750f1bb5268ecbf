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

QMargins InkOverflow(const QLabel& label) {
  const QFontMetrics metrics = label.fontMetrics();
  const QString text = label.text();
  const Qt::Alignment align = label.alignment();
  const int margin = label.margin();
  QRect layout = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  if (const int indent = label.indent(); indent > 0) {
    if (align & Qt::AlignLeft) layout.setLeft(layout.left() + indent);
    if (align & Qt::AlignRight) layout.setRight(layout.right() - indent);
    if (align & Qt::AlignTop) layout.setTop(layout.top() + indent);
    if (align & Qt::AlignBottom) layout.setBottom(layout.bottom() - indent);
  }
  const QRect line = metrics.boundingRect(layout, static_cast<int>(align), text);
  const QRect ink = metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
  const QRect inside = label.contentsRect();
  return {std::max(0, inside.left() - ink.left()), std::max(0, inside.top() - ink.top()),
          std::max(0, ink.right() - inside.right()), std::max(0, ink.bottom() - inside.bottom())};
}

}  // namespace kobaltix
