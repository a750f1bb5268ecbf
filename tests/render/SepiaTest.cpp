// Sepia curves and toning: the table rows and toned colours, and which rows the pass touches.
#include <gtest/gtest.h>

#include "Sepia.h"

namespace kobaltix {
namespace {

// Checks sepia toning in two steps, first the curve tables on their own and then the pass that
// applies them to a surface. The toned colours in the second test are built from rows pinned by
// the first, so a wrong curve tends to fail both.
TEST(BuildSepiaTablesTest, Rows) {
  struct Row {
    int I, Red, Blue;
  };
  const Row rows[] = {{0, 0, 0},       {1, 3, 0},       {4, 11, 1},      {16, 31, 6},
                      {29, 49, 14},    {64, 90, 40},    {77, 103, 51},   {128, 152, 101},
                      {149, 170, 124}, {192, 206, 174}, {254, 254, 253}, {255, 255, 255}};
  const SepiaTables tables = BuildSepiaTables();
  for (const Row& r : rows) {
    EXPECT_EQ(tables.SepiaRed[static_cast<size_t>(r.I)], r.Red) << r.I;
    EXPECT_EQ(tables.SepiaBlue[static_cast<size_t>(r.I)], r.Blue) << r.I;
  }
}

TEST(ApplySepiaTest, TonedColoursAndUntouchedLowerHalf) {
  struct Case {
    Pixel From, To;
  };
  // Each pixel is reduced to one grey, which stays as green and picks the red and blue entries:
  // pure red gives grey 77, hence (103, 77, 51). Black comes out as grey 1, not 0, hence (3, 1,
  // 0).
  const Case cases[] = {
      {MakePixel(255, 255, 255), MakePixel(255, 255, 255)}, {MakePixel(0, 0, 0), MakePixel(3, 1, 0)},
      {MakePixel(128, 128, 128), MakePixel(152, 128, 101)}, {MakePixel(192, 192, 192), MakePixel(206, 192, 174)},
      {MakePixel(255, 0, 0), MakePixel(103, 77, 51)},       {MakePixel(0, 255, 0), MakePixel(170, 149, 124)},
      {MakePixel(0, 0, 255), MakePixel(49, 29, 14)},
  };
  const SepiaTables tables = BuildSepiaTables();
  for (const Case& c : cases) {
    Surface image(400, 800, c.From);
    ApplySepia(image, tables);
    EXPECT_EQ(image.At(0, 0), c.To);
    EXPECT_EQ(image.At(399, 399), c.To);
    EXPECT_EQ(image.At(0, 400), c.From);
    EXPECT_EQ(image.At(399, 799), c.From);
  }
}

}  // namespace
}  // namespace kobaltix
