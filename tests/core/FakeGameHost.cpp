// Recording host: draws nothing, checks what the animations may assume, and runs the test's event actions.
#include "FakeGameHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Boards.h"

namespace kobaltix::test {

// Stands in for the drawing side of a game: it logs calls by name, swaps in queued boards when a
// puzzle is composed, and steps through slides and reveals without drawing. The animations ask
// stillCurrent before each step and run the test's callbacks in between, so a test can end the
// game in the middle of one.
void FakeGameHost::ComposePuzzleImages(bool sepia) {
  Calls.push_back("ComposePuzzleImages");
  ComposedInSepia = sepia;
  if (ComposeThrows) throw std::runtime_error("picture cannot be loaded");
  EXPECT_EQ(Game.Puzzle.TileSize * Game.Puzzle.GridSize, 360);
  if (!NextBoards.empty()) {
    const PuzzleBoard board = ParseBoard(NextBoards.front());
    NextBoards.pop_front();
    if (board.GridSize != Game.Puzzle.GridSize) {
      throw std::logic_error("board fixture of the wrong grid size for this puzzle");
    }
    Game.Puzzle = board;
  }
}

void FakeGameHost::AnimateSlide(int32_t col, int32_t row, const StillCurrentFn& stillCurrent) {
  Calls.push_back("AnimateSlide " + std::to_string(col) + " " + std::to_string(row));
  const PuzzleBoard& board = Game.Puzzle;
  EXPECT_TRUE(board.CanSlide(col, row)) << "slide animated for a press that cannot slide";
  EXPECT_EQ(Game.State, GameState::Sliding);
  // Copied, because `board` refers to the live puzzle and would follow any change to it.
  const int32_t blankX = board.BlankX;
  const int32_t blankY = board.BlankY;
  const int32_t frames = Game.Mode == GameMode::TimeShock ? 1 : 6;
  for (int32_t frame = 0; frame < frames; ++frame) {
    if (!stillCurrent()) return;
    ++SlideFramesDrawn;
    if (DuringSlide) DuringSlide(frame);
    // Asked again because the callback may have ended or replaced the game, and then the board may
    // rightly differ.
    if (stillCurrent()) {
      // Until the animation returns, the board must still hold the gap where the slide began.
      EXPECT_EQ(board.BlankX, blankX);
      EXPECT_EQ(board.BlankY, blankY);
    }
  }
}

void FakeGameHost::RevealPicture(const RevealStepFn& stepAction, const StillCurrentFn& stillCurrent) {
  Calls.push_back("RevealPicture");
  if (Game.Mode == GameMode::TimeShock) return;  // shown at once: no steps, no events
  for (int32_t step = 1; step <= 500; ++step) {
    if (!stillCurrent()) return;
    ++RevealStepsDrawn;
    stepAction(step);
    if (DuringReveal) DuringReveal(step);
  }
}

// Const, yet it logs, which works because Calls is mutable. The namespace prefix is needed to
// reach the free function instead of this method.
bool FakeGameHost::ResultQualifies(GameMode mode, int32_t result) const {
  Calls.push_back("ResultQualifies");
  return kobaltix::ResultQualifies(mode, result, Ranks);
}

void FakeGameHost::RecordResult(GameMode mode, int32_t result, const std::string& name) {
  Calls.push_back("RecordResult");
  kobaltix::RecordResult(mode, result, name, Ranks);
}

int32_t FakeGameHost::CountCalls(const std::string& prefix) const {
  int32_t n = 0;
  for (const std::string& call : Calls) {
    // rfind starting at 0 can match only at the very beginning of the text. An empty prefix counts
    // all calls.
    if (call.rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

}  // namespace kobaltix::test
