// A GameHost for headless games: records every call, lets a test act inside the animations' event
// processing, and can hand the next puzzles boards from text instead of the scramble.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "RecordingControls.h"

namespace kobaltix::test {

class FakeGameHost : public GameHost {
 public:
  FakeGameHost(GameData& game, RecordingControls& controls) : Game(game), Ui(controls) {}

  void ComposePuzzleImages(bool sepia) override;
  void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) override;
  void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) override;
  void ShowSolvedView() override { Calls.push_back("ShowSolvedView"); }
  void ShowBoardView() override { Calls.push_back("ShowBoardView"); }
  int32_t PictureCount() const override { return Pictures; }
  void ScanPictureFolder(const DrawSource&) override { Calls.push_back("ScanPictureFolder"); }
  void ProcessPendingEvents() override { Calls.push_back("ProcessPendingEvents"); }
  bool ResultQualifies(GameMode mode, int32_t result) const override;
  std::string DefaultRankName() const override { return Ranks.DefaultRankName; }
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override;

  // Number of recorded calls whose text starts with prefix.
  int32_t CountCalls(const std::string& prefix) const;

  // Boards for the next puzzles, in ParseBoard text, each replacing the scramble of one puzzle. The grid
  // must match the puzzle's GridSize.
  std::deque<std::string> NextBoards;
  // ComposePuzzleImages throws, as a picture that cannot be loaded does.
  bool ComposeThrows = false;
  // The last puzzle's images were asked for in sepia.
  bool ComposedInSepia = false;

  // Stand in for the toolkit's event processing after slide frame (0 …) and reveal step (1 … 500).
  std::function<void(int32_t frame)> DuringSlide;
  std::function<void(int32_t step)> DuringReveal;

  mutable std::vector<std::string> Calls;
  int32_t SlideFramesDrawn = 0;
  int32_t RevealStepsDrawn = 0;

  // What the picture folder holds: the title screen enables the mode buttons only when it is above 0.
  int32_t Pictures = 3;
  // Real tables with the store's rules; ResultQualifies and RecordResult are recorded calls too.
  RankTables Ranks = FreshRankTables();

 private:
  GameData& Game;
  RecordingControls& Ui;
};

}  // namespace kobaltix::test
