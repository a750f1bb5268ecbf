// The window's GameHost: the render library's images and animation frames on the board image, the set-up thread
// and the timers that bring its end and each animation pass back to the event loop, the picture folder and the
// store's high-score tables and Free Mode's best times.
#include "WindowHost.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include <QEvent>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "Animation.h"
#include "ExceptionBox.h"
#include "ImageView.h"

namespace kobaltix {

WindowHost::WindowHost(const WindowHostParts& parts)
    : P(parts), SetUp(parts.Images.Sepia, parts.Preparation), Recomposition(parts.Images.Sepia, parts.Preparation) {
  AnimationTimer.setSingleShot(true);
  AnimationTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&AnimationTimer, &QTimer::timeout, &P.Window, [this] { AnimationTickDue(AnimationRequest); });
  BusyCursor.setSingleShot(true);
  BusyCursor.setInterval(BusyCursorDelay);
  QObject::connect(&BusyCursor, &QTimer::timeout, &P.Window, [this] { P.Window.setCursor(Qt::BusyCursor); });
}

WindowHost::~WindowHost() {
  SetUp.Abandon();
  Recomposition.Abandon();
  // A set-up thread waiting for the worker's decode of its picture is let go at the decode's next stop.
  P.Preparation.Drop();
}

void WindowHost::StartComposingPuzzle(bool sepia) {
  // Each puzzle is composed at the screen's scale of the moment; a later zoom or another screen shows the board
  // scaled by Qt until FollowBoardScale has composed it anew.
  if (P.MatchScreenDensity) P.MatchScreenDensity();
  Composed.reset();
  Recomposition.Abandon();
  Source.reset();
  // The board is hidden until the end: its surfaces are lent to the set-up meanwhile.
  SetUp.Start(P.Folder.TakeNextPicture(), P.Game.Puzzle, sepia, P.Images.Scale(), P.Images.Lend(),
              [window = &P.Window, this] {
                // On the set-up thread: only the news goes to the window's thread, as an event of its own.
                QMetaObject::invokeMethod(
                    window, [this] { SetUpEnded(); }, Qt::QueuedConnection);
              });
  BusyCursor.start();
}

void WindowHost::SetUpEnded() {
  // The news of a set-up abandoned since, or already taken, finds nothing.
  std::optional<ComposedPuzzle> composed = SetUp.Take();
  if (!composed) return;
  Composed = std::move(composed);
  if (P.PuzzleComposed) P.PuzzleComposed();
}

std::optional<std::string> WindowHost::FinishComposingPuzzle() {
  StopBusyCursor();
  std::optional<ComposedPuzzle> composed = std::exchange(Composed, std::nullopt);
  std::optional<std::string> error;
  if (composed) {
    // The puzzle's images, or after an error the lent surfaces with the background alone in CompleteImage.
    P.Images.Adopt(std::move(composed->Surfaces), composed->Scale);
    if (!composed->Error.empty()) {
      error = composed->Error;
    } else {
      Source = PuzzleSource{composed->Path, composed->Tone, composed->Picture};
      Shown = BoardPicture{};
      Shown.Board = P.Game.Puzzle;
    }
    P.MainImage.update();
  } else {
    error = std::string("the picture could not be set up");
  }
  // The error box shows after this; the next picture is prepared meanwhile, after the board of a zoom made
  // during the set-up.
  FollowBoardScale();
  return error;
}

void WindowHost::FollowBoardScale() {
  if (!RecomposeAtScreenScale() && Preparing) PrepareNextPicture();
}

bool WindowHost::RecomposeAtScreenScale() {
  const DeviceScale scale = P.ScreenScale();
  if (!Source || P.Game.State == GameState::Idle || !P.Images.HasSurfaces() || scale == P.Images.Scale()) {
    return false;
  }
  // The next picture waits: its decode would only slow this one, and it is prepared at the new scale after.
  P.Preparation.Drop();
  Recomposition.StartRecomposing(Source->Path, P.Game.Puzzle, Source->Tone, scale, Source->Picture,
                                 [window = &P.Window, this] {
                                   QMetaObject::invokeMethod(
                                       window, [this] { RecompositionEnded(); }, Qt::QueuedConnection);
                                 });
  return true;
}

void WindowHost::RecompositionEnded() {
  std::optional<ComposedPuzzle> composed = Recomposition.Take();
  if (!composed) return;
  if (composed->Error.empty()) {
    P.Images.Adopt(std::move(composed->Surfaces), composed->Scale);
    DrawBoardPicture(P.Images, Shown);
    P.MainImage.update();
  } else {
    // The picture changed or went: this puzzle keeps its surfaces, scaled, with no word about it.
    Source.reset();
  }
  if (Preparing) PrepareNextPicture();
}

void WindowHost::AbandonComposingPuzzle() {
  SetUp.Abandon();
  Recomposition.Abandon();
  Composed.reset();
  StopBusyCursor();
  if (Preparing) PrepareNextPicture();
}

void WindowHost::ShowErrorBox(const std::string& message) { ShowExceptionBox(QString::fromStdString(message)); }

void WindowHost::StopBusyCursor() {
  BusyCursor.stop();
  P.Window.unsetCursor();
}

void WindowHost::PrepareNextPicture() {
  Preparing = true;
  if (P.Folder.PictureCount > 0) P.Preparation.Prepare(P.Folder.NextPicturePath(), P.ScreenScale());
}

void WindowHost::DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) {
  ::kobaltix::DrawSlideFrame(P.Images, P.Game.Puzzle, col, row, frames, frame);
  Shown = BoardPicture{BoardPicture::Kind::SlideFrame, P.Game.Puzzle, col, row, frames, frame};
  P.MainImage.update();
}

void WindowHost::DrawRevealStep(int32_t step) {
  ::kobaltix::DrawRevealStep(P.Images, step);
  Shown = BoardPicture{BoardPicture::Kind::RevealStep, P.Game.Puzzle};
  Shown.Step = step;
  P.MainImage.repaint();
}

void WindowHost::ShowCompletePicture() {
  ::kobaltix::ShowCompletePicture(P.Images);
  Shown = BoardPicture{BoardPicture::Kind::CompletePicture, P.Game.Puzzle};
  P.MainImage.update();
}

void WindowHost::RequestAnimationTick(std::chrono::microseconds delay) {
  // The request replaces any other: a tick already posted or timed finds itself outdated.
  const uint64_t request = ++AnimationRequest;
  AnimationTimer.stop();
  // Counted from the tick being delivered, so the time spent drawing does not delay the next step.
  const AnimationTime now = AnimationClock::now();
  const AnimationTime due = TickTime.value_or(now) + delay;
  if (due <= now) {
    // The next pass, after the events already waiting: a posted event costs less than a timer.
    QMetaObject::invokeMethod(
        &P.Window, [this, request] { AnimationTickDue(request); }, Qt::QueuedConnection);
    return;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now);
  AnimationTimer.start(static_cast<int>(left.count()));
}

void WindowHost::AnimationTickDue(uint64_t request) {
  if (request != AnimationRequest) return;
  TickTime = AnimationClock::now();
  if (P.AnimationTick) P.AnimationTick(*TickTime);
  TickTime.reset();
}

void WindowHost::ShowSolvedView() {
  P.Images.ShowSolvedView();
  Shown = BoardPicture{BoardPicture::Kind::SolvedView, P.Game.Puzzle};
  P.MainImage.update();
}

void WindowHost::ShowBoardView() {
  P.Images.ShowBoardView();
  Shown = BoardPicture{BoardPicture::Kind::Arrangement, P.Game.Puzzle};
  P.MainImage.update();
}

int32_t WindowHost::PictureCount() const { return P.Folder.PictureCount; }

void WindowHost::ScanPictureFolder(const DrawSource& draw) {
  // A new list (or the same folder changed): what was prepared from the old one is of no use.
  P.Preparation.Drop();
  P.Folder.ScanPictureFolder(draw);
  if (Preparing) PrepareNextPicture();
}

void WindowHost::ScheduleFolderScan() {
  if (ScanScheduled) return;
  ScanScheduled = true;
  const QWindow* window = P.Window.windowHandle();
  if (window != nullptr && window->isExposed()) {
    P.WaitMessage.repaint();
    QueueFolderScan();
    return;
  }
  // Not on the screen yet (start-up): the scan follows the label's first paint.
  WaitLabelPainted = std::make_unique<EventWatch>(&P.WaitMessage, QEvent::Paint, nullptr,
                                                  [this, seen = false](QObject*, QEvent*) mutable {
                                                    if (seen) return false;
                                                    seen = true;
                                                    // On the pass after the paint: the watch goes then, not inside its
                                                    // own event filter.
                                                    QMetaObject::invokeMethod(
                                                        &P.Window,
                                                        [this] {
                                                          WaitLabelPainted.reset();
                                                          RunFolderScan();
                                                        },
                                                        Qt::QueuedConnection);
                                                    return false;
                                                  });
}

void WindowHost::QueueFolderScan() {
  QMetaObject::invokeMethod(
      &P.Window, [this] { RunFolderScan(); }, Qt::QueuedConnection);
}

void WindowHost::RunFolderScan() {
  ScanScheduled = false;
  if (P.ScanPictureFolder) P.ScanPictureFolder();
}

bool WindowHost::ResultQualifies(GameMode mode, int32_t result) const {
  return kobaltix::ResultQualifies(mode, result, P.Ranks);
}

std::string WindowHost::DefaultRankName() const { return P.Ranks.DefaultRankName; }

void WindowHost::RecordResult(GameMode mode, int32_t result, const std::string& name) {
  kobaltix::RecordResult(mode, result, name, P.Ranks);
}

int32_t WindowHost::FreeModeBestTenths(int32_t gridSize) const { return BestOf(P.FreeBests, gridSize).Tenths; }

bool WindowHost::RecordFreeModeTime(int32_t gridSize, int32_t tenths) {
  return kobaltix::RecordFreeModeTime(P.FreeBests, gridSize, tenths, LocalDayOf(std::time(nullptr)));
}

}  // namespace kobaltix
