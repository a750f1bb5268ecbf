// Free Mode's best time for each grid size, the day it was made, the rule of a new best and the dialog's texts.
// Plain data.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kobaltix {

// A day of the calendar: year 1–9999, month 1–12, day 1–31 as the month has.
struct CalendarDay {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// "YYYY-MM-DD" (ISO 8601) of a valid day. 2 January 2027 → "2027-01-02".
std::string IsoDayText(const CalendarDay& day);
// The day of exactly "YYYY-MM-DD" when that day exists (2027-02-29 does not); nullopt for anything else.
std::optional<CalendarDay> ParseIsoDay(std::string_view text);
// The day it is at moment in the local time zone (as TZ gives it).
CalendarDay LocalDayOf(std::time_t moment);

// The grids Free Mode offers: 3 × 3, 4 × 4 and 5 × 5.
inline constexpr int32_t FreeGridFirst = 3;
inline constexpr int32_t FreeGridCount = 3;
// A best time in tenths of a second lies in 1 … 36000: the clock holds at 60 minutes.
inline constexpr int32_t BestTimeFewestTenths = 1;
bool IsBestTime(int32_t tenths);

// One grid's record. Tenths 0: none yet. Day: the local day the best was made; none for a best whose stored
// day was unreadable, and always none beside no best.
struct FreeModeBest {
  int32_t Tenths = 0;
  std::optional<CalendarDay> Day;
  friend bool operator==(const FreeModeBest&, const FreeModeBest&) = default;
};

// One best per grid, whether the puzzle was toned sepia or not.
struct FreeModeBests {
  std::array<FreeModeBest, FreeGridCount> Grids{};  // 3 × 3, 4 × 4, 5 × 5
  friend bool operator==(const FreeModeBests&, const FreeModeBests&) = default;
};

// The record of gridSize (3, 4 or 5).
FreeModeBest& BestOf(FreeModeBests& bests, int32_t gridSize);
const FreeModeBest& BestOf(const FreeModeBests& bests, int32_t gridSize);

// A solved Free Mode puzzle on gridSize (3, 4 or 5; any other records nothing) that took tenths (the clock
// when the last tile landed; below 1 counts as 1, above 36000 as 36000). It becomes the grid's best, made on
// today, when the grid has none or tenths is below the best; an equal time does not. True when it did.
bool RecordFreeModeTime(FreeModeBests& bests, int32_t gridSize, int32_t tenths, const CalendarDay& today);

// What the dialog shows for a grid without a best.
inline constexpr const char* NoBestTimeText = "(none)";

// The dialog's three columns, a line for each grid, lines separated by "\n".
struct FreeModeBestTexts {
  std::string Grids;  // "3×3\n4×4\n5×5"
  std::string Times;  // the best in the clock's format ("1:23.4"), or "(none)"
  std::string Days;   // the best's ISO day, or an empty line
};

FreeModeBestTexts MakeFreeModeBestTexts(const FreeModeBests& bests);

}  // namespace kobaltix
