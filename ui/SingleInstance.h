// One running game per settings file: a lock among the user's runtime files, and a local socket of the same
// name over which a second copy asks the first to show itself.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QString>

class QLockFile;
class QLocalServer;

namespace kobaltix {

// Where the lock for settingsFile lies: "kobaltix-<hash>.lock" in runtimeFolder when that is an absolute path
// to a folder, else "kobaltix-<uid>-<hash>.lock" in tempFolder. The hash is of the settings file's path with
// links resolved as far as it exists (ReplacedFilePath), so every way to one file gives one lock.
QString InstanceLockPath(const std::string& settingsFile, const QString& runtimeFolder, const QString& tempFolder,
                         unsigned uid);
// The same for this process: $XDG_RUNTIME_DIR, the system's temporary folder, the real user id.
QString InstanceLockPath(const std::string& settingsFile);
// The local socket's path beside the lock: the lock's path with ".socket" for ".lock".
QString InstanceSocketPath(const QString& lockPath);

class SingleInstance {
 public:
  // How long a second copy waits for the first to answer.
  static constexpr std::chrono::milliseconds AnswerTime{2000};

  // Takes the lock of settingsFile at once, without waiting. A lock left by a copy that no longer runs is
  // taken over. Needs the application object.
  explicit SingleInstance(const std::string& settingsFile);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another running copy holds the lock. True also when no lock could be made at all (a runtime
  // folder this user cannot write): the game then runs as it did before there was a lock.
  bool IsFirst() const { return First; }

  // The first copy: from the event loop, show runs for each request of a later copy, which is then answered.
  void OnShowRequest(std::function<void()> show);
  // The first copy's run is ending (its event loop is over): later copies get no answer from now on. They
  // wait for the lock instead, and start as usual once this copy has written its settings and gone.
  void StopAnswering();

  // A later copy: asks the first to show itself and waits up to AnswerTime for its answer. Returns true when
  // it answered; false when it did not, or when it ended meanwhile, in which case this copy holds the lock
  // now and IsFirst() turns true.
  bool AskFirstToShow();

  // Gives the lock up before the process ends by _Exit (the start-up probe), which runs no destructor.
  void Release();

 private:
  // Tries the lock once; on success also listens for later copies.
  bool TakeLock();

  QString LockPath;
  QString SocketPath;
  std::unique_ptr<QLockFile> Lock;
  std::unique_ptr<QLocalServer> Server;
  std::function<void()> Show;
  bool First = false;
};

// Tells the player, in a box captioned with the application title, that the game is already running: what a
// later copy says when the first did not answer. zoomPercent: the zoom the player chose (100 … 400), which the
// box is shown at.
void ShowAlreadyRunningBox(int zoomPercent);

}  // namespace kobaltix
