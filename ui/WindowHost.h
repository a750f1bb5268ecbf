// The main window as the game's host: drawing on its board image, its picture folder and high-score tables.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "PictureFolder.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"

class QWidget;

namespace kobaltix {

class ImageView;

// What the window keeps for the host; every object must outlive the host.
struct WindowHostParts {
  GameData& Game;
  PuzzleImages& Images;
  PictureFolderState& Folder;
  RankTables& Ranks;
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
};

class WindowHost : public GameHost {
 public:
  explicit WindowHost(const WindowHostParts& parts) : P(parts) {}

  void ComposePuzzleImages(bool sepia) override;
  void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) override;
  // Paced by RevealStepTime; the events that arrive meanwhile are processed while it waits.
  void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) override;
  void ShowSolvedView() override;
  void ShowBoardView() override;
  int32_t PictureCount() const override;
  void ScanPictureFolder(const DrawSource& draw) override;
  // Paints the wait label and the disabled title buttons before the scan blocks.
  void ProcessPendingEvents() override;
  bool ResultQualifies(GameMode mode, int32_t result) const override;
  std::string DefaultRankName() const override;
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override;

  // Prepares the picture the next set-up takes (the folder's next path; no draw decides it) at the screen's
  // scale, from now on also after every set-up, failed or not, and after every rescan. The window calls it
  // once its title screen has first shown, and again when its screen's density changes.
  void PrepareNextPicture();

 private:
  WindowHostParts P;
  bool Preparing = false;
};

}  // namespace kobaltix
