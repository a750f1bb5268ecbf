// The program's one random sequence: where the board scramble and the folder shuffle take their draws.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace kobaltix {

// One draw, 0 … 32767; every caller takes it modulo its own range. The scramble and the folder shuffle
// share one source and draw in the order their calls happen, so a game seeded alike deals alike.
using DrawSource = std::function<int32_t()>;

// The game's source: the C library's rand(), seeded once at start-up. glibc's rand() reaches 2^31 − 1, so
// the range is cut back to the classic 15 bits.
inline int32_t RandomDraw() { return static_cast<int32_t>(std::rand() % 32768); }

}  // namespace kobaltix
