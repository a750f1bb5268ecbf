// The main window's controls as the game sees them: the Controls interface on its widgets and menu actions.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QString>

#include "Controls.h"

class QAction;
class QLineEdit;
class QTimer;
class QWidget;

namespace kobaltix {

// One of the game's captions in the player's language.
QString CaptionText(GameCaption caption);

// Each ControlId stands for one widget or one menu action, bound once while the window is built; an
// operation on an id that nothing is bound to does nothing and reads as hidden, disabled, empty.
class WindowControls : public Controls {
 public:
  // timer: GameTimer, the window's one timer; it must outlive this object, as must every bound control.
  explicit WindowControls(QTimer& timer);

  void Bind(ControlId id, QWidget* widget);
  void Bind(ControlId id, QAction* action);
  // A text box whose typing is held to typedLimit characters; a longer text set by the game is shown whole,
  // and the limit follows it down as the player deletes.
  void Bind(ControlId id, QLineEdit* edit, int typedLimit);
  // Called after every SetText, with the id; the window refits a label sized to its text.
  std::function<void(ControlId id)> TextSet;

  // Shows the caption in the player's language (CaptionText).
  void SetCaption(ControlId id, GameCaption caption) override;
  // Shows text exactly as given, never translated: a player may be called "Ready".
  void SetText(ControlId id, const std::string& text) override;
  // The text as shown (a caption in its translation).
  std::string Text(ControlId id) const override;
  void SetFontColor(ControlId id, TextColor color) override;
  void SetVisible(ControlId id, bool visible) override;
  bool Visible(ControlId id) const override;
  void SetEnabled(ControlId id, bool enabled) override;
  bool Enabled(ControlId id) const override;
  bool Checked(ControlId id) const override;
  void SetDown(ControlId id, bool down) override;
  void SetCursor(ControlId id, CursorShape cursor) override;
  CursorShape Cursor(ControlId id) const override;
  PixelPosition PointerPosition(ControlId id) const override;
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  int32_t TimerRemainingMs() const override;

 private:
  // The one choice between the two kinds of control: onAction gets the bound action, or else onWidget gets
  // the bound widget (nullptr when there is none). Returns what the chosen one returns.
  template <typename OnAction, typename OnWidget>
  auto Dispatch(ControlId id, OnAction onAction, OnWidget onWidget) const;
  // The one place a text reaches a label, button, group box or menu item; a text box holds names only and
  // keeps its typing limit.
  void Show(ControlId id, const QString& text);
  // A flag that both kinds have (shown, enabled), set through the setter of the bound one.
  void SetFlag(ControlId id, bool value, void (QAction::*ofAction)(bool), void (QWidget::*ofWidget)(bool));

  std::array<QWidget*, ControlCount> Widgets{};
  std::array<QAction*, ControlCount> Actions{};
  std::array<int, ControlCount> TypedLimits{};
  QTimer& GameTimer;
};

}  // namespace kobaltix
