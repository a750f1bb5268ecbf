// The embedded skin sheet: the committed file, paper greys, the three frame pairs, the black patch, filler.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Geometry.h"
#include "SkinSheet.h"

namespace kobaltix {
namespace {

// Compares the embedded skin sheet with the file on disk, then checks its regions pixel by pixel:
// the paper, a frame overlay and mask for each grid size, and the solid patches. The expected
// frames are computed from the tile size, so moving a region means changing the sheet and its
// coordinates together. Dark differs from Black by a single blue step, so exact comparison is
// needed to tell them apart.
const Pixel Light = MakePixel(192, 192, 192);
const Pixel Dark = MakePixel(0, 0, 1);
const Pixel Black = MakePixel(0, 0, 0);
const Pixel White = MakePixel(255, 255, 255);
const Pixel Filler = MakePixel(0, 255, 128);

TEST(SkinSheetTest, EmbedsTheCommittedFile) {
  const EmbeddedFile file = EmbeddedSkinSheetFile();
  const std::vector<uint8_t> onDisk = test::ReadBytes(KOBALTIX_SKIN_BMP_PATH);
  // The sizes must match before std::equal runs, because it reads as many bytes from file.Data as
  // onDisk holds.
  ASSERT_EQ(file.Size, onDisk.size());
  EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), file.Data));
  EXPECT_EQ(onDisk[28], 24);  // a 24-bit BMP
}

TEST(SkinSheetTest, BackgroundIsLightGreyPaper) {
  const Surface& sheet = EmbeddedSkinSheet();
  ASSERT_EQ(sheet.Width, 420);
  ASSERT_EQ(sheet.Height, 562);
  int64_t sum = 0;
  int lowest = 255;
  int highest = 0;
  for (int32_t y = 0; y < 400; ++y) {
    for (int32_t x = 0; x < 400; ++x) {
      const Pixel p = sheet.At(x, y);
      // With all three channels proved equal, red alone can stand for the grey in the sums below.
      ASSERT_EQ(RedOf(p), GreenOf(p));
      ASSERT_EQ(GreenOf(p), BlueOf(p));
      sum += RedOf(p);
      lowest = std::min<int>(lowest, RedOf(p));
      highest = std::max<int>(highest, RedOf(p));
    }
  }
  EXPECT_GE(lowest, 148);
  EXPECT_LE(highest, 254);
  EXPECT_NEAR(static_cast<double>(sum) / (400.0 * 400.0), 232.0, 1.0);
}

TEST(SkinSheetTest, FramePairsForEveryGridSize) {
  const Surface& sheet = EmbeddedSkinSheet();
  for (int32_t n : {3, 4, 5}) {
    const int32_t t = 360 / n;
    const FramePosition o = FrameOrigin(n);
    for (int32_t y = 0; y < t; ++y) {
      for (int32_t x = 0; x < t; ++x) {
        const bool top = y == 0;
        const bool bottom = y == t - 1;
        const bool left = x == 0;
        const bool right = x == t - 1;
        Pixel overlay = Black;
        // The order decides the corners: top and bottom rows win over the side columns, so the top
        // right corner is Light and the bottom left one Dark.
        if (top) {
          overlay = Light;
        } else if (bottom) {
          overlay = Dark;
        } else if (left) {
          overlay = Light;
        } else if (right) {
          overlay = Dark;
        }
        // The mask lies one tile to the right of its overlay, 90 pixels for n = 4. ANDing it
        // clears the border and keeps the inside; ORing the overlay then colours only the border.
        const Pixel mask = (top || bottom || left || right) ? Black : White;
        ASSERT_EQ(sheet.At(o.F + x, o.E + y), overlay) << n << ": " << x << "," << y;
        ASSERT_EQ(sheet.At(o.F + t + x, o.E + y), mask) << n << ": " << x << "," << y;
      }
    }
  }
}

TEST(SkinSheetTest, BlackSquareHeartGroundAndFiller) {
  const Surface& sheet = EmbeddedSkinSheet();
  EXPECT_TRUE(test::AllPixels(sheet, {17, 521, 58, 562}, Black));
  EXPECT_TRUE(test::AllPixels(sheet, BlankPatchRect, Black));
  EXPECT_EQ(sheet.At(0, 520), Light);  // the heart's ground in its corner
  EXPECT_TRUE(test::AllPixels(sheet, {400, 0, 420, 400}, Filler));
  EXPECT_TRUE(test::AllPixels(sheet, {384, 490, 420, 562}, Filler));
  EXPECT_TRUE(test::AllPixels(sheet, {58, 520, 240, 562}, Filler));
  EXPECT_TRUE(test::AllPixels(sheet, {0, 536, 17, 562}, Filler));
}

}  // namespace
}  // namespace kobaltix
