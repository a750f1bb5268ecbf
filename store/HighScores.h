// The two high-score tables: who qualifies, where a confirmed result goes, and the ranking texts. Plain data.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GameTypes.h"

namespace kobaltix {

// Ten entries: 0–4 the Time Shock table (place 1 first), 5–9 the Stage table (place 1 first).
inline constexpr int32_t RankEntryCount = 10;
// Name of an entry, and default name, that the settings file does not hold.
inline constexpr const char* NoRankName = "(none)";

struct RankTables {
  std::array<std::string, RankEntryCount> RankNames;
  // Time Shock: the stage reached; Stage: the total score in tenths of a second.
  std::array<int32_t, RankEntryCount> RankScores{};
  // The name last confirmed in the name entry, offered in the next one.
  std::string DefaultRankName;
};

// The tables of a start without a settings file: every name and the default name "(none)", every value 0.
RankTables FreshRankTables();

// True when result beats place 5 of mode's table, strictly and signed: the total score in Stage Mode, the
// stage reached in Time Shock Mode. Never in Free Mode.
bool ResultQualifies(GameMode mode, int32_t result, const RankTables& ranks);

// A confirmed result: name becomes DefaultRankName as it is (nothing trimmed); the result and name go into
// place 5 of mode's table (Stage in Stage Mode, else Time Shock) and move up with one bottom-up pass of four
// neighbour exchanges (strictly smaller above is exchanged). The former place 5 is dropped.
void RecordResult(GameMode mode, int32_t result, const std::string& name, RankTables& ranks);

// The six texts of the high-score dialog's table labels, lines separated by "\n".
struct RankingTexts {
  std::string TimeShockPlaces;  // "1st\n2nd\n3rd\n4th\n5th"
  std::string TimeShockNames;   // RankNames[0..4]
  std::string TimeShockScores;  // FormatScore of RankScores[0..3], then the plain decimal of RankScores[4]
  std::string StagePlaces;      // "1st\n2nd\n3rd\n4th\n5th"
  std::string StageNames;       // RankNames[5..9]
  std::string StageScores;      // FormatScore of RankScores[5..8], then the plain decimal of RankScores[9]
};

// What the dialog's show handler (FillTables) puts in its labels.
RankingTexts MakeRankingTexts(const RankTables& ranks);

}  // namespace kobaltix
