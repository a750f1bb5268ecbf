// SIGTERM, SIGINT and SIGHUP close the main window in order, so the run's settings are written instead of lost.
#include "ShutdownSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace kobaltix {

namespace {

int SignalPipe[2] = {-1, -1};

void OnShutdownSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // Only async-signal-safe work here; a full pipe already holds a pending wake-up.
  [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

bool InstallShutdownSignals(std::function<void()> onSignal) {
  if (SignalPipe[0] >= 0) return false;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0) return false;

  auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
    char buffer[16];
    while (::read(SignalPipe[0], buffer, sizeof buffer) > 0) {
    }
    onSignal();
  });

  struct sigaction action = {};
  action.sa_handler = OnShutdownSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A hang-up that the starter asked to be ignored (nohup) stays ignored: the game outlives its terminal.
  struct sigaction hangUp = {};
  const bool hangUpIgnored = ::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_IGN;
  return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0 &&
         (hangUpIgnored || ::sigaction(SIGHUP, &action, nullptr) == 0);
}

}  // namespace kobaltix
