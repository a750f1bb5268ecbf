// A GameHost built from the real drawing and high-score code, with the event loop's deliveries queued for the
// test: headless games draw real pictures, animate real slides and reveals, and qualify against real tables.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "FreeModeBests.h"
#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "PictureFolder.h"
#include "PuzzleImages.h"
#include "QueuedEvents.h"
#include "Random.h"
#include "RecordingControls.h"

namespace kobaltix::test {

class RealGameHost : public GameHost {
 public:
  // Folder.PictureFolder starts empty; set it, then scan as start-up does with the controller's
  // ShowTitleScreen(true) and the fixture's RunFolderScan.
  RealGameHost(GameData& game, RecordingControls&) : Game(game) {}

  // Composes at once into surfaces of its own, which FinishComposingPuzzle then puts on the board.
  void StartComposingPuzzle(bool sepia) override;
  std::optional<std::string> FinishComposingPuzzle() override;
  void AbandonComposingPuzzle() override;
  void ShowErrorBox(const std::string& message) override { ErrorBoxes.push_back(message); }
  void DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) override;
  void DrawRevealStep(int32_t step) override;
  void ShowCompletePicture() override;
  void RequestAnimationTick(std::chrono::microseconds delay) override { Queued.AnimationTick = delay; }
  std::chrono::microseconds RevealStepTime() const override { return RevealStepPace; }
  void ShowSolvedView() override { Images.ShowSolvedView(); }
  void ShowBoardView() override { Images.ShowBoardView(); }
  int32_t PictureCount() const override { return Folder.PictureCount; }
  void ScanPictureFolder(const DrawSource& draw) override { Folder.ScanPictureFolder(draw); }
  void ScheduleFolderScan() override { Queued.FolderScan = true; }
  bool ResultQualifies(GameMode mode, int32_t result) const override {
    return kobaltix::ResultQualifies(mode, result, Ranks);
  }
  std::string DefaultRankName() const override { return Ranks.DefaultRankName; }
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override {
    kobaltix::RecordResult(mode, result, name, Ranks);
  }
  int32_t FreeModeBestTenths(int32_t gridSize) const override { return BestOf(FreeBests, gridSize).Tenths; }
  bool RecordFreeModeTime(int32_t gridSize, int32_t tenths) override {
    return kobaltix::RecordFreeModeTime(FreeBests, gridSize, tenths, CalendarDay{2027, 1, 2});
  }

  PuzzleImages Images;
  PictureFolderState Folder;
  RankTables Ranks = FreshRankTables();
  FreeModeBests FreeBests;

  // Boards for the next puzzles in ParseBoard text, set before the images are composed from them.
  std::deque<std::string> NextBoards;
  QueuedEvents Queued;
  // The messages of the error boxes shown, in order.
  std::vector<std::string> ErrorBoxes;

  int32_t SlideFramesDrawn = 0;
  int32_t RevealStepsDrawn = 0;

 private:
  GameData& Game;
  std::optional<PuzzleSurfaces> Composed;
  std::string ComposeError;
};

// Copies the named pictures of the game's own picture folder into folder.
void CopySamplePictures(const std::filesystem::path& folder, std::initializer_list<const char*> names);

}  // namespace kobaltix::test
