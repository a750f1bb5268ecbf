// The window's GameHost: the render library's images and animations on the board image, Qt's event
// processing between frames, the picture folder and the store's high-score tables.
#include "WindowHost.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "Animation.h"
#include "ImageView.h"

namespace kobaltix {

namespace {

AnimationHooks MakeHooks(ImageView& view, const StillCurrentFn& stillCurrent) {
  AnimationHooks hooks;
  hooks.Invalidate = [&view] { view.update(); };
  hooks.ShowNow = [&view] { view.repaint(); };
  hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
  hooks.StillCurrent = stillCurrent;
  return hooks;
}

}  // namespace

void WindowHost::ComposePuzzleImages(bool sepia) {
  // The board follows the screen's density from one puzzle to the next: a window moved to a screen of
  // another density shows the current board enlarged or reduced by Qt until the next puzzle is composed.
  if (P.MatchScreenDensity) P.MatchScreenDensity();
  try {
    P.Images.ComposePuzzleImages(P.Folder, P.Game.Puzzle, sepia, P.Preparation);
  } catch (...) {
    // The error box shows once the error leaves the handler; the next picture is prepared meanwhile.
    if (Preparing) PrepareNextPicture();
    throw;
  }
  if (Preparing) PrepareNextPicture();
  P.MainImage.update();
}

void WindowHost::PrepareNextPicture() {
  Preparing = true;
  if (P.Folder.PictureCount > 0) P.Preparation.Prepare(P.Folder.NextPicturePath(), P.ScreenScale());
}

void WindowHost::AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) {
  ::kobaltix::AnimateSlide(P.Images, P.Game.Puzzle, P.Game.Mode, col, row, MakeHooks(P.MainImage, stillCurrent));
  P.MainImage.update();
}

void WindowHost::RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) {
  AnimationHooks hooks = MakeHooks(P.MainImage, stillCurrent);
  hooks.RevealStep = P.RevealStepTime;
  hooks.ProcessEventsUntil = [](SteadyTime due) {
    // A timer at the step's time wakes the wait if nothing else arrives first.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(std::max<int>(0, int(left.count())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  };
  ::kobaltix::RevealPicture(P.Images, P.Game.Mode, stepAction, hooks);
  P.MainImage.update();
}

void WindowHost::ShowSolvedView() {
  P.Images.ShowSolvedView();
  P.MainImage.update();
}

void WindowHost::ShowBoardView() {
  P.Images.ShowBoardView();
  P.MainImage.update();
}

int32_t WindowHost::PictureCount() const { return P.Folder.PictureCount; }

void WindowHost::ScanPictureFolder(const DrawSource& draw) {
  // A new list (or the same folder changed): what was prepared from the old one is of no use.
  P.Preparation.Drop();
  P.Folder.ScanPictureFolder(draw);
  if (Preparing) PrepareNextPicture();
}

void WindowHost::ProcessPendingEvents() {
  P.WaitMessage.repaint();
  QCoreApplication::processEvents();
}

bool WindowHost::ResultQualifies(GameMode mode, int32_t result) const {
  return kobaltix::ResultQualifies(mode, result, P.Ranks);
}

std::string WindowHost::DefaultRankName() const { return P.Ranks.DefaultRankName; }

void WindowHost::RecordResult(GameMode mode, int32_t result, const std::string& name) {
  kobaltix::RecordResult(mode, result, name, P.Ranks);
}

}  // namespace kobaltix
