// The board at every zoom, side by side with djpeg in the same iterations: the set-up of a 48 MP JPEG cold and
// warm (prepared) at 100, 200 and 400 %, the sharp board of a zoom made during a puzzle, and the slide frames
// and reveal steps on the surfaces at each zoom.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <semaphore>
#include <string>

#include "Animation.h"
#include "BenchData.h"
#include "Board.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "PuzzleSetUp.h"
#include "Rules.h"
#include "Subprocess.h"

#ifndef KOBALTIX_DJPEG
#define KOBALTIX_DJPEG "djpeg"
#endif

namespace kobaltix::bench {
namespace {

PuzzleBoard ScrambledBoard() {
  std::srand(1);
  PuzzleBoard board;
  board.GridSize = 4;
  board.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1));
  return board;
}

DeviceScale ScaleOf(int64_t percent) { return BoardDeviceScale(1.0, static_cast<int32_t>(percent)); }

Timing Djpeg(const std::string& path) { return RunProcess({KOBALTIX_DJPEG, "-outfile", "/dev/null", path}); }

// Wall and processor ratios of ours to djpeg's decode (less its start), with the times, as counters.
void Report(benchmark::State& state, const char* name, const Timing& ours, const Timing& djpeg, const Timing& start) {
  const auto n = static_cast<double>(state.iterations());
  state.counters[std::string(name) + "_ms"] = ours.Wall / n * 1e3;
  state.counters[std::string(name) + "_ratio"] = ours.Wall / (djpeg.Wall - start.Wall);
  state.counters[std::string(name) + "_ratio_cpu"] = ours.Cpu / (djpeg.Cpu - start.Cpu);
}

// A set-up as the window runs it (its own thread, the surfaces lent) at zoom: warm with the picture prepared at
// that scale, cold after the file was touched; then djpeg on the file and on a 16 × 16 file (its start).
void BM_ZoomSetUp(benchmark::State& state) {
  const std::string path = PhotoJpeg(PhoneCameraSize(48.0));
  const std::string tiny = PhotoJpeg({16, 16});
  const DeviceScale scale = ScaleOf(state.range(0));
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images(scale);
  PicturePreparation preparation;
  PuzzleSetUp setUp(images.Sepia, preparation);
  const auto setUpOnItsThread = [&] {
    std::binary_semaphore ended{0};
    setUp.Start(path, board, true, images.Scale(), images.Lend(), [&ended] { ended.release(); });
    ended.acquire();
    images.Adopt(std::move(setUp.Take()->Surfaces), images.Scale());
  };
  Timing warm, cold, djpeg, start;
  for (auto _ : state) {
    preparation.Prepare(path, scale);
    preparation.WaitUntilIdle();
    const Timing t = Measure(setUpOnItsThread);
    state.SetIterationTime(t.Wall);
    warm += t;
    preparation.Drop();
    RunProcess({"touch", path});
    cold += Measure(setUpOnItsThread);
    djpeg += Djpeg(path);
    start += Djpeg(tiny);
  }
  if (state.iterations() == 0) return;
  Report(state, "warm", warm, djpeg, start);
  Report(state, "cold", cold, djpeg, start);
  state.counters["djpeg_ms"] = (djpeg.Wall - start.Wall) / static_cast<double>(state.iterations()) * 1e3;
  state.counters["taken"] = preparation.Counts().Taken / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ZoomSetUp)
    ->ArgName("zoom")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A zoom from 100 % during a puzzle: the board composed again at zoom on a thread of its own, from the start of
// the recomposition to the new surfaces on the board with the arrangement drawn, beside djpeg.
void BM_ZoomDuringAPuzzle(benchmark::State& state) {
  const std::string path = PhotoJpeg(PhoneCameraSize(48.0));
  const std::string tiny = PhotoJpeg({16, 16});
  const DeviceScale scale = ScaleOf(state.range(0));
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images(1);
  PicturePreparation preparation;
  PuzzleSetUp setUp(images.Sepia, preparation);
  std::binary_semaphore ended{0};
  setUp.Start(path, board, true, 1, images.Lend(), [&ended] { ended.release(); });
  ended.acquire();
  ComposedPuzzle first = std::move(*setUp.Take());
  images.Adopt(std::move(first.Surfaces), 1);
  Timing ours, djpeg, start;
  for (auto _ : state) {
    const Timing t = Measure([&] {
      setUp.StartRecomposing(path, board, true, scale, first.Picture, [&ended] { ended.release(); });
      ended.acquire();
      ComposedPuzzle again = std::move(*setUp.Take());
      images.Adopt(std::move(again.Surfaces), scale);
      ArrangeBoard(images, scale, board);
    });
    state.SetIterationTime(t.Wall);
    ours += t;
    images.SetScale(1);
    djpeg += Djpeg(path);
    start += Djpeg(tiny);
  }
  if (state.iterations() == 0) return;
  Report(state, "zoom", ours, djpeg, start);
}
BENCHMARK(BM_ZoomDuringAPuzzle)
    ->ArgName("zoom")
    ->Arg(125)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// One slide frame of the longest 4 × 4 strip, and one reveal step (the mean over all 500), at zoom.
void BM_ZoomAnimation(benchmark::State& state) {
  const std::string path = PhotoJpeg(PhoneCameraSize(12.0));
  const DeviceScale scale = ScaleOf(state.range(0));
  PuzzleBoard board = ScrambledBoard();
  while (board.BlankX == 0) board.SlideBlankTo(1, board.BlankY);
  PuzzleImages images(scale);
  images.ComposePicture(path, true);
  images.ComposeBoard(board);
  Timing slide, reveal;
  for (auto _ : state) {
    slide += Measure([&] {
      for (int32_t frame = 0; frame < 6; ++frame) DrawSlideFrame(images, board, 0, board.BlankY, 6, frame);
    });
    reveal += Measure([&] {
      for (int32_t step = 1; step <= RevealStepCount; ++step) DrawRevealStep(images, step);
    });
    benchmark::ClobberMemory();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["slide_frame_us"] = slide.Wall / n / 6 * 1e6;
  state.counters["slide_frame_cpu_us"] = slide.Cpu / n / 6 * 1e6;
  state.counters["reveal_step_us"] = reveal.Wall / n / RevealStepCount * 1e6;
}
BENCHMARK(BM_ZoomAnimation)
    ->ArgName("zoom")
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(175)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Arg(400)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kobaltix::bench
