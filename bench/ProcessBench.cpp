// Whole-process timing of two commands run alternately, N times each: medians and their ratio.
// Usage: kobaltix-process-bench RUNS -- COMMAND A ... -- COMMAND B ...
// The environment passes through. Prints, per command, the median wall and processor time over the runs,
// then the ratio A / B of the medians and the median of the per-pair ratios (A run i beside B run i).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Subprocess.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Usage() {
  std::fprintf(stderr, "usage: kobaltix-process-bench RUNS -- COMMAND A ... -- COMMAND B ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kobaltix::bench;
  if (argc < 5 || std::strcmp(argv[2], "--") != 0) return Usage();
  const int runs = std::atoi(argv[1]);
  std::vector<std::string> a;
  std::vector<std::string> b;
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.emplace_back(argv[i]);
  for (++i; i < argc; ++i) b.emplace_back(argv[i]);
  if (runs < 1 || a.empty() || b.empty()) return Usage();

  // One untimed run of each first: page cache, font cache and dynamic loader are warm for both.
  RunProcess(a);
  RunProcess(b);
  std::vector<double> aWall, aCpu, bWall, bCpu, pairWall, pairCpu;
  for (int run = 0; run < runs; ++run) {
    const Timing ta = RunProcess(a);
    const Timing tb = RunProcess(b);
    aWall.push_back(ta.Wall);
    aCpu.push_back(ta.Cpu);
    bWall.push_back(tb.Wall);
    bCpu.push_back(tb.Cpu);
    pairWall.push_back(ta.Wall / tb.Wall);
    pairCpu.push_back(ta.Cpu / tb.Cpu);
  }
  std::printf("runs %d\n", runs);
  std::printf("A median wall_ms %.2f cpu_ms %.2f\n", Median(aWall) * 1e3, Median(aCpu) * 1e3);
  std::printf("B median wall_ms %.2f cpu_ms %.2f\n", Median(bWall) * 1e3, Median(bCpu) * 1e3);
  std::printf("ratio_of_medians wall %.3f cpu %.3f\n", Median(aWall) / Median(bWall), Median(aCpu) / Median(bCpu));
  std::printf("median_pair_ratio wall %.3f cpu %.3f\n", Median(pairWall), Median(pairCpu));
  return 0;
}
