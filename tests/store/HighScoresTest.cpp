// High-score tables: who qualifies at game over, where a confirmed name lands, and the dialog's texts.
#include <gtest/gtest.h>

#include <climits>

#include "HighScores.h"
#include "RecordingControls.h"

using namespace kobaltix;

namespace {

GameData Ended(TGameMode mode, int32_t stage, int32_t total) {
  GameData g;
  g.GameMode = mode;
  g.GameState = gsGameOver;
  g.StageNumber = stage;
  g.TotalScore = total;
  return g;
}

// Game over leaves Action1 and NameEntry hidden before the qualification step runs.
RecordingControls GameOverControls() {
  RecordingControls c;
  c.SetVisible(ControlId::Action1, false);
  c.SetVisible(ControlId::NameEntry, false);
  return c;
}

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
    TGameMode mode;
    int32_t stage, total, fifthTimeShock, fifthStage;
    bool qualifies;
  };
  const Case cases[] = {
      {gmStage, 1, 800, 0, 700, true},      {gmStage, 1, 700, 0, 700, false},
      {gmStage, 1, 0, 0, 0, false},         {gmStage, 1, 1, 0, 0, true},
      {gmStage, 1, -1, 0, -5, true},        {gmStage, 1, INT32_MIN, 0, INT32_MIN, false},
      {gmStage, 99, 5, 0, 10, false},       // the stage reached does not count in Stage Mode
      {gmTimeShock, 3, 0, 2, 0, true},      {gmTimeShock, 2, 0, 2, 0, false},
      {gmTimeShock, 1, 999, 1, 0, false},   // nor the score in Time Shock Mode
      {gmFree, 99, 99999, 0, 0, false},
  };
  for (const Case& c : cases) {
    RankTables t = FreshRankTables();
    t.RankScores[4] = c.fifthTimeShock;
    t.RankScores[9] = c.fifthStage;
    EXPECT_EQ(ResultQualifies(Ended(c.mode, c.stage, c.total), t), c.qualifies)
        << c.mode << " " << c.stage << " " << c.total;
  }
}

TEST(Qualification, FreshTablesTakeEveryTimeShockGameAndPositiveStageScores) {
  const RankTables fresh = FreshRankTables();
  for (int32_t stage : {1, 2, 50}) EXPECT_TRUE(ResultQualifies(Ended(gmTimeShock, stage, 0), fresh));
  EXPECT_FALSE(ResultQualifies(Ended(gmStage, 1, 0), fresh));
  EXPECT_TRUE(ResultQualifies(Ended(gmStage, 1, 1), fresh));
}

TEST(Qualification, QualifyingResultOpensThePrefilledNameEntry) {
  RankTables t = FreshRankTables();
  t.DefaultRankName = "前回の名前";
  RecordingControls c = GameOverControls();
  QualifyResult(Ended(gmTimeShock, 3, 0), t, c);
  EXPECT_TRUE(c.Visible(ControlId::NameEntry));
  EXPECT_FALSE(c.Visible(ControlId::Action1));
  EXPECT_EQ(c.Text(ControlId::RankName), "前回の名前");
}

TEST(Qualification, OtherResultShowsQuit) {
  RankTables t = FreshRankTables();
  t.RankScores[9] = 700;
  RecordingControls c = GameOverControls();
  c.SetText(ControlId::RankName, "untouched");
  QualifyResult(Ended(gmStage, 4, 700), t, c);
  EXPECT_FALSE(c.Visible(ControlId::NameEntry));
  EXPECT_TRUE(c.Visible(ControlId::Action1));
  EXPECT_EQ(c.Text(ControlId::RankName), "untouched");
}

struct InsertionCase {
  const char* what;
  std::array<int32_t, 5> before;
  int32_t result;
  std::array<int32_t, 5> after;
  std::array<const char*, 5> names;  // where the earlier names ("s1" … "s5") and the new one end
};

TEST(NameOKClick, StageInsertion) {
  const InsertionCase cases[] = {
      {"equal values stay above the newcomer", {900, 800, 800, 700, 600}, 800, {900, 800, 800, 800, 700},
       {"s1", "s2", "s3", "new", "s4"}},
      {"a table loaded out of order gets one upward pass", {1, 5, 3, 2, 0}, 4, {5, 1, 4, 3, 2},
       {"s2", "s1", "new", "s3", "s4"}},
      {"a new best moves through all four exchanges", {50, 40, 30, 20, 10}, 60, {60, 50, 40, 30, 20},
       {"new", "s1", "s2", "s3", "s4"}},
      {"a result just above place five replaces it", {50, 40, 30, 20, 10}, 11, {50, 40, 30, 20, 11},
       {"s1", "s2", "s3", "s4", "new"}},
      {"negative values compare signed", {5, 0, -3, -8, -9}, -1, {5, 0, -1, -3, -8},
       {"s1", "s2", "new", "s3", "s4"}},
  };
  for (const InsertionCase& ic : cases) {
    SCOPED_TRACE(ic.what);
    RankTables t = FreshRankTables();
    SetStageTable(t, ic.before);
    RecordingControls c = GameOverControls();
    c.SetVisible(ControlId::NameEntry, true);
    c.SetText(ControlId::RankName, "new");
    NameOKClick(Ended(gmStage, 7, ic.result), t, c);
    EXPECT_EQ(StageValues(t), ic.after);
    const std::array<std::string, 5> names = {ic.names[0], ic.names[1], ic.names[2], ic.names[3], ic.names[4]};
    EXPECT_EQ(StageNames(t), names);
    EXPECT_FALSE(c.Visible(ControlId::NameEntry));
    EXPECT_TRUE(c.Visible(ControlId::Action1));
    EXPECT_EQ(t.DefaultRankName, "new");
    // The Time Shock table is untouched.
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(t.RankNames[k], "(none)");
      EXPECT_EQ(t.RankScores[k], 0);
    }
  }
}

TEST(NameOKClick, TimeShockUsesTheStageReachedAndItsOwnTable) {
  RankTables t = FreshRankTables();
  t.RankScores = {9, 7, 4, 2, 1, 900, 800, 700, 600, 500};
  t.RankNames = {"a", "b", "c", "d", "e", "s1", "s2", "s3", "s4", "s5"};
  RecordingControls c = GameOverControls();
  c.SetText(ControlId::RankName, "たろう");
  NameOKClick(Ended(gmTimeShock, 5, 123456), t, c);
  EXPECT_EQ(t.RankScores, (std::array<int32_t, 10>{9, 7, 5, 4, 2, 900, 800, 700, 600, 500}));
  EXPECT_EQ(t.RankNames,
            (std::array<std::string, 10>{"a", "b", "たろう", "c", "d", "s1", "s2", "s3", "s4", "s5"}));
  EXPECT_EQ(t.DefaultRankName, "たろう");
}

TEST(NameOKClick, EmptyNameIsRecordedAndOfferedNextTime) {
  RankTables t = FreshRankTables();
  t.DefaultRankName = "old";
  RecordingControls c = GameOverControls();
  c.SetText(ControlId::RankName, "");
  NameOKClick(Ended(gmStage, 3, 50), t, c);
  EXPECT_EQ(t.RankNames[5], "");
  EXPECT_EQ(t.RankScores[5], 50);
  EXPECT_EQ(t.DefaultRankName, "");
  // The next qualifying game, in the other mode, offers the empty name.
  RecordingControls next = GameOverControls();
  next.SetText(ControlId::RankName, "stale");
  QualifyResult(Ended(gmTimeShock, 2, 0), t, next);
  EXPECT_EQ(next.Text(ControlId::RankName), "");
  EXPECT_TRUE(next.Visible(ControlId::NameEntry));
}

TEST(NameOKClick, NameIsTakenExactlyAsTyped) {
  RankTables t = FreshRankTables();
  RecordingControls c = GameOverControls();
  c.SetText(ControlId::RankName, "  spaced  ");
  NameOKClick(Ended(gmStage, 3, 5), t, c);
  EXPECT_EQ(t.RankNames[5], "  spaced  ");
  EXPECT_EQ(t.DefaultRankName, "  spaced  ");
}

TEST(RankingTexts, FourFormattedLinesThenThePlainFifth) {
  RankTables t = FreshRankTables();
  t.RankScores = {1000, 999, 12, 3, 1000, 12345, 12345, 12345, 12345, 12345};
  t.RankNames = {"a", "b", "c", "d", "e", "f", "山田", "h", "", "j"};
  const RankingTexts r = Form3CreateTexts(t);
  EXPECT_EQ(r.TSMRank, "1st\n2nd\n3rd\n4th\n5th");
  EXPECT_EQ(r.SMRank, "1st\n2nd\n3rd\n4th\n5th");
  EXPECT_EQ(r.TSMName, "a\nb\nc\nd\ne");
  EXPECT_EQ(r.TSMScore, "1,000\n999\n12\n3\n1000");
  EXPECT_EQ(r.SMName, "f\n山田\nh\n\nj");
  EXPECT_EQ(r.SMScore, "12,345\n12,345\n12,345\n12,345\n12345");
}

TEST(RankingTexts, CapAndSignOnlyWhereTheyBelong) {
  RankTables t = FreshRankTables();
  t.RankScores = {0, 0, 0, 2000000, 2000000, 0, 0, 0, 0, -42};
  const RankingTexts r = Form3CreateTexts(t);
  EXPECT_EQ(r.TSMScore, "0\n0\n0\n999,999\n2000000");
  EXPECT_EQ(r.SMScore, "0\n0\n0\n0\n-42");
}

TEST(RankingTexts, FreshTablesListNoneAndZero) {
  const RankingTexts r = Form3CreateTexts(FreshRankTables());
  EXPECT_EQ(r.TSMName, "(none)\n(none)\n(none)\n(none)\n(none)");
  EXPECT_EQ(r.SMName, r.TSMName);
  EXPECT_EQ(r.TSMScore, "0\n0\n0\n0\n0");
  EXPECT_EQ(r.SMScore, r.TSMScore);
}

}  // namespace
