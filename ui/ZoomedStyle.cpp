// The application's style with its sizes zoomed: check marks, radio buttons, margins and frames grow with the
// window's zoom as its text does.
#include "ZoomedStyle.h"

#include "Zoom.h"

namespace kobaltix {

namespace {

// The sizes that stand beside text: zoomed so that the proportions of the design hold at any zoom.
bool GrowsWithText(QStyle::PixelMetric metric) {
  switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_FocusFrameVMargin:
    case QStyle::PM_MenuBarItemSpacing:
    case QStyle::PM_MenuBarHMargin:
    case QStyle::PM_MenuBarVMargin:
    case QStyle::PM_MenuBarPanelWidth:
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_MenuPanelWidth:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing: return true;
    default: return false;
  }
}

}  // namespace

ZoomedStyle::ZoomedStyle(QStyle* base) : QProxyStyle(base) {}

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  if (!GrowsWithText(metric)) return size;
  const int zoom = ZoomOf(widget);
  return zoom == ActualSizePercent ? size : Zoomed(size, zoom);
}

}  // namespace kobaltix
