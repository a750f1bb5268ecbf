// The run's lock on its settings file (QLockFile) and the request to show the running copy (QLocalSocket).
#include "SingleInstance.h"

#include <unistd.h>

#include <algorithm>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QThread>

#include "ApplicationTitle.h"
#include "SafeFileReplace.h"
#include "Zoom.h"

namespace kobaltix {

namespace {

// What the first copy answers once it has shown itself.
constexpr char ShownAnswer = '1';
// Between two tries of a later copy to reach the first, which may not listen yet.
constexpr int RetryMs = 50;

}  // namespace

QString InstanceLockPath(const std::string& settingsFile, const QString& runtimeFolder, const QString& tempFolder,
                         unsigned uid) {
  const QByteArray file = QByteArray::fromStdString(ReplacedFilePath(settingsFile));
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex().left(32));
  if (QDir::isAbsolutePath(runtimeFolder) && QFileInfo(runtimeFolder).isDir()) {
    return runtimeFolder + QStringLiteral("/kobaltix-") + hash + QStringLiteral(".lock");
  }
  // The temporary folder is everyone's: the user's id keeps two users' games apart.
  return tempFolder + QStringLiteral("/kobaltix-%1-%2.lock").arg(uid).arg(hash);
}

QString InstanceLockPath(const std::string& settingsFile) {
  return InstanceLockPath(settingsFile, qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid());
}

QString InstanceSocketPath(const QString& lockPath) {
  return lockPath.left(lockPath.size() - int(sizeof(".lock") - 1)) + QStringLiteral(".socket");
}

SingleInstance::SingleInstance(const std::string& settingsFile)
    : LockPath(InstanceLockPath(settingsFile)), SocketPath(InstanceSocketPath(LockPath)) {
  First = TakeLock();
}

SingleInstance::~SingleInstance() { Release(); }

bool SingleInstance::TakeLock() {
  Lock = std::make_unique<QLockFile>(LockPath);
  // Held for a whole run: only a lock whose process has gone is stale, however old.
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) {
    // No lock can be made here at all: the game runs unguarded rather than not at all.
    return Lock->error() != QLockFile::LockFailedError;
  }
  // A socket left by a copy that was killed would stop the listening; the lock says it is nobody's now.
  QLocalServer::removeServer(SocketPath);
  Server = std::make_unique<QLocalServer>();
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!Server->listen(SocketPath)) {
    // Later copies then find nobody to answer and say so.
    Server.reset();
    return true;
  }
  QObject::connect(Server.get(), &QLocalServer::newConnection, Server.get(), [this] {
    while (QLocalSocket* asking = Server->nextPendingConnection()) {
      QObject::connect(asking, &QLocalSocket::disconnected, asking, &QObject::deleteLater);
      if (Show) Show();
      asking->write(&ShownAnswer, 1);
      asking->disconnectFromServer();
    }
  });
  return true;
}

void SingleInstance::OnShowRequest(std::function<void()> show) { Show = std::move(show); }

void SingleInstance::StopAnswering() { Server.reset(); }

bool SingleInstance::AskFirstToShow() {
  const QDeadlineTimer deadline(AnswerTime);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath);
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
      // The answer comes when the first copy's event loop takes the request.
      while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(int(deadline.remainingTime()))) {
      }
      if (socket.bytesAvailable() > 0) return true;
    }
    // The first copy may have ended meanwhile (its settings written): this one then starts as usual.
    if (TakeLock()) {
      First = true;
      return false;
    }
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, RetryMs)));
  }
  return false;
}

void SingleInstance::Release() {
  Server.reset();
  if (Lock != nullptr) Lock->unlock();
}

void ShowAlreadyRunningBox(int zoomPercent) {
  QMessageBox box(QMessageBox::Information, ApplicationTitleText(), QString(), QMessageBox::Ok);
  ZoomMessageBox(box, zoomPercent);
  box.setText(QCoreApplication::translate("SingleInstance", "The game is already running."));
  box.exec();
}

}  // namespace kobaltix
