// Picture fit rectangles, cell rectangles and frame positions.
#include <gtest/gtest.h>

#include "Geometry.h"

namespace kobaltix {
namespace {

TEST(FitPictureRectTest, Table) {
  struct Case {
    int32_t W, H;
    Rect Expected;
  };
  const Case cases[] = {
      {640, 480, {0, 50, 400, 350}},
      {1280, 1024, {0, 40, 400, 360}},
      {1600, 900, {0, 87, 400, 312}},
      {480, 640, {50, 0, 350, 400}},
      {333, 1000, {133, 0, 266, 400}},
      {500, 500, {0, 0, 400, 400}},
      {401, 399, {0, 1, 400, 399}},
      {300, 200, {50, 100, 350, 300}},
      {1, 1, {199, 199, 200, 200}},
      {400, 400, {0, 0, 400, 400}},
      {400, 200, {0, 100, 400, 300}},
      // A side that scales to less than a pixel keeps one.
      {1, 100000, {199, 0, 200, 400}},
      {100000, 1, {0, 199, 400, 200}},
      {1, 801, {199, 0, 200, 400}},
      {3, 800, {199, 0, 200, 400}},
      {4, 800, {199, 0, 201, 400}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitPictureRect(c.W, c.H), c.Expected) << c.W << " × " << c.H;
}

TEST(FitPictureRectTest, HugeSidesDoNotOverflow) {
  EXPECT_EQ(FitPictureRect(2'000'000'000, 1'000'000'000), (Rect{0, 100, 400, 300}));
  EXPECT_EQ(FitPictureRect(10, 2'000'000'000), (Rect{199, 0, 200, 400}));
}

TEST(ScaleRectTest, MultipliesEveryCoordinate) {
  EXPECT_EQ(ScaleRect(Rect{0, 87, 400, 312}, 1), (Rect{0, 87, 400, 312}));
  EXPECT_EQ(ScaleRect(Rect{0, 87, 400, 312}, 2), (Rect{0, 174, 800, 624}));
  EXPECT_EQ(ScaleRect(Rect{199, 199, 200, 200}, 3), (Rect{597, 597, 600, 600}));
}

TEST(BoardGeometryTest, BlackCellAndFramePairsPerGridSize) {
  struct Case {
    int32_t GridSize;
    FramePosition Origin;
    Rect BlackCell;
  };
  const Case cases[] = {
      {3, {0, 400}, {260, 260, 380, 380}},
      {4, {240, 400}, {290, 290, 380, 380}},
      {5, {240, 490}, {308, 308, 380, 380}},
  };
  for (const Case& c : cases) {
    const int32_t t = 360 / c.GridSize;
    EXPECT_EQ(FrameOrigin(c.GridSize), c.Origin);
    EXPECT_EQ(CellRect(c.GridSize - 1, c.GridSize - 1, t), c.BlackCell);
    EXPECT_EQ(CellRect(0, 0, t), (Rect{20, 20, 20 + t, 20 + t}));
    // Mask and overlay stay on the 420 × 562 sheet.
    EXPECT_LE(c.Origin.F + 2 * t, SkinSheetWidth);
    EXPECT_LE(c.Origin.E + t, SkinSheetHeight);
  }
}

}  // namespace
}  // namespace kobaltix
