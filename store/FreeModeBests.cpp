// Free Mode's best times: the rule of a new best, ISO days and the dialog's texts.
#include "FreeModeBests.h"

#include <algorithm>

#include "Formats.h"
#include "Rules.h"

namespace kobaltix {

namespace {

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked; ParseIsoDay tests it before
// calling.
int32_t DaysInMonth(int32_t year, int32_t month) {
  constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The number of exactly count digits at the start of text, or -1.
int32_t Digits(std::string_view text, size_t count) {
  if (text.size() < count) return -1;
  int32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    // Builds the number from the left: "2024" gives 2, 20, 202, 2024.
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string TwoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A size below FreeGridFirst wraps to a huge index, which the at() in BestOf rejects by throwing.
size_t GridIndex(int32_t gridSize) { return static_cast<size_t>(gridSize - FreeGridFirst); }

}  // namespace

std::string IsoDayText(const CalendarDay& day) {
  std::string year = std::to_string(day.Year);
  // Pads to four digits, so 987 becomes "0987"; the size test keeps the unsigned subtraction from
  // wrapping for longer years.
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
  return year + "-" + TwoDigits(day.Month) + "-" + TwoDigits(day.Day);
}

std::optional<CalendarDay> ParseIsoDay(std::string_view text) {
  // The exact length comes first, so that the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const CalendarDay day{Digits(text, 4), Digits(text.substr(5), 2), Digits(text.substr(8), 2)};
  // A field with a non-digit arrives as -1 and fails these lower bounds. The month must pass
  // before DaysInMonth uses it.
  if (day.Year < 1 || day.Month < 1 || day.Month > 12) return std::nullopt;
  if (day.Day < 1 || day.Day > DaysInMonth(day.Year, day.Month)) return std::nullopt;
  return day;
}

CalendarDay LocalDayOf(std::time_t moment) {
  std::tm local{};
  ::localtime_r(&moment, &local);
  // The C library counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsBestTime(int32_t tenths) { return tenths >= BestTimeFewestTenths && tenths <= FreeClockMaxTenths; }

FreeModeBest& BestOf(FreeModeBests& bests, int32_t gridSize) { return bests.Grids.at(GridIndex(gridSize)); }

const FreeModeBest& BestOf(const FreeModeBests& bests, int32_t gridSize) { return bests.Grids.at(GridIndex(gridSize)); }

bool RecordFreeModeTime(FreeModeBests& bests, int32_t gridSize, int32_t tenths, const CalendarDay& today) {
  // Tested before BestOf, so an unknown size returns false instead of throwing.
  if (gridSize < FreeGridFirst || gridSize >= FreeGridFirst + FreeGridCount) return false;
  // A puzzle solved on the first tick still took time; the clock never passes 60 minutes.
  const int32_t time = std::clamp(tenths, BestTimeFewestTenths, FreeClockMaxTenths);
  FreeModeBest& best = BestOf(bests, gridSize);
  // Tenths of 0 means no time yet, so any time is taken; an equal time keeps the earlier entry and
  // its day.
  if (best.Tenths != 0 && time >= best.Tenths) return false;
  best = {time, today};
  return true;
}

// Builds three parallel columns, one line per grid size; the last line has no newline.
FreeModeBestTexts MakeFreeModeBestTexts(const FreeModeBests& bests) {
  FreeModeBestTexts texts;
  for (int32_t grid = FreeGridFirst; grid < FreeGridFirst + FreeGridCount; ++grid) {
    const FreeModeBest& best = BestOf(bests, grid);
    const char* end = grid + 1 < FreeGridFirst + FreeGridCount ? "\n" : "";
    texts.Grids += std::to_string(grid) + "×" + std::to_string(grid) + end;
    texts.Times += (best.Tenths != 0 ? FormatClockWithTenths(best.Tenths) : std::string(NoBestTimeText)) + end;
    // A time may lack a day; its line then stays blank, so the columns still match.
    texts.Days += (best.Tenths != 0 && best.Day ? IsoDayText(*best.Day) : std::string()) + end;
  }
  return texts;
}

}  // namespace kobaltix
