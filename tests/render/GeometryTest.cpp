// Picture fit rectangles, cell rectangles, frame positions and device scales.
#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(ScaleRectTest, AWholeScaleMultipliesEveryCoordinate) {
  EXPECT_EQ(ScaleRect(Rect{0, 87, 400, 312}, 1), (Rect{0, 87, 400, 312}));
  EXPECT_EQ(ScaleRect(Rect{0, 87, 400, 312}, 2), (Rect{0, 174, 800, 624}));
  EXPECT_EQ(ScaleRect(Rect{199, 199, 200, 200}, 3), (Rect{597, 597, 600, 600}));
}

DeviceScale Units(int32_t tenThousandths) { return DeviceScale::InTenThousandths(tenThousandths); }

TEST(DeviceScaleTest, EdgesRoundToNearestWithHalvesUpAndPressesRoundDown) {
  struct Case {
    int32_t TenThousandths;
    int32_t Design;
    int32_t Device;
  };
  const Case edges[] = {
      {10000, 399, 399}, {20000, 90, 180},  {12500, 90, 113},   {12500, 20, 25},    {12500, 110, 138},
      {12500, 2, 3},     {12500, 8, 10},    {12500, -3, -4},    {12500, -2, -2},    {11250, 400, 450},
      {15000, 1, 2},     {17500, 534, 935}, {40000, 410, 1640}, {80000, 400, 3200},
  };
  for (const Case& c : edges) {
    EXPECT_EQ(Units(c.TenThousandths).Edge(c.Design), c.Device) << c.Design << " at " << c.TenThousandths;
  }
  // The design pixel under device pixel p: floor(p / scale), so each design pixel owns the device pixels
  // from its own rounded edge on only where the scale is whole.
  const Case presses[] = {
      {10000, 399, 399}, {20000, 399, 799}, {20000, 400, 800}, {12500, 89, 112},
      {12500, 90, 113},  {12500, 0, 0},     {12500, -1, -1},   {15625, 399, 624},
  };
  for (const Case& c : presses) {
    EXPECT_EQ(Units(c.TenThousandths).DesignPixel(c.Device), c.Design) << c.Device << " at " << c.TenThousandths;
  }
  EXPECT_TRUE(DeviceScale(3).IsWhole());
  EXPECT_FALSE(Units(12500).IsWhole());
  EXPECT_EQ(Units(12500).WholePart(), 1);
  EXPECT_EQ(DeviceScale(2), Units(20000));
  EXPECT_LT(Units(12500), DeviceScale(2));
}

// Cells that share an edge in design pixels share it on the device: at every scale the cells of each grid
// cover the play area's device pixels exactly once, a fractional tile (112.5 pixels at 1.25) alternating
// between the two whole sizes.
TEST(ScaleRectTest, CellsMeetWithoutGapOrOverlapAtEveryScale) {
  for (int32_t units : {10000, 11110, 12500, 15000, 15625, 17500, 20000, 25000, 37500, 80000}) {
    const DeviceScale scale = Units(units);
    for (int32_t n : {3, 4, 5}) {
      SCOPED_TRACE(::testing::Message() << n << " × " << n << " at " << units);
      const int32_t t = 360 / n;
      const Rect area = ScaleRect(Rect{PlayAreaStart, PlayAreaStart, 380, 380}, scale);
      int64_t covered = 0;
      for (int32_t x = 0; x < n; ++x) {
        for (int32_t y = 0; y < n; ++y) {
          const Rect cell = ScaleRect(CellRect(x, y, t), scale);
          covered += int64_t{cell.Width()} * cell.Height();
          if (x + 1 < n) {
            EXPECT_EQ(cell.Right, ScaleRect(CellRect(x + 1, y, t), scale).Left);
          }
          if (y + 1 < n) {
            EXPECT_EQ(cell.Bottom, ScaleRect(CellRect(x, y + 1, t), scale).Top);
          }
          EXPECT_LE(std::abs(cell.Width() * 10000 - t * units), 10000);
        }
      }
      EXPECT_EQ(ScaleRect(CellRect(0, 0, t), scale).Left, area.Left);
      EXPECT_EQ(ScaleRect(CellRect(n - 1, n - 1, t), scale).Right, area.Right);
      EXPECT_EQ(covered, int64_t{area.Width()} * area.Height());
    }
  }
  EXPECT_EQ(ScaleRect(CellRect(0, 0, 90), Units(12500)), (Rect{25, 25, 138, 138}));
  EXPECT_EQ(ScaleRect(CellRect(1, 0, 90), Units(12500)), (Rect{138, 25, 250, 138}));
}

TEST(BoardGeometryTest, BlackCellAndFramePairsPerGridSize) {
  struct Case {
    int32_t GridSize;
    FramePosition Origin;
    Rect BlackCell;
  };
  // The last cell starts at 20 + (GridSize − 1) × t, for 4 cells 20 + 3 × 90 = 290, and ends at
  // 380 for each size.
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
    // Grid size 5 reaches the sheet's bottom edge exactly: 490 + 72 = 562.
    EXPECT_LE(c.Origin.E + t, SkinSheetHeight);
  }
}

}  // namespace
}  // namespace kobaltix
