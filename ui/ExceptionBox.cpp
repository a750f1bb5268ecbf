// The standard exception box, and the guard that shows it for an error escaping an event handler.
#include "ExceptionBox.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

#include "ApplicationTitle.h"
#include "IniFile.h"
#include "Zoom.h"

namespace kobaltix {

namespace {
// Boxes open at once. A handler that fails again while its box is up (a timer, say) would stack boxes
// without end; past a few, the message goes to the error stream instead.
int OpenBoxes = 0;
constexpr int MaxOpenBoxes = 3;
}  // namespace

void ShowExceptionBox(const QString& message) {
  if (OpenBoxes >= MaxOpenBoxes || QApplication::instance() == nullptr) {
    std::fprintf(stderr, "%s: %s\n", ApplicationTitleText().toLocal8Bit().constData(),
                 message.toLocal8Bit().constData());
    return;
  }
  struct Count {
    Count() { ++OpenBoxes; }
    ~Count() { --OpenBoxes; }
  } count;
  QWidget* over = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, ApplicationTitleText(), message, QMessageBox::Ok, over);
  // The box speaks at the size of the window it stands over.
  if (const int zoom = ZoomOf(over); zoom != ActualSizePercent) {
    SetZoomOf(box, zoom);
    box.setFont(Zoomed(box.font(), zoom));
  }
  // The message quotes file paths, which may look like markup ("<i>x</i>.jpg").
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowCurrentException() {
  QString message;
  try {
    throw;
  } catch (const IniWriteError& error) {
    // The settings file's message is built without a language; it is said again here in the player's.
    const QString path = QString::fromUtf8(error.Path());
    message = QCoreApplication::translate("ExceptionBox", "Cannot write to %1").arg(path);
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
  }
  ShowExceptionBox(message);
}

}  // namespace kobaltix
