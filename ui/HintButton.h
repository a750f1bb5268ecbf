// The latching "Hint" button: its pressed look is set by the game alone, never toggled by the click itself.
#pragma once

#include <QPushButton>

namespace kobaltix {

class THintButton : public QPushButton {
  Q_OBJECT

 public:
  THintButton(const QString& text, QWidget* parent);

 protected:
  // A click only reports itself; HintClick decides whether the button stays down.
  void nextCheckState() override;
};

}  // namespace kobaltix
