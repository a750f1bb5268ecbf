// The window's zoom: whole per cent from 100 to 400, its steps, and the design's geometry and fonts zoomed.
#include "Zoom.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include "TextInk.h"

namespace kobaltix {

namespace {

// What ZoomControls keeps on each widget: its design, and on a root the zoom it was given.
constexpr const char* DesignGeometry = "kobaltixDesignGeometry";
constexpr const char* DesignFont = "kobaltixDesignFont";
constexpr const char* DesignFixedSize = "kobaltixDesignFixedSize";
constexpr const char* DesignTextFit = "kobaltixDesignTextFit";  // left, top, designed width (as a rectangle)
constexpr const char* ZoomPercent = "kobaltixZoom";

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

void FitToText(QLabel* label, int left, int top, int designedWidth) {
  // The ink room of an earlier fit would count twice.
  label->setIndent(-1);
  label->adjustSize();
  const int right = left + designedWidth;
  label->move(label->width() > designedWidth ? std::max(0, right - label->width()) : left, top);
  GiveInkRoom(*label);
}

// The design of widget, taken the first time it is seen.
void Remember(QWidget& widget) {
  if (!widget.property(DesignGeometry).isValid()) widget.setProperty(DesignGeometry, widget.geometry());
  if (!widget.property(DesignFont).isValid()) widget.setProperty(DesignFont, widget.font());
}

// Glyphs do not all grow by exactly the zoom: a zoomed label of one line, aligned to its top, is made as tall as
// the zoomed font's line and its text's ink need; a zoomed check box or radio button as wide as its mark and
// text need. Each grows on the side its text runs to, so the text stays where it is drawn, and only controls
// that paint nothing there but their text grow.
void GrowToShowItsText(QWidget& widget) {
  if (widget.autoFillBackground()) return;
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (!(label->alignment() & Qt::AlignTop) || label->text().contains(QLatin1Char('\n'))) return;
    const int lineBottom = label->contentsRect().top() + label->fontMetrics().height() - 1;
    const int inkBelow = label->text().isEmpty() ? 0 : InkOverflow(*label).bottom();
    const int below = std::max(lineBottom - label->contentsRect().bottom(), inkBelow);
    if (below > 0) label->resize(label->width(), label->height() + below);
  } else if (qobject_cast<QRadioButton*>(&widget) != nullptr || qobject_cast<QCheckBox*>(&widget) != nullptr) {
    if (const int needed = widget.sizeHint().width(); needed > widget.width()) widget.resize(needed, widget.height());
  }
}

void ZoomOne(QWidget& widget, int percent) {
  Remember(widget);
  widget.setFont(Zoomed(widget.property(DesignFont).value<QFont>(), percent));
  const QVariant fit = widget.property(DesignTextFit);
  if (auto* label = qobject_cast<QLabel*>(&widget); label != nullptr && fit.isValid()) {
    const QRect design = fit.toRect();
    FitToText(label, Zoomed(design.left(), percent), Zoomed(design.top(), percent), Zoomed(design.width(), percent));
    return;
  }
  widget.setGeometry(Zoomed(widget.property(DesignGeometry).toRect(), percent));
  // The design itself shows every text whole.
  if (percent != ActualSizePercent) GrowToShowItsText(widget);
}

// The controls below parent: named widgets that are no windows of their own (a dialog's file chooser, say).
void ZoomChildren(QWidget& parent, int percent) {
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) ZoomOne(*widget, percent);
    ZoomChildren(*widget, percent);
  }
}

}  // namespace

int Zoomed(int design, int percent) { return FloorDiv(2 * design * percent + 100, 200); }

QRect Zoomed(const QRect& design, int percent) {
  const int left = Zoomed(design.left(), percent);
  const int top = Zoomed(design.top(), percent);
  const int right = Zoomed(design.left() + design.width(), percent);
  const int bottom = Zoomed(design.top() + design.height(), percent);
  return {left, top, right - left, bottom - top};
}

QSize Zoomed(const QSize& design, int percent) {
  return {Zoomed(design.width(), percent), Zoomed(design.height(), percent)};
}

QFont Zoomed(const QFont& design, int percent) {
  QFont font = design;
  if (design.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Zoomed(design.pixelSize(), percent)));
  } else if (design.pointSizeF() > 0) {
    font.setPointSizeF(design.pointSizeF() * percent / 100.0);
  }
  return font;
}

int ZoomStepIn(int percent) {
  for (int step : ZoomSteps)
    if (step > percent) return step;
  return LargestZoomPercent;
}

int ZoomStepOut(int percent) {
  for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step)
    if (*step < percent) return *step;
  return ActualSizePercent;
}

int LargestZoomThat(const std::function<bool(int percent)>& fits) {
  // Halving: the least zoom that does not fit lies in (low, high].
  if (!fits(ActualSizePercent)) return ActualSizePercent;
  int low = ActualSizePercent;
  int high = LargestZoomPercent + 1;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

void ZoomControls(QWidget& root, int percent) {
  Remember(root);
  if (!root.property(DesignFixedSize).isValid()) {
    const bool fixed = root.minimumSize() == root.maximumSize();
    root.setProperty(DesignFixedSize, fixed ? QVariant(root.size()) : QVariant(QSize()));
  }
  ZoomChildren(root, percent);
  root.setFont(Zoomed(root.property(DesignFont).value<QFont>(), percent));
  const QSize fixed = root.property(DesignFixedSize).toSize();
  if (fixed.isValid()) root.setFixedSize(Zoomed(fixed, percent));
  SetZoomOf(root, percent);
}

int ZoomOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant zoom = widget->property(ZoomPercent);
    if (zoom.isValid()) return zoom.toInt();
    if (widget->isWindow()) break;
  }
  return ActualSizePercent;
}

void SetZoomOf(QWidget& widget, int percent) { widget.setProperty(ZoomPercent, percent); }

void ZoomMessageBox(QWidget& box, int percent) {
  if (percent == ActualSizePercent) return;
  SetZoomOf(box, percent);
  box.setFont(Zoomed(box.font(), percent));
}

void FitLabelToText(QLabel* label, int left, int top, int designedWidth) {
  label->setProperty(DesignTextFit, QRect(left, top, designedWidth, 0));
  FitToText(label, left, top, designedWidth);
}

}  // namespace kobaltix
