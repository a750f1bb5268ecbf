// ScanPictureFolder over folders of 1,000 / 10,000 / 100,000 entries (a tenth pictures), timed beside a bare
// listing of the same folder by find in the same iterations.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <cstdlib>
#include <string>

#include "BenchData.h"
#include "Comparison.h"
#include "PictureFolder.h"

namespace kobaltix::bench {
namespace {

Timing Find(const std::string& folder) { return RunProcess({"find", folder, "-maxdepth", "1", "-printf", ""}); }

// The least any listing does: read every entry of the folder in this process, keep nothing.
int64_t BareReaddir(const std::string& folder) {
  int64_t entries = 0;
  if (DIR* dir = opendir(folder.c_str())) {
    while (readdir(dir) != nullptr) ++entries;
    closedir(dir);
  }
  return entries;
}

// Each iteration: the scan in this process (the reported time), then find on the folder, then find on an
// empty folder (find's own start), then a bare readdir loop in this process. ratio = scan / (find − find's
// start), the figure held against its limit; ratio_readdir = scan / bare readdir loop, the stricter bound.
void BM_ScanPictureFolder(benchmark::State& state) {
  const std::string path = ScanFolder(static_cast<int32_t>(state.range(0)));
  const std::string empty = EmptyFolder();
  std::srand(1);
  PictureFolderState folder;
  folder.PictureFolder = path;
  Comparison c;
  Timing readdirTime;
  for (auto _ : state) {
    const Timing t = Measure([&] { folder.ScanPictureFolder(); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += Find(path);
    c.Start += Find(empty);
    readdirTime += Measure([&] { benchmark::DoNotOptimize(BareReaddir(path)); });
  }
  if (folder.PictureCount != state.range(0) / 10) state.SkipWithError("wrong picture count");
  c.Report(state, "find");
  state.counters["readdir_ms"] = readdirTime.Wall / static_cast<double>(state.iterations()) * 1e3;
  state.counters["ratio_readdir"] = c.Ours.Wall / readdirTime.Wall;
}
// A fixed count of iterations: the minimum time would count our time alone and spawn find thousands of times.
BENCHMARK(BM_ScanPictureFolder)
    ->ArgName("entries")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kobaltix::bench
