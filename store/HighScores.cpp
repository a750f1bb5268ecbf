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

bool ResultQualifies(GameMode mode, int32_t result, const RankTables& ranks) {
  switch (mode) {
    case GameMode::Stage: return result > ranks.RankScores[StageFirst + PlacesPerTable - 1];
    case GameMode::TimeShock: return result > ranks.RankScores[TimeShockFirst + PlacesPerTable - 1];
    default: return false;
  }
}

void RecordResult(GameMode mode, int32_t result, const std::string& name, RankTables& ranks) {
  ranks.DefaultRankName = name;
  const int32_t first = mode == GameMode::Stage ? StageFirst : TimeShockFirst;
  const auto last = static_cast<size_t>(first + PlacesPerTable - 1);
  ranks.RankScores[last] = result;
  ranks.RankNames[last] = name;
  // One pass from the bottom up over all four neighbour pairs, without stopping early: on a table loaded
  // out of order this gives the same result as the original game.
  for (auto i = last; i > static_cast<size_t>(first); --i) {
    if (ranks.RankScores[i - 1] < ranks.RankScores[i]) {
      std::swap(ranks.RankScores[i - 1], ranks.RankScores[i]);
      std::swap(ranks.RankNames[i - 1], ranks.RankNames[i]);
    }
  }
}

RankingTexts MakeRankingTexts(const RankTables& ranks) {
  RankingTexts t;
  t.TimeShockPlaces = PlaceTexts;
  t.StagePlaces = PlaceTexts;
  TableTexts(ranks, TimeShockFirst, t.TimeShockNames, t.TimeShockScores);
  TableTexts(ranks, StageFirst, t.StageNames, t.StageScores);
  return t;
}

}  // namespace kobaltix
