// Label texts: the worked examples and the inputs that never arise in play.
#include <gtest/gtest.h>

#include <climits>

#include "Formats.h"

using namespace kobaltix;

TEST(Formats, ClockAndTenthsExamples) {
  struct Case {
    int32_t t;
    const char* clock;
    const char* tenths;
  };
  // Times are in tenths of a second and are cut, not rounded: 599 still reads "0:59". Minutes
  // never carry into hours, so 1234567, which is 123456 s, gives 2057 min 36 s.
  const Case cases[] = {{0, "0:00", ".0"},    {9, "0:00", ".9"},      {50, "0:05", ".0"},
                        {599, "0:59", ".9"},  {600, "1:00", ".0"},    {1799, "2:59", ".9"},
                        {1800, "3:00", ".0"}, {36000, "60:00", ".0"}, {1234567, "2057:36", ".7"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatClock(c.t), c.clock) << c.t;
    EXPECT_EQ(FormatTenths(c.t), c.tenths) << c.t;
    // Two plain char pointers cannot be added, hence the std::string.
    EXPECT_EQ(FormatClockWithTenths(c.t), std::string(c.clock) + c.tenths) << c.t;
  }
  EXPECT_EQ(FormatClockWithTenths(834), "1:23.4");
}

TEST(Formats, ScoreExamples) {
  struct Case {
    int32_t n;
    const char* text;
  };
  // Scores above 999,999 all read as that cap.
  const Case cases[] = {
      {0, "0"},        {7, "7"},          {42, "42"},          {999, "999"},         {1000, "1,000"},
      {1800, "1,800"}, {12345, "12,345"}, {999999, "999,999"}, {1000000, "999,999"}, {INT32_MAX, "999,999"}};
  for (const Case& c : cases) EXPECT_EQ(FormatScore(c.n), c.text) << c.n;
}

TEST(Formats, CountdownExamples) {
  // One bracket pair for each count above 1.
  EXPECT_EQ(FormatCountdown(3), "【 【 3 】 】");
  EXPECT_EQ(FormatCountdown(2), "【 2 】");
  EXPECT_EQ(FormatCountdown(1), "1");
  EXPECT_EQ(FormatCountdown(0), "0");
}

TEST(Formats, NegativeValuesFromEditedFilesReadSigned) {
  EXPECT_EQ(FormatScore(-5), "-5");
  EXPECT_EQ(FormatScore(-1234), "-1,234");
  // The cap has no negative counterpart, and negating INT32_MIN in 32 bits would overflow.
  EXPECT_EQ(FormatScore(INT32_MIN), "-2,147,483,648");
  // Division goes toward zero: -15 is -1 s and 5 tenths, with the sign on the clock text only.
  EXPECT_EQ(FormatClock(-15), "-0:01");
  EXPECT_EQ(FormatTenths(-15), ".5");
  EXPECT_EQ(FormatClock(INT32_MIN), "-3579139:24");
  EXPECT_EQ(FormatTenths(INT32_MIN), ".8");
  EXPECT_EQ(FormatCountdown(INT32_MIN), "-2147483648");
}
