// Side-by-side figures: our work and a reference program timed in the same iterations, reported as ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "Subprocess.h"

namespace kobaltix::bench {

// Sums over a benchmark's iterations of our work, the reference program on the same input, and the
// reference program on an empty input (its start: exec, loading, set-up).
struct Comparison {
  Timing Ours;
  Timing Reference;
  Timing Start;

  // Counters, per iteration: <name>_ms and <name>_start_ms (reference wall times), ours_cpu_ms,
  // ratio = our wall time / (reference − its start), ratio_cpu = the same with processor times,
  // ratio_raw = our wall time / the whole reference process.
  void Report(benchmark::State& state, const std::string& name) const {
    const auto n = static_cast<double>(state.iterations());
    if (n == 0) return;
    state.counters[name + "_ms"] = Reference.Wall / n * 1e3;
    state.counters[name + "_start_ms"] = Start.Wall / n * 1e3;
    state.counters["ours_cpu_ms"] = Ours.Cpu / n * 1e3;
    state.counters["ratio"] = Ours.Wall / (Reference.Wall - Start.Wall);
    state.counters["ratio_cpu"] = Ours.Cpu / (Reference.Cpu - Start.Cpu);
    state.counters["ratio_raw"] = Ours.Wall / Reference.Wall;
  }
};

}  // namespace kobaltix::bench
