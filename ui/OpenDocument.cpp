// Handing a local document or a web address to the desktop's default viewer, without a shell.
#include "OpenDocument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kobaltix {

namespace {
DocumentOpener& Opener() {
  static DocumentOpener opener;
  return opener;
}

void Open(const QUrl& url) {
  if (Opener())
    Opener()(url);
  else
    QDesktopServices::openUrl(url);
}
}  // namespace

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

void OpenLocalDocument(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) return;
  Open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void OpenWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (url.isValid()) Open(url);
}

}  // namespace kobaltix
