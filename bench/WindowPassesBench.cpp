// The real main window on Qt's offscreen platform, driven through its handlers as the event loop delivers them:
// how long a set-up, a slide and a reveal take, and how long the main thread stays away from its event loop
// meanwhile, measured as the lateness of a precise 1 ms timer. Reads only what the window shows and the game's
// state, so the same program measures any build of the window.
//
// Usage: kobaltix-bench-window-passes <rounds> <photo.jpg> [paced|unpaced]
// Each round: the title screen with the photo prepared, then the file touched so that the set-up decodes it
// (cold), "Stage Mode", the countdown, 50 slides of a tile into the gap, then the last slide of a solved board
// and its reveal, back to the title. Prints one line a round and the medians.
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Controller.h"
#include "MainWindow.h"
#include "Windows.h"

namespace kobaltix::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Slides timed in each round, their mean taken.
constexpr int SlidesPerRound = 50;

// A precise 1 ms timer: the longest gap between two of its ticks beyond the 1 ms, since the last Reset.
class LatenessProbe {
 public:
  LatenessProbe() {
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(1);
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      Longest = std::max(Longest, now - Last - std::chrono::milliseconds(1));
      Last = now;
    });
    Timer.start();
  }
  void Reset() {
    Last = Clock::now();
    Longest = {};
  }
  // The gap still open counts too: a main thread that has not come back yet is away now.
  double LongestMs() const { return Ms(std::max(Longest, Clock::now() - Last - std::chrono::milliseconds(1))); }

 private:
  QTimer Timer;
  Clock::time_point Last = Clock::now();
  Clock::duration Longest{};
};

// Runs the event loop until done() holds.
template <typename Done>
void RunUntil(Done done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Runs handler from the event loop, as a click does, then the loop until done(); returns the time it took.
template <typename Handler, typename Done>
Clock::duration Deliver(Handler handler, Done done) {
  const Clock::time_point start = Clock::now();
  QTimer::singleShot(0, handler);
  RunUntil(done);
  return Clock::now() - start;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace
}  // namespace kobaltix::bench

int main(int argc, char** argv) {
  using namespace kobaltix;
  using namespace kobaltix::bench;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <rounds> <photo.jpg> [paced|unpaced]\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int rounds = std::atoi(argv[1]);
  const bool paced = argc < 4 || std::string(argv[3]) != "unpaced";
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  QTemporaryDir dir;
  QDir(dir.path()).mkdir("pict");
  const QString photo = dir.path() + "/pict/photo.jpg";
  QFile::copy(QString::fromLocal8Bit(argv[2]), photo);
  std::unique_ptr<MainWindow> window;
  CreateWindows(window, dir.path().toStdString() + "/");
  if (!paced) window->RevealStepTime = std::chrono::milliseconds(0);
  const QWidget* waitLabel = window->findChild<QWidget*>(QStringLiteral("WaitMessage"));
  const QWidget* next = window->findChild<QWidget*>(QStringLiteral("NextButton"));
  RunUntil([&] { return !waitLabel->isVisible(); });

  LatenessProbe probe;
  std::vector<double> setUps, setUpAway, slides, slideAway, reveals, revealAway;
  for (int round = 0; round < rounds; ++round) {
    // Prepared on the title screen, then touched: the set-up finds the file changed and decodes it itself.
    RunUntil([&] { return window->Preparation.Counts().Started > 0; });
    window->Preparation.WaitUntilIdle();
    utimensat(AT_FDCWD, photo.toLocal8Bit().constData(), nullptr, 0);

    probe.Reset();
    const double setUp = Ms(Deliver([&] { window->Controller().StartStageMode(); },
                                    [&] { return window->Game.State == GameState::Countdown; }));
    setUps.push_back(setUp);
    setUpAway.push_back(probe.LongestMs());
    for (int i = 0; i < 4; ++i) window->Controller().TimerTick();

    // Slides of one tile into the gap and back, each waited for: the time of one, and of one frame.
    PuzzleBoard& board = window->Game.Puzzle;
    const int32_t t = TileSize(board.GridSize);
    probe.Reset();
    Clock::duration sliding{};
    for (int i = 0; i < SlidesPerRound; ++i) {
      const int32_t col = board.BlankX == 0 ? 1 : board.BlankX - 1;
      const int32_t row = board.BlankY;
      const int32_t gapX = board.BlankX;
      sliding += Deliver(
          [&] { window->Controller().MainImageMouseDown(MouseButton::Left, CellCentre(col, t), CellCentre(row, t)); },
          [&] { return board.BlankX != gapX && window->Game.State == GameState::Playing; });
    }
    const double slide = Ms(sliding) / SlidesPerRound;
    slides.push_back(slide);
    slideAway.push_back(probe.LongestMs());

    // The model one slide from solved (the picture on the board does not matter to the timing), then the press
    // that solves it: its slide, then the reveal until "Next" shows.
    for (int32_t x = 0; x < board.GridSize; ++x) {
      for (int32_t y = 0; y < board.GridSize; ++y) {
        board.Board[x][y].SrcX = x;
        board.Board[x][y].SrcY = y;
      }
    }
    const int32_t n = board.GridSize;
    board.BlankX = board.BlankY = n - 1;
    board.SlideBlankTo(n - 2, n - 1);
    Clock::time_point slid{};
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (slid == Clock::time_point{} && board.BlankX == n - 1) {
        slid = Clock::now();
        probe.Reset();
      }
    });
    watch.start();
    Deliver(
        [&] { window->Controller().MainImageMouseDown(MouseButton::Left, CellCentre(n - 1, t), CellCentre(n - 1, t)); },
        [&] { return next->isVisible(); });
    watch.stop();
    reveals.push_back(Ms(Clock::now() - slid));
    revealAway.push_back(probe.LongestMs());

    std::printf(
        "round %d: set-up %.1f ms (away %.1f ms), slide %.2f ms = %.3f ms a frame (away %.2f ms), reveal %.1f ms = "
        "%.3f ms a step (away %.2f ms)\n",
        round + 1, setUp, setUpAway.back(), slide, slide / 6, slideAway.back(), reveals.back(), reveals.back() / 500,
        revealAway.back());
    window->Controller().AbandonGameToTitle();
  }
  std::printf(
      "median of %d: set-up %.1f ms (main thread away at most %.1f ms), slide %.3f ms a frame (away %.2f ms), reveal "
      "%.1f ms = %.3f ms a step (away %.2f ms)\n",
      rounds, Median(setUps), Median(setUpAway), Median(slides) / 6, Median(slideAway), Median(reveals),
      Median(reveals) / 500, Median(revealAway));
  std::fflush(stdout);
  DestroyWindows(window);
  return 0;
}
