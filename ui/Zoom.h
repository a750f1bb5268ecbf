// The window's zoom: whole per cent from 100 to 400, its steps, and the design's geometry and fonts zoomed.
#pragma once

#include <array>
#include <functional>

#include <QFont>
#include <QRect>
#include <QSize>

class QLabel;
class QWidget;

namespace kobaltix {

inline constexpr int ActualSizePercent = 100;
inline constexpr int LargestZoomPercent = 400;
// Where Zoom In and Zoom Out stop.
inline constexpr std::array<int, 8> ZoomSteps{100, 125, 150, 175, 200, 250, 300, 400};

// A design length or coordinate at zoom: round(design · percent / 100), halves up.
int Zoomed(int design, int percent);
// Each edge (left, top, right, bottom) zoomed on its own, so controls that meet in the design meet zoomed.
QRect Zoomed(const QRect& design, int percent);
// Width and height zoomed as lengths: the client area is round(534·z) × round(410·z).
QSize Zoomed(const QSize& design, int percent);
// The font at zoom: its pixel size zoomed (rounded as above), or for a font set in points its point size
// times the zoom.
QFont Zoomed(const QFont& design, int percent);

// The next step above percent, from a zoom between two steps the step above it; LargestZoomPercent at the top.
int ZoomStepIn(int percent);
// The next step below, likewise; ActualSizePercent at the bottom.
int ZoomStepOut(int percent);
// The largest whole per cent within 100 … 400 at which fits holds, for a fits that holds up to some zoom and not
// above it; 100 when it holds at none.
int LargestZoomThat(const std::function<bool(int percent)>& fits);

// Zooms root and its controls to percent: every widget below root that has an object name and is no window of
// its own. What each had when ZoomControls first saw it (at 100 %) is its design: its geometry, zoomed edge by
// edge; its font, zoomed; root's size, zoomed, and fixed when it was fixed. A label made with FitLabelToText
// is fitted to its text again at the zoomed font. Glyphs do not all grow by exactly the zoom, so above 100 % a
// top-aligned label of one line grows down to hold its zoomed font's line and its text's ink, and a check box or
// radio button grows right to hold its mark and text; the text stays in place, and a control that fills its
// background does not grow. The zoom is kept on root for ZoomOf.
void ZoomControls(QWidget& root, int percent);
// The zoom that ZoomControls (or SetZoomOf) last gave widget or the nearest widget above it in its window, the
// window included; 100 when none has one.
int ZoomOf(const QWidget* widget);
// Marks widget as carrying a zoom of percent, for ZoomOf, without zooming anything.
void SetZoomOf(QWidget& widget, int percent);
// A message box, a window of its own, at percent (the zoom of the window it stands over): its font zoomed, and
// the style's sizes with it. Call before its text is set. Nothing changes at 100 %.
void ZoomMessageBox(QWidget& box, int percent);

// Sizes label to its text with its top-left corner at (left, top); a text wider than designedWidth keeps the
// designed right edge (left + designedWidth) instead, within its parent; then the label grows by its text's
// ink (GiveInkRoom). ZoomControls fits it again, at its zoomed font, from the zoomed corner and width.
void FitLabelToText(QLabel* label, int left, int top, int designedWidth);

}  // namespace kobaltix
