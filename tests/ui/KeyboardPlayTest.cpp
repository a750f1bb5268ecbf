// Arrow keys in the real window, and the reveal's pace as the player sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "ArrowKeys.h"
#include "Formats.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "LatchingButton.h"
#include "MainWindow.h"
#include "Solver.h"
#include "UiTestSupport.h"

namespace kobaltix::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Turns the game's own arrow into the Qt key that QTest sends, so the tests can choose keys
// through ArrowKeyCell.
Qt::Key QtKey(ArrowKey key) {
  switch (key) {
    case ArrowKey::Left: return Qt::Key_Left;
    case ArrowKey::Up: return Qt::Key_Up;
    case ArrowKey::Right: return Qt::Key_Right;
    case ArrowKey::Down: return Qt::Key_Down;
  }
  // Reached for a value outside the four cases; without it such a call would run off the end of a
  // non-void function.
  return Qt::Key_unknown;
}

// The arrow that moves the tile at (x, y), beside the gap, into it.
ArrowKey KeyForPress(const PuzzleBoard& board, int x, int y) {
  // Asks ArrowKeyCell which cell an arrow would press instead of repeating its direction rule
  // here. An arrow with no tile to move yields no cell, which compares unequal to any position.
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down})
    if (ArrowKeyCell(board, key) == CellPosition{x, y}) return key;
  // ADD_FAILURE records the failure but does not leave the function, so a key must still be
  // returned.
  ADD_FAILURE() << "no arrow presses " << x << ", " << y;
  return ArrowKey::Left;
}

// An arrow that has a tile to move on the current board.
ArrowKey UsableKey() {
  // Takes the first match in the order Left, Up, Right, Down. On these grids the gap has a
  // neighbour wherever it lies, so a match is found.
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down})
    if (ArrowKeyCell(Window().Game.Puzzle, key)) return key;
  return ArrowKey::Left;
}

// Returned by value: a gap saved before a key keeps its old position while the live board changes.
std::pair<int, int> Gap() { return {Window().Game.Puzzle.BlankX, Window().Game.Puzzle.BlankY}; }

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp"});
    // The pictures must be in the folder before the game starts on it.
    run = std::make_unique<RunningGame>(folder);
  }
  // Ends the game while its folder still exists.
  void TearDown() override { run.reset(); }

  GameFolder folder;
  // Declared after folder, so it would also be destroyed before it.
  std::unique_ptr<RunningGame> run;
};

TEST_F(KeyboardPlay, AStagePuzzleIsPlayedToItsEndByKeysAlone) {
  QTest::keyClick(Find<QPushButton>("StageModeButton"), Qt::Key_Space);
  WaitForTheSetUp();
  ASSERT_EQ(Window().Game.State, GameState::Countdown);
  TickUntilPlaying();
  // KeyForPress fails for a cell that is not beside the gap, so the solution must consist of
  // single-tile moves.
  const auto solution = test::SolvingPresses(Window().Game.Puzzle, {.SingleTiles = true});
  ASSERT_TRUE(solution.has_value()) << "board too far from solved for the test solver";
  const test::Presses& presses = *solution;
  if (presses.empty()) GTEST_SKIP() << "the scramble left the board solved";

  // The key goes to whatever has the focus: the Hint button, the board, the window itself.
  QWidget* const receivers[] = {Find<LatchingButton>("HintButton"), Find<ImageView>("MainImage"), &Window(),
                                Find<QGroupBox>("StageCaption")};
  // Cycles through the receivers: press 0 goes to the Hint button, 1 to the board, 2 to the
  // window, 3 to the Stage box, 4 to the Hint button again.
  size_t n = 0;
  for (const auto& [x, y] : presses) {
    ASSERT_EQ(Window().Game.State, GameState::Playing);
    // Worked out anew for each press, because the arrow depends on where the gap is now. The tile
    // leaves (x, y), so that cell is the next gap.
    const ArrowKey key = KeyForPress(Window().Game.Puzzle, x, y);
    QTest::keyClick(receivers[n++ % std::size(receivers)], QtKey(key));
    // A key that arrives during a slide is dropped, so the next one must wait for this slide to
    // end.
    WaitForTheAnimation();
    ASSERT_EQ(Gap(), (std::pair{x, y}));
  }
  EXPECT_EQ(Window().Game.State, GameState::Cleared);
  EXPECT_TRUE(Window().Game.Puzzle.IsSolved());
  EXPECT_EQ(Window().Images.MainImage, Window().Images.CompleteImage);
  EXPECT_FALSE(Find<QPushButton>("NextButton")->isHidden());
  EXPECT_EQ(Find<QPushButton>("NextButton")->text(), QStringLiteral("Next"));
  EXPECT_GT(Window().Game.TotalScore, 0);
  EXPECT_EQ(Find<QLabel>("ScoreValue")->text().toStdString(), FormatScore(Window().Game.TotalScore));
}

TEST_F(KeyboardPlay, KeysAreIgnoredInTheCountdownTheHintAndASlide) {
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  const auto gap = Gap();
  // This round goes in before the wait for the set-up, the next one during the countdown. Neither
  // may move the gap saved above.
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down})
    QTest::keyClick(&Window(), QtKey(key));
  EXPECT_EQ(Gap(), gap);
  WaitForTheSetUp();
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down})
    QTest::keyClick(&Window(), QtKey(key));
  EXPECT_EQ(Window().Game.State, GameState::Countdown);
  EXPECT_EQ(Gap(), gap);
  TickUntilPlaying();

  QTest::mouseClick(Find<LatchingButton>("HintButton"), Qt::LeftButton);
  ASSERT_EQ(Window().Game.State, GameState::Hint);
  // Kept because the gap alone would not show a key that redrew the picture under the hint.
  const Surface solvedView = Window().Images.MainImage;
  for (ArrowKey key : {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down})
    QTest::keyClick(Find<LatchingButton>("HintButton"), QtKey(key));
  EXPECT_EQ(Window().Game.State, GameState::Hint);
  EXPECT_EQ(Gap(), gap);
  EXPECT_EQ(Window().Images.MainImage, solvedView);
  QTest::mouseClick(Find<LatchingButton>("HintButton"), Qt::LeftButton);

  // A second key waiting in the queue arrives while the first one's slide runs, and is dropped there.
  const ArrowKey key = UsableKey();
  // Posted first so that it is already queued when keyClick delivers its own key directly. Qt owns
  // a posted event and deletes it, hence the plain new.
  QCoreApplication::postEvent(&Window(), new QKeyEvent(QEvent::KeyPress, QtKey(key), Qt::NoModifier));
  QTest::keyClick(&Window(), QtKey(key));
  EXPECT_EQ(Window().Game.State, GameState::Sliding);
  WaitForTheAnimation();
  EXPECT_EQ(Window().Game.State, GameState::Playing);
  // Distance the gap has travelled in cells: one tile gives 1, while a gap gone from column 2 to
  // column 0 gives 2.
  auto cellsMoved = [&] { return std::abs(Gap().first - gap.first) + std::abs(Gap().second - gap.second); };
  EXPECT_EQ(cellsMoved(), 1) << "exactly one tile moved";
  // Delivers whatever is still queued, so a second key that was merely late would show in the next
  // check.
  QCoreApplication::processEvents();
  EXPECT_EQ(cellsMoved(), 1);
}

// After a key's slide the board's cursor shows what lies under the real pointer, which the key did not move.
TEST_F(KeyboardPlay, TheCursorAfterAKeyIsTheOneForWhereThePointerIs) {
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  enum class Spot { TileThatStays, OldGap, MovedCell, OffTheBoard };
  struct Case {
    Spot Where;
    Qt::CursorShape Shape;
  };
  // The shapes are those after the slide: the old gap then holds the moved tile, and the moved
  // cell is the new gap.
  const Case cases[] = {
      {Spot::TileThatStays, Qt::PointingHandCursor},
      {Spot::OldGap, Qt::PointingHandCursor},
      {Spot::MovedCell, Qt::ArrowCursor},
      {Spot::OffTheBoard, Qt::ArrowCursor},
  };
  // The rounds share one board, so the key, the gap and the moved cell are found afresh in each.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Where));
    const PuzzleBoard& board = Window().Game.Puzzle;
    const ArrowKey key = UsableKey();
    // Copied before the key is sent, since the board reference follows the slide. The dereference
    // relies on UsableKey having found a tile.
    const CellPosition moved = *ArrowKeyCell(board, key);
    const CellPosition gap{board.BlankX, board.BlankY};
    // A corner that is neither the gap nor the moved cell.
    CellPosition stays{};
    // The gap and the moved cell are neighbours and cannot fill both opposite corners. With the
    // gap at (0, 0) and the moved cell at (1, 0) on a 3×3 board, stays becomes (2, 2).
    for (CellPosition corner : {CellPosition{0, 0}, CellPosition{board.GridSize - 1, board.GridSize - 1}})
      if (corner != gap && corner != moved) stays = corner;
    auto overCell = [&](CellPosition cell) {
      return Find<ImageView>("MainImage")->mapToGlobal(CellCentre(board, cell.Column, cell.Row));
    };
    QPoint global;
    switch (c.Where) {
      case Spot::TileThatStays: global = overCell(stays); break;
      case Spot::OldGap: global = overCell(gap); break;
      case Spot::MovedCell: global = overCell(moved); break;
      case Spot::OffTheBoard: global = Find<LatchingButton>("HintButton")->mapToGlobal(QPoint(5, 5)); break;
    }
    // The pointer is placed, and its events handled, before the key, so the shape checked later
    // comes from the slide and not from a pointer move.
    QCursor::setPos(global);
    QCoreApplication::processEvents();

    QTest::keyClick(&Window(), QtKey(key));
    WaitForTheAnimation();
    ASSERT_EQ(Gap(), (std::pair{moved.Column, moved.Row}));
    ASSERT_EQ(Window().Game.State, GameState::Playing) << "the test needs a board that one key does not solve";
    EXPECT_EQ(Find<ImageView>("MainImage")->cursor().shape(), c.Shape);
  }
}

TEST_F(KeyboardPlay, ArrowsInTheNameEntryMoveItsCursorAndADialogKeepsItsKeys) {
  // A dialog opened from the title stays open into the game; its keys are its own.
  Find<QAction>("HighScoresItem")->trigger();
  ASSERT_TRUE(DialogOf<HighScoreDialog>().isVisible());
  QTest::mouseClick(Find<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  const auto gap = Gap();
  // The key has a tile to move, so an unmoved gap shows that the dialog kept it.
  QTest::keyClick(&DialogOf<HighScoreDialog>(), QtKey(UsableKey()));
  EXPECT_EQ(Gap(), gap);

  // With one tenth left, a single tick called by hand ends the game and brings up the name entry,
  // without waiting for the real timer.
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  // The entry may already offer a name, which would mix with the typed text.
  Find<QLineEdit>("NameEdit")->clear();
  QTest::keyClicks(Find<QLineEdit>("NameEdit"), QStringLiteral("abc"));
  // With | as the cursor: abc|, two Lefts give a|bc, X gives aX|bc, Right gives aXb|c, and Y gives
  // aXbY|c.
  QTest::keyClick(Find<QLineEdit>("NameEdit"), Qt::Key_Left);
  QTest::keyClick(Find<QLineEdit>("NameEdit"), Qt::Key_Left);
  QTest::keyClicks(Find<QLineEdit>("NameEdit"), QStringLiteral("X"));
  QTest::keyClick(Find<QLineEdit>("NameEdit"), Qt::Key_Right);
  QTest::keyClicks(Find<QLineEdit>("NameEdit"), QStringLiteral("Y"));
  EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), QStringLiteral("aXbYc"));
  EXPECT_EQ(Gap(), gap);
}

// Records when the board image is painted and what the score label shows then.
class PaintLog : public QObject {
 public:
  struct Paint {
    Clock::time_point At;
    QString Score;
  };
  std::vector<Paint> Paints;

 protected:
  // Runs before the board handles its paint event; returning false lets the painting go ahead.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Paints.push_back({Clock::now(), Find<QLabel>("ScoreValue")->text()});
    return false;
  }
};

TEST_F(KeyboardPlay, TheRevealIsSpreadOverASecondWhileTheScoreCountsUp) {
  Window().RevealStepTime = RevealStepPace;
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  const auto solution = test::SolvingPresses(Window().Game.Puzzle);
  ASSERT_TRUE(solution.has_value()) << "board too far from solved for the test solver";
  const test::Presses& presses = *solution;
  // Also guards presses.back() below, which needs at least one press.
  if (presses.empty()) GTEST_SKIP() << "the scramble left the board solved";
  // Stops before the last press, which starts the reveal and is timed on its own.
  for (size_t i = 0; i + 1 < presses.size(); ++i) PressCell(presses[i].first, presses[i].second);

  PaintLog log;
  // Installed only now, so paints from the earlier slides are not logged.
  Find<ImageView>("MainImage")->installEventFilter(&log);
  const Clock::time_point before = Clock::now();
  PressCell(presses.back().first, presses.back().second);
  const Clock::time_point after = Clock::now();
  Find<ImageView>("MainImage")->removeEventFilter(&log);
  ASSERT_EQ(Window().Game.State, GameState::Cleared);

  // Score shown after step j: the old total plus j/500 of the time left. With more than 500 tenths left
  // each step shows its own score, so a painted score tells the steps drawn before that paint.
  const int32_t left = Window().Game.TimeTenths;
  // The whole of the time left has been added to the total by now, so subtracting it gives the
  // score before the reveal.
  const int32_t old = Window().Game.TotalScore - left;
  // With 250 tenths left, steps 0 and 1 would both add 0 and share one map entry; with 750, step 1
  // adds 1, step 2 adds 3 and step 3 adds 4.
  ASSERT_GT(left, 500);
  std::map<QString, int32_t> stepOfScore;
  for (int32_t j = 0; j <= 500; ++j)
    stepOfScore[QString::fromStdString(FormatScore(int32_t(int64_t(j) * left / 500 + old)))] = j;
  std::set<int32_t> stepsSeen;
  for (const PaintLog::Paint& paint : log.Paints) {
    const auto found = stepOfScore.find(paint.Score);
    ASSERT_NE(found, stepOfScore.end()) << paint.Score.toStdString();
    // Step j was drawn no earlier than 2j ms after the reveal began, which is after the press began.
    EXPECT_GE(paint.At - before, std::chrono::milliseconds(2 * found->second)) << "after step " << found->second;
    stepsSeen.insert(found->second);
  }
  // Steps 0 to 500 make 501 scores, so one may go unseen. The set counts a step painted twice
  // once.
  EXPECT_GE(stepsSeen.size(), 500u) << "every step is painted as it is drawn";
  // 500 steps of 2 ms each.
  EXPECT_GE(after - before, std::chrono::milliseconds(1000));
  RecordProperty("reveal_ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count()));
  EXPECT_EQ(Window().Images.MainImage, Window().Images.CompleteImage);
}

}  // namespace
}  // namespace kobaltix::testing
