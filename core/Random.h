// The program's one random sequence: the C library's rand(), seeded once at start-up.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace kobaltix {

// One draw, 0 … 32767. glibc's rand() reaches 2^31 − 1, so the range is cut back to the classic 15 bits;
// every caller then takes the draw modulo its own range.
inline int32_t RandomDraw() { return static_cast<int32_t>(std::rand() % 32768); }

}  // namespace kobaltix
