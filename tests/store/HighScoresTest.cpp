// High-score tables: who qualifies, where a confirmed result and name land, and the dialog's texts.
#include <gtest/gtest.h>

#include <climits>

#include "HighScores.h"

using namespace kobaltix;

namespace {

// Both tables share one ten-slot array: slots 0 to 4 are Time Shock places one to five, slots 5 to
// 9 the Stage places. The names s1 to s5 number the starting places, so after an insertion they
// show which row moved where, even between equal scores.
void SetStageTable(RankTables& t, std::array<int32_t, 5> values) {
  for (size_t i = 0; i < 5; ++i) {
    t.RankScores[5 + i] = values[i];
    t.RankNames[5 + i] = "s" + std::to_string(i + 1);
  }
}

std::array<int32_t, 5> StageValues(const RankTables& t) {
  return {t.RankScores[5], t.RankScores[6], t.RankScores[7], t.RankScores[8], t.RankScores[9]};
}
std::array<std::string, 5> StageNames(const RankTables& t) {
  return {t.RankNames[5], t.RankNames[6], t.RankNames[7], t.RankNames[8], t.RankNames[9]};
}

TEST(Qualification, StrictSignedComparisonAgainstPlaceFive) {
  struct Case {
    GameMode mode;
    // The last two are the place-five scores to beat, one for each table.
    int32_t stage, total, fifthTimeShock, fifthStage;
    bool qualifies;
  };
  const Case cases[] = {
      {GameMode::Stage, 1, 800, 0, 700, true},    {GameMode::Stage, 1, 700, 0, 700, false},
      {GameMode::Stage, 1, 0, 0, 0, false},       {GameMode::Stage, 1, 1, 0, 0, true},
      {GameMode::Stage, 1, -1, 0, -5, true},      {GameMode::Stage, 1, INT32_MIN, 0, INT32_MIN, false},
      {GameMode::Stage, 99, 5, 0, 10, false},  // the stage reached does not count in Stage Mode
      {GameMode::TimeShock, 3, 0, 2, 0, true},    {GameMode::TimeShock, 2, 0, 2, 0, false},
      {GameMode::TimeShock, 1, 999, 1, 0, false},  // nor the score in Time Shock Mode
      {GameMode::Free, 99, 99999, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Built anew for each row; apart from the two place-five slots the scores stay 0.
    RankTables t = FreshRankTables();
    t.RankScores[4] = c.fifthTimeShock;
    t.RankScores[9] = c.fifthStage;
    // ResultQualifies takes a single number, so the mode decides which one is passed: the stage
    // for Time Shock, the score otherwise. The Free row passes 99999 against 0, so only the mode
    // can turn it down.
    const int32_t result = c.mode == GameMode::TimeShock ? c.stage : c.total;
    EXPECT_EQ(ResultQualifies(c.mode, result, t), c.qualifies)
        << static_cast<int>(c.mode) << " " << c.stage << " " << c.total;
  }
}

// Place five of a fresh table is 0 and a tie does not qualify, so stage 1 is already enough while
// a score of 0 is not.
TEST(Qualification, FreshTablesTakeEveryTimeShockGameAndPositiveStageScores) {
  const RankTables fresh = FreshRankTables();
  for (int32_t stage : {1, 2, 50}) EXPECT_TRUE(ResultQualifies(GameMode::TimeShock, stage, fresh));
  EXPECT_FALSE(ResultQualifies(GameMode::Stage, 0, fresh));
  EXPECT_TRUE(ResultQualifies(GameMode::Stage, 1, fresh));
}

struct InsertionCase {
  const char* what;
  std::array<int32_t, 5> before;
  int32_t result;
  std::array<int32_t, 5> after;
  // "s5" is in none of the expected lists, because the newcomer overwrites place five.
  std::array<const char*, 5> names;  // where the earlier names ("s1" … "s5") and the new one end
};

// The result replaces place five, then one pass from the bottom up swaps neighbours when the lower
// score is strictly greater. The pass does not end where the newcomer stops: {1, 5, 3, 2, 0} with
// 4 becomes {1, 5, 3, 2, 4}, the 4 climbs past 2 and 3 and halts below 5, and then 5 still swaps
// with 1, giving {5, 1, 4, 3, 2}.
TEST(RecordResult, StageInsertion) {
  const InsertionCase cases[] = {
      {"equal values stay above the newcomer",
       {900, 800, 800, 700, 600},
       800,
       {900, 800, 800, 800, 700},
       {"s1", "s2", "s3", "new", "s4"}},
      {"a table loaded out of order gets one upward pass",
       {1, 5, 3, 2, 0},
       4,
       {5, 1, 4, 3, 2},
       {"s2", "s1", "new", "s3", "s4"}},
      {"a new best moves through all four exchanges",
       {50, 40, 30, 20, 10},
       60,
       {60, 50, 40, 30, 20},
       {"new", "s1", "s2", "s3", "s4"}},
      {"a result just above place five replaces it",
       {50, 40, 30, 20, 10},
       11,
       {50, 40, 30, 20, 11},
       {"s1", "s2", "s3", "s4", "new"}},
      {"negative values compare signed", {5, 0, -3, -8, -9}, -1, {5, 0, -1, -3, -8}, {"s1", "s2", "new", "s3", "s4"}},
  };
  for (const InsertionCase& ic : cases) {
    SCOPED_TRACE(ic.what);
    RankTables t = FreshRankTables();
    SetStageTable(t, ic.before);
    RecordResult(GameMode::Stage, ic.result, "new", t);
    EXPECT_EQ(StageValues(t), ic.after);
    const std::array<std::string, 5> names = {ic.names[0], ic.names[1], ic.names[2], ic.names[3], ic.names[4]};
    EXPECT_EQ(StageNames(t), names);
    EXPECT_EQ(t.DefaultRankName, "new");
    // The Time Shock table is untouched.
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(t.RankNames[k], "(none)");
      EXPECT_EQ(t.RankScores[k], 0);
    }
  }
}

// The 5 replaces the 1 in slot 4, passes 2 and 4, and stops below 7. Every Stage score is larger
// than the Time Shock ones, so a pass that ran across the border between slots 4 and 5 would
// change the result.
TEST(RecordResult, TimeShockUsesItsOwnTable) {
  RankTables t = FreshRankTables();
  t.RankScores = {9, 7, 4, 2, 1, 900, 800, 700, 600, 500};
  t.RankNames = {"a", "b", "c", "d", "e", "s1", "s2", "s3", "s4", "s5"};
  RecordResult(GameMode::TimeShock, 5, "たろう", t);
  EXPECT_EQ(t.RankScores, (std::array<int32_t, 10>{9, 7, 5, 4, 2, 900, 800, 700, 600, 500}));
  EXPECT_EQ(t.RankNames, (std::array<std::string, 10>{"a", "b", "たろう", "c", "d", "s1", "s2", "s3", "s4", "s5"}));
  EXPECT_EQ(t.DefaultRankName, "たろう");
}

TEST(RecordResult, NameIsTakenExactlyAsTypedEvenEmpty) {
  for (const char* name : {"  spaced  ", ""}) {
    RankTables t = FreshRankTables();
    // A previous default makes the empty name prove itself: it has to overwrite "old", not leave
    // it standing.
    t.DefaultRankName = "old";
    RecordResult(GameMode::Stage, 5, name, t);
    EXPECT_EQ(t.RankNames[5], name);
    EXPECT_EQ(t.RankScores[5], 5);
    EXPECT_EQ(t.DefaultRankName, name);
  }
}

// Places one to four get thousands separators and place five does not, so the same 1000 reads
// "1,000" at the top and "1000" at the bottom. An empty name still takes up its line, which keeps
// names level with their scores.
TEST(RankingTexts, FourFormattedLinesThenThePlainFifth) {
  RankTables t = FreshRankTables();
  t.RankScores = {1000, 999, 12, 3, 1000, 12345, 12345, 12345, 12345, 12345};
  t.RankNames = {"a", "b", "c", "d", "e", "f", "山田", "h", "", "j"};
  const RankingTexts r = MakeRankingTexts(t);
  EXPECT_EQ(r.TimeShockPlaces, "1st\n2nd\n3rd\n4th\n5th");
  EXPECT_EQ(r.StagePlaces, "1st\n2nd\n3rd\n4th\n5th");
  EXPECT_EQ(r.TimeShockNames, "a\nb\nc\nd\ne");
  EXPECT_EQ(r.TimeShockScores, "1,000\n999\n12\n3\n1000");
  EXPECT_EQ(r.StageNames, "f\n山田\nh\n\nj");
  EXPECT_EQ(r.StageScores, "12,345\n12,345\n12,345\n12,345\n12345");
}

TEST(RankingTexts, CapAndSignOnlyWhereTheyBelong) {
  RankTables t = FreshRankTables();
  // The same 2000000 stands in places four and five: the formatted line stops at 999,999, the
  // plain one shows it in full.
  t.RankScores = {0, 0, 0, 2000000, 2000000, 0, 0, 0, 0, -42};
  const RankingTexts r = MakeRankingTexts(t);
  EXPECT_EQ(r.TimeShockScores, "0\n0\n0\n999,999\n2000000");
  EXPECT_EQ(r.StageScores, "0\n0\n0\n0\n-42");
}

TEST(RankingTexts, FreshTablesListNoneAndZero) {
  const RankingTexts r = MakeRankingTexts(FreshRankTables());
  EXPECT_EQ(r.TimeShockNames, "(none)\n(none)\n(none)\n(none)\n(none)");
  EXPECT_EQ(r.StageNames, r.TimeShockNames);
  EXPECT_EQ(r.TimeShockScores, "0\n0\n0\n0\n0");
  EXPECT_EQ(r.StageScores, r.TimeShockScores);
}

}  // namespace
