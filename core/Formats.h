// Label texts of the clock, the score and the countdown, as UTF-8 strings.
#pragma once

#include <cstdint>
#include <string>

namespace kobaltix {

// Minutes (unpadded), ":" and two-digit seconds of t tenths of a second; tenths dropped. 1800 → "3:00".
std::string FormatClock(int32_t t);
// "." and the tenths digit of t. 1799 → ".9".
std::string FormatTenths(int32_t t);
// The clock's two labels as one text, FormatClock then FormatTenths. 834 → "1:23.4".
std::string FormatClockWithTenths(int32_t t);
// Score capped at 999999 with one "," before the last three digits. 1800 → "1,800".
std::string FormatScore(int32_t n);
// k inside k − 1 pairs of "【 " … " 】". 2 → "【 2 】".
std::string FormatCountdown(int32_t k);

}  // namespace kobaltix
