// The high-score tables: who qualifies, where a confirmed result goes, and how the dialog lists them.
#include "HighScores.h"

#include <utility>

#include "Formats.h"

namespace kobaltix {

namespace {

constexpr int32_t TimeShockFirst = 0;  // places 1–5 of Time Shock Mode are entries 0–4
constexpr int32_t StageFirst = 5;      // places 1–5 of Stage Mode are entries 5–9
constexpr int32_t PlacesPerTable = 5;
constexpr const char* PlaceTexts = "1st\n2nd\n3rd\n4th\n5th";

void TableTexts(const RankTables& ranks, int32_t first, std::string& names, std::string& values) {
  names.clear();
  values.clear();
  for (int32_t k = first; k < first + PlacesPerTable - 1; ++k) {
    names += ranks.RankNames[static_cast<size_t>(k)] + "\n";
    values += FormatScore(ranks.RankScores[static_cast<size_t>(k)]) + "\n";
  }
  const auto last = static_cast<size_t>(first + PlacesPerTable - 1);
  names += ranks.RankNames[last];
  // The fifth line is the plain number: no separator and no cap.
  values += std::to_string(ranks.RankScores[last]);
}

}  // namespace

RankTables FreshRankTables() {
  RankTables t;
  t.RankNames.fill(NoRankName);
  t.RankScores.fill(0);
  t.DefaultRankName = NoRankName;
  return t;
}

bool ResultQualifies(const GameData& game, const RankTables& ranks) {
  switch (game.GameMode) {
    case gmStage:
      return game.TotalScore > ranks.RankScores[StageFirst + PlacesPerTable - 1];
    case gmTimeShock:
      return game.StageNumber > ranks.RankScores[TimeShockFirst + PlacesPerTable - 1];
    default:
      return false;
  }
}

void QualifyResult(const GameData& game, const RankTables& ranks, Controls& controls) {
  if (ResultQualifies(game, ranks)) {
    controls.SetText(ControlId::RankName, ranks.DefaultRankName);
    controls.SetVisible(ControlId::NameEntry, true);
  } else {
    controls.SetVisible(ControlId::Action1, true);
  }
}

void NameOKClick(const GameData& game, RankTables& ranks, Controls& controls) {
  controls.SetVisible(ControlId::NameEntry, false);
  ranks.DefaultRankName = controls.Text(ControlId::RankName);

  const bool stage = game.GameMode == gmStage;
  const int32_t first = stage ? StageFirst : TimeShockFirst;
  const auto last = static_cast<size_t>(first + PlacesPerTable - 1);
  ranks.RankScores[last] = stage ? game.TotalScore : game.StageNumber;
  ranks.RankNames[last] = ranks.DefaultRankName;
  // One pass from the bottom up over all four neighbour pairs, without stopping early: on a table loaded
  // out of order this gives the same result as the original game.
  for (auto i = last; i > static_cast<size_t>(first); --i) {
    if (ranks.RankScores[i - 1] < ranks.RankScores[i]) {
      std::swap(ranks.RankScores[i - 1], ranks.RankScores[i]);
      std::swap(ranks.RankNames[i - 1], ranks.RankNames[i]);
    }
  }
  controls.SetVisible(ControlId::Action1, true);
}

RankingTexts Form3CreateTexts(const RankTables& ranks) {
  RankingTexts t;
  t.TSMRank = PlaceTexts;
  t.SMRank = PlaceTexts;
  TableTexts(ranks, TimeShockFirst, t.TSMName, t.TSMScore);
  TableTexts(ranks, StageFirst, t.SMName, t.SMScore);
  return t;
}

}  // namespace kobaltix
