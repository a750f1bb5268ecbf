// Label texts: clock, tenths, score with a thousands separator, countdown in lenticular brackets.
#include "Formats.h"

namespace kobaltix {

namespace {

// Decimal text of a non-negative magnitude with "," between groups of three digits.
std::string GroupedDigits(int64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t len = digits.size();
  for (size_t i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string FormatClock(int32_t t) {
  // Negative times only come from hand-edited input; they read as a signed clock.
  const int64_t magnitude = t < 0 ? -static_cast<int64_t>(t) : t;
  std::string s = std::to_string((magnitude / 10) % 60);
  if (s.size() < 2) s.insert(s.begin(), '0');
  std::string text = t < 0 ? "-" : "";
  return text.append(std::to_string((magnitude / 10) / 60)).append(":").append(s);
}

std::string FormatTenths(int32_t t) {
  int32_t digit = t % 10;
  if (digit < 0) digit = -digit;
  return std::string(".").append(std::to_string(digit));
}

std::string FormatClockWithTenths(int32_t t) { return FormatClock(t) + FormatTenths(t); }

std::string FormatScore(int32_t n) {
  if (n > 999999) n = 999999;
  if (n < 0) return std::string("-").append(GroupedDigits(-static_cast<int64_t>(n)));
  const std::string s = std::to_string(n);
  const size_t len = s.size();
  std::string result = n > 999 ? s.substr(0, len - 3) + "," : std::string();
  // The last three digits, or all of them when there are fewer.
  const size_t start = len >= 3 ? len - 3 : 0;
  return result + s.substr(start, 3);
}

std::string FormatCountdown(int32_t k) {
  std::string text = std::to_string(k);
  for (int64_t i = 1; i < static_cast<int64_t>(k); ++i) text = std::string("【 ").append(text).append(" 】");
  return text;
}

}  // namespace kobaltix
