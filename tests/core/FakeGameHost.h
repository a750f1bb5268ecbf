// A GameHost for headless games: records every call, lets a test act inside the animations' event
// processing, and can hand the next puzzles boards from text instead of the scramble.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GameData.h"
#include "GameHost.h"
#include "RecordingControls.h"

namespace kobaltix::test {

class FakeGameHost : public GameHost {
 public:
  FakeGameHost(GameData& game, RecordingControls& controls) : Game(game), Ui(controls) {}

  void ComposePuzzleImages() override;
  void AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) override;
  void RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) override;
  void ShowSolvedView() override { Calls.push_back("ShowSolvedView"); }
  void ShowBoardView() override { Calls.push_back("ShowBoardView"); }
  void QualifyResult() override;
  void ShowGameScreen() override;
  void ShowTitleScreen(bool scan) override;

  // Number of recorded calls whose text starts with prefix.
  int32_t CountCalls(const std::string& prefix) const;

  // Boards for the next puzzles, in ParseBoard text, each replacing the scramble of one puzzle. The grid
  // must match the puzzle's GridSize.
  std::deque<std::string> NextBoards;
  // ComposePuzzleImages throws, as a picture that cannot be loaded does.
  bool ComposeThrows = false;

  // Stand in for the toolkit's event processing after slide frame (0 …) and reveal step (1 … 500).
  std::function<void(int32_t frame)> DuringSlide;
  std::function<void(int32_t step)> DuringReveal;

  std::vector<std::string> Calls;
  int32_t SlideFramesDrawn = 0;
  int32_t RevealStepsDrawn = 0;

  // The high-score tables' place-5 values: [4] Time Shock, [9] Stage; fresh tables hold 0.
  std::array<int32_t, 10> RankScores{};
  std::string DefaultRankName = "(none)";

 private:
  GameData& Game;
  RecordingControls& Ui;
};

}  // namespace kobaltix::test
