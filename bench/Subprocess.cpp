// posix_spawn of a reference program with its output thrown away, timed on the monotonic clock.
#include "Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>

// Starts a child program with its standard streams on /dev/null, blocks until it ends and returns
// its elapsed and processor seconds. The two clock readers give absolute readings, so only
// differences between them mean anything, as in the header's Measure. CpuNow counts this process
// alone, which is why the child's processor time comes from wait4's usage record instead.
extern char** environ;

namespace kobaltix::bench {

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double CpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Timing RunProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which must hold at least the program name; the spawn
  // call needs the null after the last one.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  const double start = Now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait before the child ends, so a negative result waits again.
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  const double elapsed = Now() - start;
  // A child killed by a signal has no exit status and counts as failed too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return {elapsed, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

}  // namespace kobaltix::bench
