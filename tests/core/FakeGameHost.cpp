// Recording host: draws nothing, checks what the animations may assume, and queues the events to come.
#include "FakeGameHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Boards.h"

namespace kobaltix::test {

void FakeGameHost::StartComposingPuzzle(bool sepia) {
  Calls.push_back("StartComposingPuzzle");
  EXPECT_FALSE(Queued.PuzzleComposed) << "a set-up began while another had ended unseen";
  EXPECT_EQ(Game.State, GameState::SettingUp);
  ComposedInSepia = sepia;
  // The grid is one of the three, whose tiles divide the playing area.
  EXPECT_TRUE(Game.Puzzle.GridSize >= 3 && Game.Puzzle.GridSize <= MaxGridSize) << Game.Puzzle.GridSize;
  if (!NextBoards.empty()) {
    const PuzzleBoard board = ParseBoard(NextBoards.front());
    NextBoards.pop_front();
    if (board.GridSize != Game.Puzzle.GridSize) {
      throw std::logic_error("board fixture of the wrong grid size for this puzzle");
    }
    Game.Puzzle = board;
  }
  Queued.PuzzleComposed = true;
}

std::optional<std::string> FakeGameHost::FinishComposingPuzzle() {
  Calls.push_back("FinishComposingPuzzle");
  return ComposeError;
}

void FakeGameHost::AbandonComposingPuzzle() {
  Calls.push_back("AbandonComposingPuzzle");
  Queued.PuzzleComposed = false;
}

void FakeGameHost::DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) {
  const PuzzleBoard& board = Game.Puzzle;
  EXPECT_EQ(frames, Game.Mode == GameMode::TimeShock ? 1 : 6);
  EXPECT_LT(frame, frames);
  if (frame == 0) {
    // One record per slide, as for the reveal.
    Calls.push_back("AnimateSlide " + std::to_string(col) + " " + std::to_string(row));
    EXPECT_TRUE(board.CanSlide(col, row)) << "slide animated for a press that cannot slide";
    EXPECT_EQ(Game.State, GameState::Sliding);
    SlideBlankX = board.BlankX;
    SlideBlankY = board.BlankY;
  }
  // Until its last frame is drawn, the board still holds the gap where the slide began.
  EXPECT_EQ(board.BlankX, SlideBlankX);
  EXPECT_EQ(board.BlankY, SlideBlankY);
  ++SlideFramesDrawn;
}

void FakeGameHost::DrawRevealStep(int32_t step) {
  // A reveal begins at step 1 (the one before may have stopped halfway) and goes on one step at a time.
  EXPECT_TRUE(step == 1 || step == LastRevealStep + 1) << "reveal step " << step << " after " << LastRevealStep;
  LastRevealStep = step;
  ++RevealStepsDrawn;
  if (step == 1) Calls.push_back("RevealPicture");
}

void FakeGameHost::ScheduleFolderScan() {
  Calls.push_back("ScheduleFolderScan");
  Queued.FolderScan = true;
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
