// Draws for tests: scripted numbers first, then a small seeded sequence, so no test depends on the C library.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "Random.h"

namespace kobaltix::test {

class TestDraws {
 public:
  explicit TestDraws(uint32_t seed = 1) : State(seed) {}

  // Restarts the seeded sequence; a script still pending comes first.
  void Seed(uint32_t seed) { State = seed; }
  // The next draws, in order, before the seeded sequence resumes. Each value must be 0 … 32767.
  void Script(const std::vector<int32_t>& values) { Scripted.insert(Scripted.end(), values.begin(), values.end()); }
  // Scripted draws not yet taken.
  size_t Pending() const { return Scripted.size(); }

  int32_t Next() {
    ++Taken;
    if (!Scripted.empty()) {
      const int32_t value = Scripted.front();
      Scripted.pop_front();
      return value;
    }
    // The classic portable rand(): 15 bits of a 32-bit linear congruential sequence.
    State = State * 1103515245u + 12345u;
    return static_cast<int32_t>((State / 65536u) % 32768u);
  }

  // A source that draws from this object; it must outlive the source.
  DrawSource Source() {
    return [this] { return Next(); };
  }

  // Draws taken so far.
  int64_t Taken = 0;

 private:
  uint32_t State;
  std::deque<int32_t> Scripted;
};

}  // namespace kobaltix::test
