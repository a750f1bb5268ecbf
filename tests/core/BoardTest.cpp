// Board model: line slides, the legal-press test, the solved test and the scramble's draws and invariants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Board.h"
#include "Boards.h"
#include "Random.h"
#include "Rules.h"
#include "TestDraws.h"

using namespace kobaltix;
using kobaltix::test::BoardText;
using kobaltix::test::ParseBoard;

namespace {

const char* const Solved4 = "1 5 9 13 / 2 6 10 14 / 3 7 11 15 / 4 8 12 .";

// Every in-use cell shows a piece of the grid and the gap holds the last piece.
void ExpectInvariants(const PuzzleBoard& b) {
  const int32_t n = b.GridSize;
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y = 0; y < n; ++y) {
      const Cell& c = b.Board[x][y];
      ASSERT_TRUE(c.SrcX >= 0 && c.SrcX < n && c.SrcY >= 0 && c.SrcY < n) << x << ", " << y;
    }
  }
  ASSERT_EQ(b.PieceNumber(b.BlankX, b.BlankY), n * n);
}

// A slide arrangement is a permutation whose parity matches the gap's distance from home.
bool IsReachable(const PuzzleBoard& b) {
  const int32_t n = b.GridSize;
  std::vector<int32_t> ids;
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y = 0; y < n; ++y) ids.push_back(b.PieceNumber(x, y));
  }
  std::vector<bool> seen(ids.size() + 1, false);
  int32_t transpositions = 0;
  for (size_t start = 0; start < ids.size(); ++start) {
    if (seen[start]) continue;
    int32_t length = 0;
    for (size_t i = start; !seen[i]; i = static_cast<size_t>(ids[i] - 1)) {
      seen[i] = true;
      ++length;
    }
    transpositions += length - 1;
  }
  const int32_t distance = (n - 1 - b.BlankX) + (n - 1 - b.BlankY);
  return transpositions % 2 == distance % 2;
}

}  // namespace

TEST(Board, FixtureRoundTripsAndSolvedBoardIsSolved) {
  const PuzzleBoard b = ParseBoard(Solved4);
  EXPECT_EQ(BoardText(b), Solved4);
  EXPECT_TRUE(b.IsSolved());
  EXPECT_EQ(b.BlankX, 3);
  EXPECT_EQ(b.BlankY, 3);
}

TEST(Board, SlideBlankToMovesWholeSegments) {
  struct Case {
    const char* start;
    int32_t x, y;
    const char* after;
  };
  const Case cases[] = {
      // The worked example: row 3 becomes 16, 4, 8, 12.
      {Solved4, 0, 3, "1 5 9 13 / 2 6 10 14 / 3 7 11 15 / . 4 8 12"},
      // Along the column, three pieces at once.
      {Solved4, 3, 0, "1 5 9 . / 2 6 10 13 / 3 7 11 14 / 4 8 12 15"},
      // x > BlankX: pieces of columns BlankX + 1 … x move one column left.
      {"1 5 9 13 / 2 6 10 14 / 3 7 11 15 / . 4 8 12", 2, 3, "1 5 9 13 / 2 6 10 14 / 3 7 11 15 / 4 8 . 12"},
      // y > BlankY: pieces move up.
      {"1 4 . / 2 5 7 / 3 6 8", 2, 2, "1 4 7 / 2 5 8 / 3 6 ."},
      // On the gap itself, or off both lines: nothing.
      {Solved4, 3, 3, Solved4},
      {Solved4, 1, 1, Solved4},
  };
  for (const Case& c : cases) {
    PuzzleBoard b = ParseBoard(c.start);
    b.SlideBlankTo(c.x, c.y);
    EXPECT_EQ(BoardText(b), c.after) << c.start << " to " << c.x << "," << c.y;
    ExpectInvariants(b);
  }
}

TEST(Board, SlideFromSolvedUnsolvesAndKeepsHomes) {
  PuzzleBoard b = ParseBoard(Solved4);
  b.SlideBlankTo(1, 3);
  EXPECT_FALSE(b.IsSolved());
  ExpectInvariants(b);
}

TEST(Board, CanSlideOnlyAlongTheGapsLines) {
  PuzzleBoard b = ParseBoard("1 6 11 16 21 / 2 7 12 17 22 / 3 8 . 18 23 / 4 9 14 19 24 / 5 10 15 20 13");
  int32_t legal = 0;
  for (int32_t x = 0; x < 5; ++x) {
    for (int32_t y = 0; y < 5; ++y) {
      const bool expected = (x == 2) != (y == 2);
      EXPECT_EQ(b.CanSlide(x, y), expected) << x << "," << y;
      legal += b.CanSlide(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(legal, 8);
}

TEST(Board, ScrambleDrawsInTheDocumentedOrder) {
  // 4 × 4 from the gap at (3, 3): 7 is odd, so the first move runs along the column. A draw that would
  // leave the gap where it is (3 in the column, 3 in the row, 5 → 1 in the column) is drawn again.
  const std::vector<int32_t> script = {7, 3, 32765, 3, 4, 5, 10, 6};
  const std::pair<int32_t, int32_t> gaps[] = {{3, 3}, {3, 1}, {0, 1}, {0, 2}, {2, 2}};
  const int64_t drawsUsed[] = {1, 3, 5, 7, 8};
  for (int32_t moves = 0; moves <= 4; ++moves) {
    test::TestDraws draws;
    draws.Script(script);
    PuzzleBoard b;
    b.GridSize = 4;
    b.ResetAndShuffleMoves(moves, draws.Source());
    EXPECT_EQ(std::make_pair(b.BlankX, b.BlankY), gaps[moves]) << moves << " moves";
    EXPECT_EQ(draws.Taken, drawsUsed[moves]) << moves << " moves";
    ExpectInvariants(b);
  }
}

TEST(Board, ScrambleDrawsFromTheCLibraryByDefault) {
  std::srand(20261215);
  std::vector<int32_t> sequence;
  for (int i = 0; i < 2000; ++i) sequence.push_back(RandomDraw());
  std::srand(20261215);
  PuzzleBoard byDefault;
  byDefault.GridSize = 5;
  byDefault.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1));
  test::TestDraws draws;
  draws.Script(sequence);
  PuzzleBoard scripted;
  scripted.GridSize = 5;
  scripted.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1), draws.Source());
  EXPECT_EQ(BoardText(byDefault), BoardText(scripted));
  // The next number of the C library's sequence is the one after the scramble's last.
  EXPECT_EQ(RandomDraw(), sequence[static_cast<size_t>(draws.Taken)]);
}

TEST(Board, ScrambleMoveCountsByMode) {
  PuzzleBoard b;
  b.GridSize = 4;
  b.ResetAndShuffleMoves(0);
  EXPECT_TRUE(b.IsSolved());

  // One Time Shock move leaves the gap on the bottom row or right column; one press there solves it.
  for (unsigned seed = 1; seed <= 50; ++seed) {
    test::TestDraws draws(seed);
    b.ResetAndShuffleMoves(ScrambleMoves(GameMode::TimeShock, 1), draws.Source());
    EXPECT_TRUE(b.BlankX == 3 || b.BlankY == 3);
    EXPECT_FALSE(b.IsSolved());
    ASSERT_TRUE(b.CanSlide(3, 3));
    b.SlideBlankTo(3, 3);
    EXPECT_TRUE(b.IsSolved());
  }
}

TEST(Board, ScramblesAndRandomPlayKeepInvariantsAndSolvability) {
  test::TestDraws draws(99);
  for (int32_t n : {3, 4, 5}) {
    PuzzleBoard b;
    b.GridSize = n;
    for (int round = 0; round < 40; ++round) {
      b.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1), draws.Source());
      ExpectInvariants(b);
      ASSERT_TRUE(IsReachable(b));
      for (int press = 0; press < 200; ++press) {
        const int32_t x = draws.Next() % n;
        const int32_t y = draws.Next() % n;
        if (!b.CanSlide(x, y)) continue;
        b.SlideBlankTo(x, y);
        ASSERT_EQ(b.BlankX, x);
        ASSERT_EQ(b.BlankY, y);
        ExpectInvariants(b);
        ASSERT_TRUE(IsReachable(b));
      }
    }
  }
}

TEST(Board, SmallResetAfterLargePuzzleTouchesOnlyItsCells) {
  PuzzleBoard b;
  b.GridSize = 5;
  test::TestDraws draws(5);
  b.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1), draws.Source());
  const PuzzleBoard before = b;
  b.GridSize = 3;
  b.ResetAndShuffleMoves(0);
  EXPECT_EQ(BoardText(b), "1 4 7 / 2 5 8 / 3 6 .");
  for (int32_t x = 0; x < 5; ++x) {
    for (int32_t y = 0; y < 5; ++y) {
      if (x < 3 && y < 3) continue;
      EXPECT_EQ(b.Board[x][y].SrcX, before.Board[x][y].SrcX);
      EXPECT_EQ(b.Board[x][y].SrcY, before.Board[x][y].SrcY);
    }
  }
  // The solved test reads only the 3 × 3 cells, whatever the rest holds.
  EXPECT_TRUE(b.IsSolved());
}
