// The reveal of a solved Stage Mode puzzle through the real main window on Qt's offscreen platform:
// CompletePuzzle with its 500 steps on passes of the event loop, each an immediate repaint of the board image and
// the counting score label. The game is set up through the real mode button and countdown.
// paced:1 is the game as played (2 ms a step, about a second); paced:0 draws the steps back to back, which
// shows what the steps themselves cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchData.h"
#include "Controller.h"
#include "MainWindow.h"
#include "Windows.h"

namespace kobaltix::bench {
namespace {

// A game folder (the executable's folder of a run) whose pict/ holds one photo; its size does not change
// what a reveal step draws.
struct GameFolder {
  QTemporaryDir Dir;
  GameFolder() {
    QDir(Dir.path()).mkdir("pict");
    QFile::copy(QString::fromStdString(PhotoJpeg(PhoneCameraSize(0.3))), Dir.path() + "/pict/photo.jpg");
  }
  std::string AppDir() const { return Dir.path().toStdString() + "/"; }
};

// Runs the event loop until done() holds.
template <typename Done>
void RunUntil(Done done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Waits for the set-up, then runs the countdown's four ticks; the board is then shown and playable.
void TickUntilPlaying(MainWindow& window) {
  RunUntil([&] { return window.Game.State != GameState::SettingUp; });
  for (int i = 0; i < 4 && window.Game.State != GameState::Playing; ++i) window.Controller().TimerTick();
}

void BM_RevealThroughWindow(benchmark::State& state) {
  GameFolder folder;
  std::unique_ptr<MainWindow> window;
  CreateWindows(window, folder.AppDir());
  const QWidget* waitLabel = window->findChild<QWidget*>(QStringLiteral("WaitMessage"));
  RunUntil([&] { return !waitLabel->isVisible(); });
  if (state.range(0) == 0) window->RevealStepTime = std::chrono::milliseconds(0);
  window->ZoomTo(static_cast<int>(state.range(1)));
  window->Controller().StartStageMode();
  TickUntilPlaying(*window);
  int64_t steps = 0;
  for (auto _ : state) {
    window->Controller().CompletePuzzle();  // the reveal, as a solved board starts it
    RunUntil([&] { return window->Controller().Animation().Running == BoardAnimation::Kind::None; });
    state.PauseTiming();
    steps += 500;
    window->Controller().NextPuzzle();  // "Next": the next stage's set-up and countdown
    TickUntilPlaying(*window);
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyWindows(window);
}
// zoom: the window's zoom in per cent, its board composed at it.
BENCHMARK(BM_RevealThroughWindow)
    ->ArgNames({"paced", "zoom"})
    ->Args({1, 100})
    ->Args({1, 125})
    ->Args({1, 150})
    ->Args({1, 200})
    ->Args({1, 300})
    ->Args({1, 400})
    ->Args({0, 100})
    ->Args({0, 400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kobaltix::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
