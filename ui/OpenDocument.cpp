// Handing a local document or a web address to the desktop's default viewer, without a shell.
#include "OpenDocument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kobaltix {

void OpenLocalDocument(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void OpenWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace kobaltix
