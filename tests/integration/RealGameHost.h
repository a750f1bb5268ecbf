// A GameHost built from the real drawing and high-score code, with recorded event processing: headless
// games draw real pictures, animate real slides and reveals, and qualify against real tables.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "PictureFolder.h"
#include "PuzzleImages.h"
#include "Random.h"
#include "RecordingControls.h"

namespace kobaltix::test {

class RealGameHost : public GameHost {
 public:
  // Folder.PictureFolder starts empty; set it, then scan as start-up does with the controller's
  // ShowTitleScreen(true).
  RealGameHost(GameData& game, RecordingControls&) : Game(game) {}

  void ComposePuzzleImages(bool sepia) override;
  void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) override;
  void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) override;
  void ShowSolvedView() override { Images.ShowSolvedView(); }
  void ShowBoardView() override { Images.ShowBoardView(); }
  int32_t PictureCount() const override { return Folder.PictureCount; }
  void ScanPictureFolder(const DrawSource& draw) override { Folder.ScanPictureFolder(draw); }
  void ProcessPendingEvents() override {}
  bool ResultQualifies(GameMode mode, int32_t result) const override {
    return kobaltix::ResultQualifies(mode, result, Ranks);
  }
  std::string DefaultRankName() const override { return Ranks.DefaultRankName; }
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override {
    kobaltix::RecordResult(mode, result, name, Ranks);
  }

  PuzzleImages Images;
  PictureFolderState Folder;
  RankTables Ranks = FreshRankTables();

  // Boards for the next puzzles in ParseBoard text, set before the images are composed from them.
  std::deque<std::string> NextBoards;
  // Stand in for the toolkit's event processing after each slide frame (0 …) and reveal step (1 … 500).
  std::function<void(int32_t frame)> DuringSlide;
  std::function<void(int32_t step)> DuringReveal;

  int32_t SlideFramesDrawn = 0;
  int32_t RevealStepsDrawn = 0;
  int32_t ImmediateRepaints = 0;

 private:
  GameData& Game;
};

// Copies the named pictures of the game's own picture folder into folder.
void CopySamplePictures(const std::filesystem::path& folder, std::initializer_list<const char*> names);

}  // namespace kobaltix::test
