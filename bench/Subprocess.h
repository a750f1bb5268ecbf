// Running a reference program (djpeg, find) to completion from inside a benchmark, output discarded.
#pragma once

#include <string>
#include <vector>

namespace kobaltix::bench {

// Seconds of wall-clock time and of processor time (user + system) spent on one piece of work.
struct Timing {
  double Wall = 0;
  double Cpu = 0;
  Timing& operator+=(const Timing& o) {
    Wall += o.Wall;
    Cpu += o.Cpu;
    return *this;
  }
};

// Runs argv (argv[0] looked up in PATH) with stdin, stdout and stderr on /dev/null and waits for it.
// Wall: from spawn to exit; Cpu: the child's user + system time. Throws std::runtime_error when it cannot be
// started or does not exit with status 0.
Timing RunProcess(const std::vector<std::string>& argv);

// Seconds on a monotonic clock.
double Now();
// Seconds of processor time used by this process so far.
double CpuNow();

// Times work() in this process.
template <typename Work>
Timing Measure(Work&& work) {
  const double wall = Now();
  const double cpu = CpuNow();
  work();
  return {Now() - wall, CpuNow() - cpu};
}

}  // namespace kobaltix::bench
