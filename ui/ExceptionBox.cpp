// The standard exception box, and the guard that shows it for an error escaping an event handler.
#include "ExceptionBox.h"

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QMessageBox>
#include <QTextBoundaryFinder>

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

QString BreakableText(const QString& text, const QFontMetrics& metrics, int widest) {
  constexpr QChar ZeroWidthSpace(0x200B);
  QString result;
  result.reserve(text.size());
  qsizetype start = 0;
  while (start < text.size()) {
    // A run of white space is kept; a word follows it.
    qsizetype end = start;
    const bool space = text[start].isSpace();
    while (end < text.size() && text[end].isSpace() == space) ++end;
    const QString run = text.mid(start, end - start);
    if (space || metrics.horizontalAdvance(run) <= widest) {
      result += run;
    } else {
      QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
      qsizetype from = 0;
      for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
        result += run.mid(from, to - from);
        if (to < run.size()) result += ZeroWidthSpace;
        from = to;
      }
    }
    start = end;
  }
  return result;
}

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
  QMessageBox box(QMessageBox::Critical, ApplicationTitleText(), QString(), QMessageBox::Ok, over);
  // The box speaks at the size of the window it stands over.
  ZoomMessageBox(box, ZoomOf(over));
  // The message quotes file paths, which may look like markup ("<i>x</i>.jpg").
  box.setTextFormat(Qt::PlainText);
  // A long file name would otherwise cut off its own end and the reason after it.
  box.setText(BreakableText(message, box.fontMetrics(), MessageWordWidth));
  box.exec();
}

void ShowCurrentException() {
  QString message;
  try {
    throw;
  } catch (const IniWriteError& error) {
    // The settings file's message is built without a language; it is said again here in the player's,
    // followed by the system's reason in the C library's own words and locale.
    const QString path = QString::fromUtf8(error.Path());
    message = QCoreApplication::translate("ExceptionBox", "Cannot write to %1").arg(path);
    if (error.SystemError() != 0)
      message += QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(error.SystemError()));
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
  }
  ShowExceptionBox(message);
}

}  // namespace kobaltix
