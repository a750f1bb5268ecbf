// Controls on Qt: texts, colours, visibility, enabled and pressed states, cursors and GameTimer.
#include "WindowControls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "ImageView.h"

namespace kobaltix {

namespace {

// The byte count is passed along with the pointer, so a text with a zero byte inside is converted
// whole. Text makes the opposite conversion, also in UTF-8.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// For operations that only widgets have: a menu action ignores them.
constexpr auto NoAction = [](QAction*) {};

// Typing stops at typedLimit characters, or at length when the text is longer: a longer name, pre-filled from
// the settings file, is kept whole, and the limit follows it down as the player deletes, so typing never makes
// a name longer than the limit or than it already is.
void HoldTyping(QLineEdit& edit, int typedLimit, int length) {
  // With a limit of 10, a 14-character name gives 14; after two deletions the limit is 12, and
  // from 10 characters down it stays at 10. As the limit is not below length, a text of that
  // length is not cut.
  const int limit = std::max(typedLimit, length);
  // While the limit stays the same, typing leaves here and the box is not touched.
  if (edit.maxLength() == limit) return;
  // Setting the limit puts the cursor at the end; the player keeps editing where they were.
  const int cursor = edit.cursorPosition();
  edit.setMaxLength(limit);
  edit.setCursorPosition(cursor);
}

}  // namespace

// Each text stands as a literal inside its own translate call because Qt's lupdate collects only
// literals; a table of strings passed in by variable would be missed. Where no translation is
// loaded, translate returns the English text itself.
QString CaptionText(GameCaption caption) {
  // The captions stay in the design's English in every language; each language's file says so.
  switch (caption) {
    case GameCaption::Ready: return QCoreApplication::translate("GameCaption", "Ready");
    case GameCaption::GameOver: return QCoreApplication::translate("GameCaption", "Game Over");
    case GameCaption::Hint: return QCoreApplication::translate("GameCaption", "Hint");
    case GameCaption::Next: return QCoreApplication::translate("GameCaption", "Next");
    case GameCaption::Start: return QCoreApplication::translate("GameCaption", "Start");
    case GameCaption::Stage: return QCoreApplication::translate("GameCaption", "Stage");
    case GameCaption::TimeLimit: return QCoreApplication::translate("GameCaption", "Time Limit");
    case GameCaption::Time: return QCoreApplication::translate("GameCaption", "Time");
    case GameCaption::Score: return QCoreApplication::translate("GameCaption", "Score");
    case GameCaption::FreeMode: return QCoreApplication::translate("GameCaption", "Free Mode");
    case GameCaption::Best: return QCoreApplication::translate("GameCaption", "Best");
    case GameCaption::NewRecord: return QCoreApplication::translate("GameCaption", "New Record");
    case GameCaption::Pause: return QCoreApplication::translate("GameCaption", "Pause");
    // Count has no text and ends in the empty string below. As the switch has no default label, a
    // compiler can warn about a new caption without a case.
    case GameCaption::Count: break;
  }
  return QString();
}

WindowControls::WindowControls(QTimer& timer) : GameTimer(timer) {}

// The id indexes the array unchecked here, so it must be below ControlCount. If an id has both a
// widget and an action, Dispatch picks the action.
void WindowControls::Bind(ControlId id, QWidget* widget) { Widgets[size_t(id)] = widget; }

void WindowControls::Bind(ControlId id, QAction* action) { Actions[size_t(id)] = action; }

void WindowControls::Bind(ControlId id, QLineEdit* edit, int typedLimit) {
  Widgets[size_t(id)] = edit;
  TypedLimits[size_t(id)] = typedLimit;
  // Applied at once, since the box may already hold a text longer than typedLimit.
  HoldTyping(*edit, typedLimit, int(edit->text().size()));
  // The signal comes for typing and for setText alike. The lambda holds the box and the limit, not
  // this object, and the connection ends with the box. A second Bind of the same box would add a
  // second connection with its own limit.
  QObject::connect(edit, &QLineEdit::textChanged, edit,
                   [edit, typedLimit](const QString& text) { HoldTyping(*edit, typedLimit, int(text.size())); });
}

// Both callables must return the same type, because auto is deduced from both return statements.
// An id outside the arrays reaches onWidget as nullptr, so each onWidget has to cope with null.
template <typename OnAction, typename OnWidget>
auto WindowControls::Dispatch(ControlId id, OnAction onAction, OnWidget onWidget) const {
  const auto index = size_t(id);
  if (index < Actions.size() && Actions[index] != nullptr) return onAction(Actions[index]);
  return onWidget(index < Widgets.size() ? Widgets[index] : nullptr);
}

void WindowControls::Show(ControlId id, const QString& text) {
  Dispatch(
      id, [&](QAction* action) { action->setText(text); },
      [&, id](QWidget* w) {
        // qobject_cast gives nullptr for a null widget, so an unbound id passes through all four
        // branches and changes nothing.
        if (auto* label = qobject_cast<QLabel*>(w)) {
          label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
          button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
          box->setTitle(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
          // The length limit applies to typing only; a longer stored name is shown whole.
          const int typed = TypedLimits[size_t(id)];
          // The limit has to be raised before setText, which would otherwise cut the text to the
          // old one. A box bound without a typedLimit has 0 in TypedLimits, so its current
          // maxLength serves as the lower bound and the limit can only grow here.
          HoldTyping(*edit, typed > 0 ? typed : edit->maxLength(), int(text.size()));
          edit->setText(text);
        }
      });
  // Runs last, so the callee finds the new text in place. It also runs after SetCaption, and for
  // an id with nothing bound.
  if (TextSet) TextSet(id);
}

void WindowControls::SetCaption(ControlId id, GameCaption caption) { Show(id, CaptionText(caption)); }

void WindowControls::SetText(ControlId id, const std::string& text) { Show(id, Q(text)); }

// Reads the control itself, so a text box gives what the player has typed so far.
std::string WindowControls::Text(ControlId id) const {
  const QString value = Dispatch(
      id, [](QAction* action) { return action->text(); },
      [](QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QString();
      });
  return value.toStdString();
}

void WindowControls::SetFontColor(ControlId id, TextColor color) {
  Dispatch(id, NoAction, [color](QWidget* w) {
    if (w == nullptr) return;
    QPalette palette = w->palette();
    // A colour other than Red or Black goes back to the application's palette for this kind of
    // widget, which undoes an earlier red or black.
    const QColor wanted = color == TextColor::Red     ? QColor(255, 0, 0)
                          : color == TextColor::Black ? QColor(0, 0, 0)
                                                      : QApplication::palette(w).color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, wanted);
    w->setPalette(palette);
  });
}

// The setters come as member pointers, so one body serves both flags; a virtual setter such as
// QWidget::setVisible still reaches its override.
void WindowControls::SetFlag(ControlId id, bool value, void (QAction::*ofAction)(bool),
                             void (QWidget::*ofWidget)(bool)) {
  Dispatch(
      id, [&](QAction* action) { (action->*ofAction)(value); },
      [&](QWidget* w) {
        if (w != nullptr) (w->*ofWidget)(value);
      });
}

void WindowControls::SetVisible(ControlId id, bool visible) {
  SetFlag(id, visible, &QAction::setVisible, &QWidget::setVisible);
}

bool WindowControls::Visible(ControlId id) const {
  // A control's own flag, as the game set it; a child of a hidden group box keeps its own value.
  return Dispatch(
      id, [](QAction* action) { return action->isVisible(); },
      [](QWidget* w) { return w != nullptr && !w->isHidden(); });
}

void WindowControls::SetEnabled(ControlId id, bool enabled) {
  SetFlag(id, enabled, &QAction::setEnabled, &QWidget::setEnabled);
}

// Unlike Visible, this depends on the parent: Qt marks the children of a disabled widget as
// disabled too.
bool WindowControls::Enabled(ControlId id) const {
  return Dispatch(
      id, [](QAction* action) { return action->isEnabled(); },
      [](QWidget* w) { return w != nullptr && !w->testAttribute(Qt::WA_Disabled); });
}

// A menu action reads as unchecked even if it is checkable.
bool WindowControls::Checked(ControlId id) const {
  return Dispatch(
      id, [](QAction*) { return false; },
      [](QWidget* w) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        return button != nullptr && button->isChecked();
      });
}

// setChecked emits toggled when the state changes but not clicked, so a handler on clicked does
// not run.
void WindowControls::SetDown(ControlId id, bool down) {
  Dispatch(id, NoAction, [down](QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w); button != nullptr && button->isCheckable())
      button->setChecked(down);
  });
}

// Default sets an explicit arrow instead of unsetting the cursor, so the control no longer takes
// its parent's shape.
void WindowControls::SetCursor(ControlId id, CursorShape cursor) {
  Dispatch(id, NoAction, [cursor](QWidget* w) {
    if (w != nullptr) w->setCursor(cursor == CursorShape::HandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
}

CursorShape WindowControls::Cursor(ControlId id) const {
  return Dispatch(
      id, [](QAction*) { return CursorShape::Default; },
      [](QWidget* w) {
        return w != nullptr && w->cursor().shape() == Qt::PointingHandCursor ? CursorShape::HandPoint
                                                                             : CursorShape::Default;
      });
}

// Asks for the pointer as it is now, not at the last mouse event. The result may lie outside the
// control; -1, -1 stands for no widget and is outside as well.
PixelPosition WindowControls::PointerPosition(ControlId id) const {
  return Dispatch(
      id,
      [](QAction*) {
        return PixelPosition{-1, -1};
      },
      [](QWidget* w) {
        if (w == nullptr) return PixelPosition{-1, -1};
        const QPoint at = w->mapFromGlobal(QCursor::pos());
        // The board answers in its design pixels, whatever its zoom.
        if (const auto* view = qobject_cast<const ImageView*>(w)) {
          const QPoint design = view->DesignPosition(w->mapFromGlobal(QCursor::pos().toPointF()));
          return PixelPosition{design.x(), design.y()};
        }
        return PixelPosition{at.x(), at.y()};
      });
}

// On a running timer Qt starts the countdown anew with the new interval.
void WindowControls::SetTimerInterval(int32_t milliseconds) { GameTimer.setInterval(milliseconds); }

void WindowControls::SetTimerEnabled(bool enabled) {
  if (enabled) {
    // start on an active timer would begin its interval again, so enabling it twice must not reach
    // it.
    if (!GameTimer.isActive()) GameTimer.start();
  } else {
    GameTimer.stop();
  }
}

// Qt gives -1 for a stopped timer, which becomes 0 here, the same as for one that is due.
int32_t WindowControls::TimerRemainingMs() const { return std::max(GameTimer.remainingTime(), 0); }

}  // namespace kobaltix
