// Room for a text's ink around a label sized to its text: glyphs may reach past the line box that sizing
// gives ("V" left of its origin, a kanji above the face's ascent), and a label paints nothing outside itself.
#pragma once

#include <QMargins>

class QLabel;

namespace kobaltix {

// label, sized to its text (adjustSize) and placed, grows by as much as its text's ink reaches past it on each
// side, its text kept where it was drawn: leftward and upward through its indent, rightward and downward
// through its size. Sets the label to align its text left and top. Precondition: no frame and no margin.
void GiveInkRoom(QLabel& label);

// How far the ink of label's text, laid out as the label lays it out (its alignment, margin and indent), reaches
// past the label's contents on each side, in pixels; zero on a side where it stays inside. Precondition: the
// text is one line of plain text.
QMargins InkOverflow(const QLabel& label);

}  // namespace kobaltix
