// The latching "Hint" button: its pressed look is set by the game alone, never toggled by the click itself.
#include "LatchingButton.h"

namespace kobaltix {

LatchingButton::LatchingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCheckable(true);
  // Like a speed button it never takes the keyboard focus.
  setFocusPolicy(Qt::NoFocus);
}

void LatchingButton::nextCheckState() {}

}  // namespace kobaltix
