// Starting the real game in a copy of its folder, and watching its process from outside.
#include "GameProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace kobaltix::testing {

namespace fs = std::filesystem;

namespace {

// Copies the built game, forks and executes it with its own environment, then follows it by
// process id through /proc and the wait calls. A test calls StartGame, then WaitUntilRunning, then
// WaitForEnd, which collects the child's status, so it can be called once per process. Both waits
// poll 600 times, 100 ms apart, about 60 seconds.
constexpr int PollsPerMinute = 600;
constexpr std::chrono::milliseconds PollEvery{100};

}  // namespace

fs::path BuiltGameFolder() {
  // From <build>/tests/ui/ui_tests the three parents give <build>/tests/ui, <build>/tests and
  // <build>.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "bin";
}

void CopyGameFolder(const fs::path& folder) {
  fs::copy(BuiltGameFolder(), folder, fs::copy_options::recursive);
  fs::remove(folder / "Kobaltix.ini");
}

pid_t StartGame(const fs::path& gameFolder, const GameEnvironment& environment) {
  fs::create_directories(environment.Home);
  fs::permissions(environment.Home, fs::perms::owner_all);
  const pid_t pid = ::fork();
  // The parent returns here. The child below leaves only through exec or _exit, so it never runs
  // on into the test program.
  if (pid != 0) return pid;
  // An ignored signal stays ignored across exec, unlike a caught one.
  if (environment.HangUpIgnored) std::signal(SIGHUP, SIG_IGN);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("HOME", environment.Home.c_str(), 1);
  if (environment.RuntimeFolder) {
    ::setenv("XDG_RUNTIME_DIR", environment.RuntimeFolder->c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  if (environment.TempFolder) ::setenv("TMPDIR", environment.TempFolder->c_str(), 1);
  if (::chdir(gameFolder.c_str()) != 0) ::_exit(126);
  ::execl("./kobaltix", "kobaltix", static_cast<char*>(nullptr));
  ::_exit(127);
}

unsigned long long SignalMask(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a longer field name from matching; stoull skips the tab before the hex
    // digits.
    if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1), nullptr, 16);
  }
  return 0;
}

// Signal n is bit n - 1: SIGTERM, 15, is bit 14, 0x4000.
bool InMask(unsigned long long mask, int signal) { return (mask >> (signal - 1) & 1) != 0; }

bool CatchesShutdownSignals(pid_t pid) {
  const unsigned long long caught = SignalMask(pid, "SigCgt");
  return InMask(caught, SIGTERM) && InMask(caught, SIGINT);
}

bool WaitUntilRunning(pid_t pid) {
  for (int i = 0; i < PollsPerMinute; ++i) {
    if (CatchesShutdownSignals(pid)) return true;
    // Ended (a zombie until waited for, which this leaves to WaitForEnd) or gone.
    siginfo_t info{};
    // WNOWAIT leaves the status for WaitForEnd to collect; si_pid stays 0 while the child runs.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0) {
      return false;
    }
    std::this_thread::sleep_for(PollEvery);
  }
  return false;
}

std::optional<int> WaitForEnd(pid_t pid) {
  int status = 0;
  for (int i = 0; i < PollsPerMinute; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(PollEvery);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kobaltix::testing
