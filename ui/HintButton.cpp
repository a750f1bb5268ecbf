// The latching "Hint" button: its pressed look is set by the game alone, never toggled by the click itself.
#include "HintButton.h"

namespace kobaltix {

THintButton::THintButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCheckable(true);
  // Like a speed button it never takes the keyboard focus.
  setFocusPolicy(Qt::NoFocus);
}

void THintButton::nextCheckState() {}

}  // namespace kobaltix
