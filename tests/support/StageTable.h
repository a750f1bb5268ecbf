// The first fourteen stages of Stage Mode as the player sees them: limit, clock text, clock colour, grid.
#pragma once

#include <cstdint>

#include "GameTypes.h"

namespace kobaltix::test {

struct StageRow {
  int32_t Stage;
  int32_t LimitTenths;
  const char* Clock;  // ClockValue at the start of the stage
  TextColor Color;    // ClockValue and ClockTenths
  int32_t Grid;
};

// 3:00 shrinking by 0:15 to the floor of 0:05 (red from the start there); grids 3, 3, 4, 4, 3, 3, …
inline constexpr StageRow StageTable[] = {
    {1, 1800, "3:00", TextColor::WindowText, 3}, {2, 1650, "2:45", TextColor::WindowText, 3},
    {3, 1500, "2:30", TextColor::WindowText, 4}, {4, 1350, "2:15", TextColor::WindowText, 4},
    {5, 1200, "2:00", TextColor::WindowText, 3}, {6, 1050, "1:45", TextColor::WindowText, 3},
    {7, 900, "1:30", TextColor::WindowText, 4},  {8, 750, "1:15", TextColor::WindowText, 4},
    {9, 600, "1:00", TextColor::WindowText, 3},  {10, 450, "0:45", TextColor::WindowText, 3},
    {11, 300, "0:30", TextColor::WindowText, 4}, {12, 150, "0:15", TextColor::WindowText, 4},
    {13, 50, "0:05", TextColor::Red, 3},         {14, 50, "0:05", TextColor::Red, 3},
};

}  // namespace kobaltix::test
