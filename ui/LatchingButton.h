// The latching "Hint" button: its pressed look is set by the game alone, never toggled by the click itself.
#pragma once

#include <QPushButton>

namespace kobaltix {

class LatchingButton : public QPushButton {
  Q_OBJECT

 public:
  LatchingButton(const QString& text, QWidget* parent);

 protected:
  // A click only reports itself; ToggleHint decides whether the button stays down.
  void nextCheckState() override;
};

}  // namespace kobaltix
