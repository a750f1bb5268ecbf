// The main window as the game's host: drawing on its board image, the set-up thread, the animation timer, its
// picture folder, high-score tables and Free Mode's best times.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QTimer>

#include "BoardPicture.h"
#include "EventWatch.h"
#include "FreeModeBests.h"
#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "PictureFolder.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "PuzzleSetUp.h"

class QWidget;

namespace kobaltix {

class ImageView;

// How long a set-up may run before the pointer shows the busy shape over the window.
constexpr std::chrono::milliseconds BusyCursorDelay{250};

// What the window keeps for the host; every object must outlive the host.
struct WindowHostParts {
  GameData& Game;
  PuzzleImages& Images;
  PictureFolderState& Folder;
  RankTables& Ranks;
  FreeModeBests& FreeBests;
  QWidget& Window;       // the main window: the busy cursor, and the receiver of the events below
  ImageView& MainImage;  // the visible board, repainted after every change of Images.MainImage
  QWidget& WaitMessage;  // painted before a scan blocks
  // The pause between reveal steps; the window's tests set it to zero.
  const std::chrono::milliseconds& RevealStepTime;
  // Run before each puzzle's images are composed: the window puts the surfaces at its screen's density.
  std::function<void()> MatchScreenDensity;
  // The next puzzle's picture, decoded ahead.
  PicturePreparation& Preparation;
  // The board's device scale now: the window's zoom times its screen's pixel ratio (BoardDeviceScale).
  std::function<DeviceScale()> ScreenScale;
  // The events the host delivers from the event loop, each to the controller's handler of that name.
  std::function<void()> PuzzleComposed;
  std::function<void(AnimationTime now)> AnimationTick;
  std::function<void()> ScanPictureFolder;
};

class WindowHost : public GameHost {
 public:
  explicit WindowHost(const WindowHostParts& parts);
  // Abandons a set-up still running and waits for its thread, the preparation's decode stopped first.
  ~WindowHost() override;

  // On the set-up thread (PuzzleSetUp); the window goes on meanwhile and shows the busy cursor after
  // BusyCursorDelay.
  void StartComposingPuzzle(bool sepia) override;
  std::optional<std::string> FinishComposingPuzzle() override;
  void AbandonComposingPuzzle() override;
  void ShowErrorBox(const std::string& message) override;
  void DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) override;
  // With an immediate repaint of the board image.
  void DrawRevealStep(int32_t step) override;
  void ShowCompletePicture() override;
  // On a precise single-shot timer; one due now is posted for the next pass of the event loop.
  void RequestAnimationTick(std::chrono::microseconds delay) override;
  std::chrono::microseconds RevealStepTime() const override { return P.RevealStepTime; }
  void ShowSolvedView() override;
  void ShowBoardView() override;
  int32_t PictureCount() const override;
  void ScanPictureFolder(const DrawSource& draw) override;
  // Paints the wait label and the disabled title buttons now, or at the window's first paint while it is not on
  // the screen yet; the scan follows on the next pass.
  void ScheduleFolderScan() override;
  bool ResultQualifies(GameMode mode, int32_t result) const override;
  std::string DefaultRankName() const override;
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override;
  int32_t FreeModeBestTenths(int32_t gridSize) const override;
  // Made on today's local day.
  bool RecordFreeModeTime(int32_t gridSize, int32_t tenths) override;

  // Prepares the picture the next set-up takes (the folder's next path; no draw decides it) at the screen's
  // scale, from now on also after every set-up, failed or abandoned or not, and after every rescan. The window
  // calls it once its title screen has first shown, and again when its screen's density changes.
  void PrepareNextPicture();
  // The screen's scale has settled (a zoom, a drag that stopped, another screen): a puzzle on the board is
  // composed again at it on a thread of its own, the game going on meanwhile over the current surfaces scaled,
  // and then the next picture is prepared at it; with no puzzle on the board only the next picture is.
  void FollowBoardScale();
  // True while a set-up or recomposition thread still runs (an abandoned decode that cannot stop included).
  bool SettingUp() const { return SetUp.Running() || Recomposition.Running(); }

 private:
  // On the window's thread, once a set-up thread has said it ended.
  void SetUpEnded();
  // Starts composing the puzzle on the board at the screen's scale when it is at another; true when it did.
  bool RecomposeAtScreenScale();
  // On the window's thread, once the recomposition has said it ended: its surfaces in place of the current ones,
  // showing what they showed, unless the picture changed since the set-up.
  void RecompositionEnded();
  // The tick of the request numbered request, unless a later one replaced it.
  void AnimationTickDue(uint64_t request);
  void StopBusyCursor();
  // The scan on the next pass; the scan itself.
  void QueueFolderScan();
  void RunFolderScan();

  WindowHostParts P;
  bool Preparing = false;
  PuzzleSetUp SetUp;
  std::optional<ComposedPuzzle> Composed;
  // The puzzle on the board, to compose it again at another scale: nullopt before the first, during a set-up,
  // after a failed one, and once its picture has changed.
  struct PuzzleSource {
    std::string Path;
    bool Tone = false;
    std::optional<FileIdentity> Picture;
  };
  std::optional<PuzzleSource> Source;
  // What the board image shows, drawn again on surfaces of another scale.
  BoardPicture Shown;
  PuzzleSetUp Recomposition;
  QTimer AnimationTimer;
  uint64_t AnimationRequest = 0;
  // The time the tick being delivered was given; requests made inside it count from there.
  std::optional<AnimationTime> TickTime;
  QTimer BusyCursor;
  bool ScanScheduled = false;
  std::unique_ptr<EventWatch> WaitLabelPainted;
};

}  // namespace kobaltix
