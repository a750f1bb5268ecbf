// Rectangle copy: plain, AND, OR, nearest-neighbour and smooth scaling, empty and out-of-range rectangles.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Fixtures.h"
#include "Surface.h"

namespace kobaltix {
namespace {

// Checks rectangle copies and smooth scaling pixel by pixel on small synthetic surfaces. Most
// sources come from Numbered, which writes a pixel's column into red and its row into green, so a
// wrong offset or a wrong sample shows up as a wrong colour; coordinates repeat past 255 because
// they are cast to a byte. Expected values come from hand-worked averages, from NearestSource, or
// from the Crop and Enlarged helpers, and a distinct ground colour reveals writes outside the
// destination rectangle.
Surface Numbered(int32_t w, int32_t h) {
  Surface s(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s.At(x, y) = MakePixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7);
  return s;
}

TEST(CopyRectTest, PlainCopyMovesExactlyTheRectangle) {
  const Surface src = Numbered(10, 10);
  Surface dst(10, 10, MakePixel(1, 2, 3));
  // Right and Bottom are exclusive, so both rectangles are 3 × 4. The destination lies 4 right and
  // 4 down of the source, hence x - 4 and y - 4 below: (5, 6) must hold source (1, 2).
  CopyRect(dst, {5, 6, 8, 10}, src, {1, 2, 4, 6});
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && x < 8 && y >= 6 && y < 10;
      EXPECT_EQ(dst.At(x, y), inside ? src.At(x - 4, y - 4) : MakePixel(1, 2, 3)) << x << "," << y;
    }
  }
}

TEST(CopyRectTest, AndOrActOnEachColourByte) {
  struct Case {
    Pixel Dst, Src;
    CopyMode Mode;
    Pixel Expected;
  };
  // The rows cover masking as well as mixed bits: AND with white keeps the destination, AND with
  // black clears it, and OR onto black gives the source. Both surfaces are filled with one colour,
  // so reading a single pixel is enough.
  const Case cases[] = {
      {MakePixel(0xF0, 0x3C, 0xFF), MakePixel(0x0F, 0xFF, 0x81), CopyMode::And, MakePixel(0x00, 0x3C, 0x81)},
      {MakePixel(0x12, 0x34, 0x56), MakePixel(255, 255, 255), CopyMode::And, MakePixel(0x12, 0x34, 0x56)},
      {MakePixel(0x12, 0x34, 0x56), MakePixel(0, 0, 0), CopyMode::And, MakePixel(0, 0, 0)},
      {MakePixel(0, 0, 0), MakePixel(0, 0, 1), CopyMode::Or, MakePixel(0, 0, 1)},
      {MakePixel(0xF0, 0x01, 0x80), MakePixel(0x0F, 0x10, 0x01), CopyMode::Or, MakePixel(0xFF, 0x11, 0x81)},
      {MakePixel(9, 9, 9), MakePixel(192, 192, 192), CopyMode::Plain, MakePixel(192, 192, 192)},
  };
  for (const Case& c : cases) {
    Surface dst(2, 2, c.Dst);
    const Surface src(2, 2, c.Src);
    CopyRect(dst, {0, 0, 2, 2}, src, {0, 0, 2, 2}, c.Mode);
    EXPECT_EQ(dst.At(1, 1), c.Expected);
    EXPECT_EQ(dst.At(1, 1) >> 24, 0xFFu);  // the pad byte stays set, so a window can show the words as they are
  }
}

TEST(CopyRectTest, ScaledCopyTakesTheNearestSourcePixel) {
  const Surface src = Numbered(4, 4);
  Surface up(8, 8);
  CopyRect(up, up.Bounds(), src, {0, 0, 2, 2});  // each source pixel becomes a 4 × 4 block
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(up.At(x, y), src.At(x / 4, y / 4));

  Surface down(2, 2);
  CopyRect(down, down.Bounds(), src, src.Bounds());  // centres of 2 × 2 blocks: source 1 and 3
  EXPECT_EQ(down.At(0, 0), src.At(1, 1));
  EXPECT_EQ(down.At(1, 0), src.At(3, 1));
  EXPECT_EQ(down.At(0, 1), src.At(1, 3));

  EXPECT_EQ(NearestSource(0, 72, 40), 0);
  // The last destination index must stay inside the source: (2 · 71 + 1) · 40 / (2 · 72) = 39.7,
  // cut to 39, where 40 would be one past the end.
  EXPECT_EQ(NearestSource(71, 72, 40), 39);
  EXPECT_EQ(NearestSource(5, 400, 400), 5);
}

// Whole-factor enlargements (the device scale's copies) take the same pixels as any nearest-neighbour
// stretch, in every copy mode, and land only on the destination rectangle.
TEST(CopyRectTest, EnlargementByAWholeFactorMatchesTheNearestSourceRule) {
  const Surface src = Numbered(7, 5);
  const Rect from{1, 1, 6, 4};  // 5 × 3
  for (int32_t k : {2, 3})
    for (CopyMode mode : {CopyMode::Plain, CopyMode::And, CopyMode::Or}) {
      SCOPED_TRACE(testing::Message() << "factor " << k << " mode " << static_cast<int>(mode));
      // Mixed bits in every colour byte keep the AND and OR results apart from a plain copy.
      const Pixel ground = MakePixel(0x5A, 0xC3, 0x0F);
      // The extra pixels leave a border of ground round the target: two columns on the left, and
      // one column or row on each other side. For k = 2 the surface is 13 × 8 and the target ends
      // at (12, 7).
      Surface dst(5 * k + 3, 3 * k + 2, ground);
      const Rect to{2, 1, 2 + 5 * k, 1 + 3 * k};
      CopyRect(dst, to, src, from, mode);
      for (int32_t y = 0; y < dst.Height; ++y)
        for (int32_t x = 0; x < dst.Width; ++x) {
          const bool inside = x >= to.Left && x < to.Right && y >= to.Top && y < to.Bottom;
          if (!inside) {
            EXPECT_EQ(dst.At(x, y), ground) << x << ", " << y;
            continue;
          }
          // NearestSource works on offsets within the rectangles, so both origins are taken off
          // and added back. For k = 2, x = 5 is offset 3, which gives (2 · 3 + 1) · 5 / 20 = 1 and
          // so source column 2.
          const Pixel p = src.At(from.Left + NearestSource(x - to.Left, to.Width(), from.Width()),
                                 from.Top + NearestSource(y - to.Top, to.Height(), from.Height()));
          const Pixel want = mode == CopyMode::Plain ? p : mode == CopyMode::And ? (ground & p) : (ground | p);
          EXPECT_EQ(dst.At(x, y), want) << x << ", " << y;
        }
    }
}

TEST(CopyRectTest, SameSurfaceWithoutOverlap) {
  Surface s = Numbered(4, 8);
  // Comparing with a snapshot means that damage to the upper half during the copy can't go
  // unnoticed. The halves meet at row 4 but share no pixel, since Bottom is exclusive.
  const Surface before = s;
  CopyRect(s, {0, 4, 4, 8}, s, {0, 0, 4, 4});
  EXPECT_EQ(test::DifferingPixels(s, {0, 4, 4, 8}, before, {0, 0, 4, 4}), 0);
}

TEST(CopyRectTest, EmptyRectanglesCopyNothingAndStrayOnesThrow) {
  Surface dst(4, 4, MakePixel(5, 5, 5));
  const Surface src(4, 4, MakePixel(9, 9, 9));
  CopyRect(dst, {2, 2, 2, 2}, src, {2, 2, 2, 2});
  // Right and Bottom below Left and Top count as empty too, even though the source rectangle here
  // is a full 4 × 4.
  CopyRect(dst, {3, 3, 1, 1}, src, {0, 0, 4, 4});
  EXPECT_TRUE(test::AllPixels(dst, dst.Bounds(), MakePixel(5, 5, 5)));
  EXPECT_THROW(CopyRect(dst, {0, 0, 5, 4}, src, {0, 0, 4, 4}), std::out_of_range);
  EXPECT_THROW(CopyRect(dst, {0, 0, 4, 4}, src, {-1, 0, 3, 4}), std::out_of_range);
  // The refused copies must leave no partial result behind, so the destination still has its first
  // colour.
  EXPECT_TRUE(test::AllPixels(dst, dst.Bounds(), MakePixel(5, 5, 5)));
}

// The smooth scaling averages what each new pixel covers: a whole factor repeats pixels as the nearest-
// neighbour copy does; a one-pixel line made 1.5 times wider is one pixel and a half-covered one; a halving
// averages each pair.
TEST(SmoothlyScaledTest, EachNewPixelIsTheAverageOfWhatItCovers) {
  const Surface numbered = Numbered(7, 5);
  const Rect from{1, 1, 6, 4};
  EXPECT_EQ(SmoothlyScaled(numbered, from, 10, 6), test::Enlarged(test::Crop(numbered, from), 2));
  EXPECT_EQ(SmoothlyScaled(numbered, from, 5, 3), test::Crop(numbered, from));

  const Pixel black = MakePixel(0, 0, 0);
  const Pixel white = MakePixel(255, 255, 255);
  Surface line(2, 1, black);
  line.At(1, 0) = white;
  // The middle pixel spans 2/3 to 4/3 of the old row, equally on both sides of the colour change
  // at 1.
  const Surface wider = SmoothlyScaled(line, line.Bounds(), 3, 1);  // each new pixel covers 2/3 of an old one
  EXPECT_EQ(wider.At(0, 0), black);
  EXPECT_EQ(wider.At(1, 0), MakePixel(128, 128, 128));  // half and half, 127.5 rounded up
  EXPECT_EQ(wider.At(2, 0), white);
  // Each new pixel covers 0.4 of an old one, so pixel 2 spans 0.8 to 1.2 and is the only mixed
  // one. The single source row feeds both new rows, which is why either may be read.
  const Surface longer = SmoothlyScaled(line, line.Bounds(), 5, 2);  // 2 → 5 across: 0, 0, ½, 1, 1
  EXPECT_EQ(longer.At(1, 1), black);
  EXPECT_EQ(longer.At(2, 0), MakePixel(128, 128, 128));
  EXPECT_EQ(longer.At(3, 1), white);

  // Red varies by column and row, while green and blue vary by row alone, so the averages show
  // that both directions are combined: green (0 + 4) / 2 = 2, blue (200 + 100) / 2 = 150.
  Surface pairs(4, 2);
  for (int32_t x = 0; x < 4; ++x) {
    pairs.At(x, 0) = MakePixel(static_cast<uint8_t>(10 * x), 0, 200);
    pairs.At(x, 1) = MakePixel(static_cast<uint8_t>(10 * x + 2), 4, 100);
  }
  const Surface halved = SmoothlyScaled(pairs, pairs.Bounds(), 2, 1);
  EXPECT_EQ(halved.At(0, 0), MakePixel(6, 2, 150));   // (0 + 10 + 2 + 12) / 4
  EXPECT_EQ(halved.At(1, 0), MakePixel(26, 2, 150));  // (20 + 30 + 22 + 32) / 4

  EXPECT_THROW(SmoothlyScaled(line, {0, 0, 3, 1}, 3, 1), std::out_of_range);
  // An empty source rectangle throws here, whereas CopyRect ignores one.
  EXPECT_THROW(SmoothlyScaled(line, {1, 0, 1, 1}, 3, 1), std::out_of_range);
}

TEST(SmoothlyScaledTest, TheSmoothCopyLandsOnlyOnItsRectangle) {
  const Surface src = Numbered(6, 6);
  const Pixel ground = MakePixel(9, 8, 7);
  Surface same(6, 6, ground);
  CopyRectSmoothly(same, {1, 1, 4, 4}, src, {2, 2, 5, 5});  // same size: a plain copy
  EXPECT_EQ(test::DifferingPixels(same, {1, 1, 4, 4}, src, {2, 2, 5, 5}), 0);
  EXPECT_EQ(same.At(0, 0), ground);

  Surface dst(8, 8, ground);
  // Going from 4 × 2 to 6 × 3 is a factor of 1.5, so this takes real averaging and must equal
  // SmoothlyScaled's result placed at (1, 2).
  CopyRectSmoothly(dst, {1, 2, 7, 5}, src, {0, 0, 4, 2});
  const Surface scaled = SmoothlyScaled(src, {0, 0, 4, 2}, 6, 3);
  EXPECT_EQ(test::DifferingPixels(dst, {1, 2, 7, 5}, scaled, scaled.Bounds()), 0);
  // Counts changed pixels outside the target, so one check covers the whole border.
  int32_t outside = 0;
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) outside += (x < 1 || x >= 7 || y < 2 || y >= 5) && dst.At(x, y) != ground;
  EXPECT_EQ(outside, 0);
  EXPECT_THROW(CopyRectSmoothly(dst, {4, 4, 9, 9}, src, {0, 0, 4, 2}), std::out_of_range);
}

TEST(SurfaceTest, PixelWordIsBlueGreenRedPadInMemory) {
  const Surface s(1, 1, MakePixel(0x11, 0x22, 0x33));
  // Reads the stored word byte by byte, because the order in memory depends on the machine as well
  // as on MakePixel's shifts: with the pad in the top bits, blue comes first only on a
  // little-endian machine.
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.Pixels.data());
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0xFF);
}

}  // namespace
}  // namespace kobaltix
