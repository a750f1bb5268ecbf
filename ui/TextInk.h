// Room for a text's ink around a label sized to its text: glyphs may reach past the line box that sizing
// gives ("V" left of its origin, a kanji above the face's ascent), and a label paints nothing outside itself.
#pragma once

class QLabel;

namespace kobaltix {

// label, sized to its text (adjustSize) and placed, grows by as much as its text's ink reaches past it on each
// side, its text kept where it was drawn: leftward and upward through its indent, rightward and downward
// through its size. Sets the label to align its text left and top. Precondition: no frame and no margin.
void GiveInkRoom(QLabel& label);

}  // namespace kobaltix
