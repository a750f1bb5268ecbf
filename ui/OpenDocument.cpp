// Handing a local document or a web address to the desktop's default viewer, without a shell, and telling the
// player when that cannot be done.
#include "OpenDocument.h"

#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "ApplicationTitle.h"
#include "ExceptionBox.h"
#include "Zoom.h"

namespace kobaltix {

namespace {

DocumentOpener& Opener() {
  static DocumentOpener opener;
  return opener;
}

QString DefaultOpenProgram() { return QStringLiteral("xdg-open"); }

struct DesktopOpenSetting {
  QString Program = DefaultOpenProgram();
  std::chrono::milliseconds ReportTime = DesktopOpenReportTime;
};

DesktopOpenSetting& OpenSetting() {
  static DesktopOpenSetting setting;
  return setting;
}

int Running = 0;
int Watched = 0;

// A box over owner, without waiting for it: the failure may be learnt long after the handler that asked.
void Tell(QWidget* owner, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, ApplicationTitleText(), QString(), QMessageBox::Ok, owner);
  ZoomMessageBox(*box, ZoomOf(owner));
  box->setTextFormat(Qt::PlainText);
  box->setText(BreakableText(text, box->fontMetrics(), MessageWordWidth));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TellCannotOpen(QWidget* owner, const QString& shown) {
  Tell(owner, QCoreApplication::translate("OpenDocument", "No program could open %1.\nPlease open it in a web browser.")
                  .arg(shown));
}

// One run of the desktop's opener for url; failed runs when it cannot open it.
void RunDesktopOpener(const QUrl& url, const std::function<void()>& failed) {
  const DesktopOpenSetting& setting = OpenSetting();
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(setting.Program);
  process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  // A browser it starts may write as much as it likes: nothing reads a pipe here.
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  ++Running;
  ++Watched;
  // Once reported, or once the report time is over, the run is no longer watched.
  auto watched = std::make_shared<bool>(true);
  auto stopWatching = [watched] {
    if (!*watched) return false;
    *watched = false;
    --Watched;
    return true;
  };
  auto ended = [process] {
    --Running;
    process->deleteLater();
  };
  QTimer::singleShot(setting.ReportTime, process, [stopWatching] { stopWatching(); });
  QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    if (stopWatching()) failed();
    ended();
  });
  QObject::connect(process, &QProcess::finished, process, [=](int status, QProcess::ExitStatus exit) {
    const bool failure = exit != QProcess::NormalExit || status != 0;
    if (stopWatching() && failure) failed();
    ended();
  });
  process->start();
}

// Hands url to the opener; shown names it to the player when it cannot be opened.
void Open(const QUrl& url, const QString& shown, QWidget* owner) {
  if (Opener()) {
    Opener()(url);
    return;
  }
  const QPointer<QWidget> over(owner);
  RunDesktopOpener(url, [over, shown] { TellCannotOpen(over, shown); });
}

}  // namespace

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

void SetDesktopOpenProgram(const QString& program, std::chrono::milliseconds reportTime) {
  OpenSetting() = program.isEmpty() ? DesktopOpenSetting{} : DesktopOpenSetting{program, reportTime};
}

int RunningDesktopOpenings() { return Running; }

int WatchedDesktopOpenings() { return Watched; }

void OpenLocalDocument(const QString& path, QWidget* owner) {
  const QFileInfo file(path);
  if (!file.isFile()) {
    Tell(owner,
         QCoreApplication::translate("OpenDocument", "The page %1 cannot be found.").arg(file.absoluteFilePath()));
    return;
  }
  Open(QUrl::fromLocalFile(file.absoluteFilePath()), file.absoluteFilePath(), owner);
}

void OpenWebAddress(const QString& address, QWidget* owner) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid()) {
    TellCannotOpen(owner, address);
    return;
  }
  Open(url, address, owner);
}

}  // namespace kobaltix
