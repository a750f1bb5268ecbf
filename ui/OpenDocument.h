// Handing a local document or a web address to the desktop's default viewer, without a shell, and telling the
// player, with the path or the address to open by hand, when that cannot be done.
#pragma once

#include <chrono>
#include <functional>

#include <QString>
#include <QUrl>

class QWidget;

namespace kobaltix {

// How long after its start a failure of the desktop's opener is still reported: past it, the opener is taken to
// have shown the document (xdg-open may wait for the browser it started, and that may end with any status).
inline constexpr std::chrono::milliseconds DesktopOpenReportTime{5000};

// Opens the file at path (relative paths against the current directory) in its default viewer when it
// exists. When it does not, or it cannot be opened, a box over owner names its full path.
void OpenLocalDocument(const QString& path, QWidget* owner);

// Opens address in the default web browser; when it cannot be opened, a box over owner names it.
void OpenWebAddress(const QString& address, QWidget* owner);

// Where the two functions above hand their address: the desktop's opener (below) unless replaced; tests record
// the address instead, and nothing is reported then. An empty function restores the desktop's opener.
using DocumentOpener = std::function<void(const QUrl& url)>;
void SetDocumentOpener(DocumentOpener opener);

// The desktop's opener runs program with the address (a local file as its path), its input empty and its
// output the game's own. It cannot open the address when program cannot be started, or when it ends with a
// failure (a status other than 0, or a crash) within reportTime of its start. xdg-open and DesktopOpenReportTime
// unless a test sets another program; an empty program restores them.
void SetDesktopOpenProgram(const QString& program, std::chrono::milliseconds reportTime = DesktopOpenReportTime);

// Runs of the desktop's opener that have not ended yet, and of them those whose failure would still be reported.
int RunningDesktopOpenings();
int WatchedDesktopOpenings();

}  // namespace kobaltix
