// Free Mode's best times: when a solved puzzle's time becomes its grid's best, ISO days, and the dialog's texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "FreeModeBests.h"

using namespace kobaltix;

namespace {

// The two days differ so that a check on the stored day tells whether a record was replaced or
// kept. Both are passed in by the tests, so no result here depends on the machine's clock.
constexpr CalendarDay Earlier{2027, 1, 2};
constexpr CalendarDay Today{2027, 3, 4};

// A grid's record before a solved puzzle, the puzzle, and the record after it.
struct RecordCase {
  const char* Label;
  // A row with 0 here must expect a new best: nothing is stored for it, yet the day check would
  // look for Earlier if NewBest were false.
  int32_t StoredTenths;  // 0: no best yet (stored on Earlier otherwise)
  int32_t Grid;
  int32_t Tenths;
  bool NewBest;
  // This is the time after it is brought into 1 to 36000, which happens before the comparison.
  // With 1 stored, a time of 0 becomes 1, and 1 is not below 1, so the record stays; 40000 against
  // 36000 ties in the same way.
  int32_t BestAfter;
};

const RecordCase RecordCases[] = {
    {"the first time on a grid", 0, 3, 834, true, 834},
    {"a tenth faster", 834, 3, 833, true, 833},
    {"the same time", 834, 3, 834, false, 834},
    {"a tenth slower", 834, 3, 835, false, 834},
    {"much faster on 5 × 5", 9000, 5, 12, true, 12},
    {"solved on the first tick counts as a tenth", 0, 4, 0, true, 1},
    {"a clock below zero counts as a tenth", 834, 4, -7, true, 1},
    {"a tenth against a tenth", 1, 4, 0, false, 1},
    {"the whole hour", 0, 5, 36000, true, 36000},
    {"beyond the hour counts as the hour", 0, 5, INT32_MAX, true, 36000},
    {"the hour against the hour", 36000, 5, 40000, false, 36000},
};

TEST(FreeModeBests, ASolvedTimeBelowTheBestOrTheFirstBecomesTheBestWithTheDay) {
  for (const RecordCase& c : RecordCases) {
    SCOPED_TRACE(c.Label);
    FreeModeBests bests;
    if (c.StoredTenths != 0) BestOf(bests, c.Grid) = {c.StoredTenths, Earlier};
    // The other grids hold bests of their own, which no puzzle on this grid touches.
    const FreeModeBest other{500, CalendarDay{2026, 12, 31}};
    for (int32_t grid = 3; grid <= 5; ++grid) {
      if (grid != c.Grid) BestOf(bests, grid) = other;
    }
    EXPECT_EQ(RecordFreeModeTime(bests, c.Grid, c.Tenths, Today), c.NewBest);
    EXPECT_EQ(BestOf(bests, c.Grid).Tenths, c.BestAfter);
    // Time and day change together: a tie or a slower time must leave the day of the earlier
    // record in place.
    EXPECT_EQ(BestOf(bests, c.Grid).Day, c.NewBest ? Today : Earlier);
    for (int32_t grid = 3; grid <= 5; ++grid) {
      if (grid != c.Grid) {
        EXPECT_EQ(BestOf(bests, grid), other) << grid;
      }
    }
  }
}

// A grid size outside 3 to 5 returns false and changes nothing, even with a time that would be a
// first best. Comparing the whole struct also catches a write to a neighbouring grid's entry.
TEST(FreeModeBests, OnlyTheThreeGridsKeepBests) {
  for (const int32_t grid : {0, 2, 6, -3, INT32_MIN}) {
    FreeModeBests bests;
    EXPECT_FALSE(RecordFreeModeTime(bests, grid, 834, Today)) << grid;
    EXPECT_EQ(bests, FreeModeBests{}) << grid;
  }
}

// A day of play: the first 3 × 3, a slower one keeping it, a faster one replacing it on another day, a tie.
TEST(FreeModeBests, ASeriesOfPuzzlesKeepsTheFastestOfEachGrid) {
  FreeModeBests bests;
  EXPECT_TRUE(RecordFreeModeTime(bests, 3, 1200, Earlier));
  EXPECT_FALSE(RecordFreeModeTime(bests, 3, 1500, Today));
  // 3000 is slower than the 1200 held for 3 × 3 but is still a record, since each grid is compared
  // only with itself.
  EXPECT_TRUE(RecordFreeModeTime(bests, 4, 3000, Today));
  EXPECT_TRUE(RecordFreeModeTime(bests, 3, 900, Today));
  EXPECT_FALSE(RecordFreeModeTime(bests, 3, 900, CalendarDay{2027, 3, 5}));
  EXPECT_EQ(BestOf(bests, 3), (FreeModeBest{900, Today}));
  EXPECT_EQ(BestOf(bests, 4), (FreeModeBest{3000, Today}));
  EXPECT_EQ(BestOf(bests, 5), FreeModeBest{});
}

// 36000 tenths are 60 minutes × 60 seconds × 10. Zero lies outside the range because it marks a
// grid without a best.
TEST(FreeModeBests, BestTimesLieWithinTheHour) {
  for (const int32_t tenths : {1, 834, 36000}) EXPECT_TRUE(IsBestTime(tenths)) << tenths;
  for (const int32_t tenths : {0, -1, 36001, INT32_MIN, INT32_MAX}) EXPECT_FALSE(IsBestTime(tenths)) << tenths;
}

// Shape and calendar are both checked. The strings with a plus sign have the right length and
// dashes, so they fail only if each place must hold a digit; a number parser that accepts signs
// would let them through.
TEST(IsoDay, ExactlyFourTwoAndTwoDigitsOfADayThatExists) {
  const std::pair<const char*, std::optional<CalendarDay>> cases[] = {
      {"2027-01-02", CalendarDay{2027, 1, 2}},
      {"0001-01-01", CalendarDay{1, 1, 1}},
      {"9999-12-31", CalendarDay{9999, 12, 31}},
      {"2028-02-29", CalendarDay{2028, 2, 29}},  // a leap year
      {"2000-02-29", CalendarDay{2000, 2, 29}},  // divisible by 400
      {"2027-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},  // divisible by 100 only
      {"2027-04-31", std::nullopt},
      {"2027-12-32", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-00-10", std::nullopt},
      {"2027-01-00", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2027-1-2", std::nullopt},
      {"27-01-02", std::nullopt},
      {"2027/01/02", std::nullopt},
      {"20270102", std::nullopt},
      {"2027-01-02x", std::nullopt},
      {" 2027-01-02", std::nullopt},
      {"+027-01-02", std::nullopt},
      {"2027-+1-02", std::nullopt},
      {"２０２７-01-02", std::nullopt},  // full-width digits
      {"", std::nullopt},
  };
  for (const auto& [text, day] : cases) EXPECT_EQ(ParseIsoDay(text), day) << text;
}

// The year 987 needs its leading zero: without it the text would have a three-digit year, which
// ParseIsoDay refuses.
TEST(IsoDay, TextReadsBackAsTheSameDay) {
  for (const CalendarDay day : {CalendarDay{2027, 1, 2}, CalendarDay{1, 1, 1}, CalendarDay{9999, 12, 31},
                                CalendarDay{2028, 2, 29}, CalendarDay{987, 10, 9}}) {
    const std::string text = IsoDayText(day);
    EXPECT_EQ(ParseIsoDay(text), day) << text;
  }
  EXPECT_EQ(IsoDayText({2027, 1, 2}), "2027-01-02");
  EXPECT_EQ(IsoDayText({987, 10, 9}), "0987-10-09");
}

// Sets TZ for as long as it lives.
class TimeZone {
 public:
  // The old value is copied into a string before setenv, as the pointer from getenv may not
  // survive the change. tzset then makes the C library take up the new zone.
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) Old = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // A variable that was unset is removed again, not set to an empty text, which would mean
  // something else to the C library.
  ~TimeZone() {
    if (Old)
      ::setenv("TZ", Old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  // A copy would restore the zone a second time, possibly over a later change.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> Old;
};

// POSIX zone texts count hours west of UTC as positive, so JST-9 is nine hours ahead: 15:30
// becomes 00:30 on January 2. HST10 is ten hours behind, giving 05:30 on January 1.
TEST(IsoDay, TheDayIsTheLocalOne) {
  constexpr std::time_t newYearsDayAfternoonUtc = 1798817400;  // 2027-01-01 15:30:00 UTC
  constexpr std::time_t lastSecondOf2026Utc = 1798761599;      // 2026-12-31 23:59:59 UTC
  const std::tuple<const char*, std::time_t, CalendarDay> cases[] = {
      {"UTC0", newYearsDayAfternoonUtc, {2027, 1, 1}},  {"JST-9", newYearsDayAfternoonUtc, {2027, 1, 2}},
      {"HST10", newYearsDayAfternoonUtc, {2027, 1, 1}}, {"UTC0", lastSecondOf2026Utc, {2026, 12, 31}},
      {"JST-9", lastSecondOf2026Utc, {2027, 1, 1}},
  };
  for (const auto& [zone, moment, day] : cases) {
    // It must exist before LocalDayOf runs, and its end with each pass puts the old zone back
    // before the next case.
    TimeZone local(zone);
    EXPECT_EQ(LocalDayOf(moment), day) << zone << " " << moment;
  }
}

// The three texts are columns read side by side, so each keeps one line per grid even when there
// is nothing to show; two line breaks alone are three empty days. 834 tenths are 83.4 seconds,
// shown as 1:23.4.
TEST(FreeModeBests, TheDialogListsEachGridsTimeInTheClocksFormatAndItsDay) {
  FreeModeBests bests;
  EXPECT_EQ(MakeFreeModeBestTexts(bests).Grids, "3×3\n4×4\n5×5");
  EXPECT_EQ(MakeFreeModeBestTexts(bests).Times, "(none)\n(none)\n(none)");
  EXPECT_EQ(MakeFreeModeBestTexts(bests).Days, "\n\n");

  BestOf(bests, 4) = {834, Earlier};
  // A missing day empties only its own line; the time is still listed.
  BestOf(bests, 5) = {36000, std::nullopt};  // its stored date was unreadable
  const FreeModeBestTexts texts = MakeFreeModeBestTexts(bests);
  EXPECT_EQ(texts.Grids, "3×3\n4×4\n5×5");
  EXPECT_EQ(texts.Times, "(none)\n1:23.4\n60:00.0");
  EXPECT_EQ(texts.Days, "\n2027-01-02\n");

  BestOf(bests, 3) = {1, Today};
  EXPECT_EQ(MakeFreeModeBestTexts(bests).Times, "0:00.1\n1:23.4\n60:00.0");
  EXPECT_EQ(MakeFreeModeBestTexts(bests).Days, "2027-03-04\n2027-01-02\n");
}

}  // namespace
