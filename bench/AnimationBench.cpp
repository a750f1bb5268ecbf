// The animations' own drawing on the surfaces, without a window: one slide frame, one reveal step.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Animation.h"
#include "BenchData.h"
#include "Board.h"
#include "PictureFolder.h"
#include "PuzzleImages.h"
#include "Rules.h"

namespace kobaltix::bench {
namespace {

// A composed puzzle (a 640 × 480 photo: the picture's size does not change what a frame copies) with the
// gap in the bottom-right corner.
PuzzleImages& ComposedImages(PuzzleBoard& board, int32_t gridSize) {
  static PuzzleImages images;
  board.GridSize = gridSize;
  std::srand(1);
  board.ResetAndShuffleMoves(0);
  const std::string path = PhotoJpeg(PhoneCameraSize(0.3));
  PictureFolderState folder;
  folder.PictureFolder = path.substr(0, path.rfind('/') + 1);
  folder.PictureFiles = {path.substr(path.rfind('/') + 1)};
  folder.PictureCount = 1;
  images.ComposePuzzleImages(folder, board, true);
  return images;
}

// The longest slide: the whole row left of the gap (GridSize − 1 tiles) moves right, 6 frames.
// "frame" is the time of one frame: black patch, strip, whole board copy.
void BM_SlideFrame(benchmark::State& state) {
  PuzzleBoard board;
  PuzzleImages& images = ComposedImages(board, static_cast<int32_t>(state.range(0)));
  const int32_t frames = RulesOf(GameMode::Stage).SlideFrames;
  for (auto _ : state) {
    for (int32_t frame = 0; frame < frames; ++frame) DrawSlideFrame(images, board, 0, board.BlankY, frames, frame);
    benchmark::ClobberMemory();
  }
  state.counters["frame"] =
      benchmark::Counter(6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SlideFrame)->ArgName("grid")->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);

// The whole 500-step reveal on the surfaces; "step" is the mean step.
void BM_RevealSteps(benchmark::State& state) {
  PuzzleBoard board;
  PuzzleImages& images = ComposedImages(board, 4);
  for (auto _ : state) {
    for (int32_t step = 1; step <= RevealStepCount; ++step) DrawRevealStep(images, step);
    benchmark::ClobberMemory();
  }
  state.counters["step"] =
      benchmark::Counter(500, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RevealSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kobaltix::bench
