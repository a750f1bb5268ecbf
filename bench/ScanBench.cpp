// ScanPictureFolder over folders of 1,000 / 10,000 / 100,000 entries (a tenth pictures), timed beside a bare
// listing of the same folder by find in the same iterations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchData.h"
#include "PictureFolder.h"
#include "Comparison.h"

namespace kobaltix::bench {
namespace {

Timing Find(const std::string& folder) { return RunProcess({"find", folder, "-maxdepth", "1", "-printf", ""}); }

// Each iteration: the scan in this process (the reported time), then find on the folder, then find on an
// empty folder (find's own start). ratio = scan / (find − find's start); see Comparison for the others.
void BM_ScanPictureFolder(benchmark::State& state) {
  const std::string path = ScanFolder(static_cast<int32_t>(state.range(0)));
  const std::string empty = EmptyFolder();
  std::srand(1);
  PictureFolderState folder;
  folder.PictureFolder = path;
  Comparison c;
  for (auto _ : state) {
    const Timing t = Measure([&] { folder.ScanPictureFolder(); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += Find(path);
    c.Start += Find(empty);
  }
  if (folder.PictureCount != state.range(0) / 10) state.SkipWithError("wrong picture count");
  c.Report(state, "find");
}
// A fixed count of iterations: the minimum time would count our time alone and spawn find thousands of times.
BENCHMARK(BM_ScanPictureFolder)->ArgName("entries")->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kobaltix::bench
