// Handing a local document or a web address to the desktop's default viewer, without a shell.
#pragma once

#include <functional>

#include <QString>
#include <QUrl>

namespace kobaltix {

// Opens the file at path (relative paths against the current directory) in its default viewer when it
// exists; does nothing otherwise. Reports nothing either way.
void OpenLocalDocument(const QString& path);

// Opens address in the default web browser. Reports nothing.
void OpenWebAddress(const QString& address);

// Where the two functions above hand their address: QDesktopServices::openUrl unless replaced (tests record
// the address instead). An empty function restores the desktop.
using DocumentOpener = std::function<void(const QUrl& url)>;
void SetDocumentOpener(DocumentOpener opener);

}  // namespace kobaltix
