// JPEG and BMP decoding on real files: fitted drawing equals a full decode, bit depths, and clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"
#include "RefusedPicture.h"

namespace kobaltix {
namespace {

using test::TempFolder;

const Pixel Ground = MakePixel(1, 2, 3);

// What drawing a whole decoded picture into its fit rectangle must give, by nearest neighbour, on a target of
// scale device pixels per design pixel.
Surface Expected(const Surface& whole, DeviceScale scale = 1) {
  Surface target(scale.Edge(400), scale.Edge(400), Ground);
  CopyRect(target, ScaleRect(FitPictureRect(whole.Width, whole.Height), scale), whole, whole.Bounds());
  return target;
}

TEST(DrawJpegPictureTest, EqualsAFullDecodeSampledIntoTheFit) {
  struct Case {
    int32_t W, H;
    test::JpegOptions Options;
    DeviceScale Scale = 1;
  };
  const Case cases[] = {
      {300, 200, {}},   // 1 : 1, centred
      {800, 600, {}},   // scaled, most rows skipped
      {333, 1000, {}},  // tall
      {401, 399, {}},   // barely scaled
      {640, 480, {.Quality = 80, .Grayscale = true}},
      {800, 600, {.Progressive = true}},
      {800, 600, {}, 2},  // device pixels: every source row sampled
      {300, 200, {}, 2},  // each source pixel drawn 2 × 2
      {333, 1000, {}, 3},
      // Fractional scales: the fit's edges rounded each on its own, the picture sampled at the device density.
      {800, 600, {}, DeviceScale::InTenThousandths(12500)},
      {300, 200, {}, DeviceScale::InTenThousandths(15000)},
      {333, 1000, {}, DeviceScale::InTenThousandths(17500)},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("p.jpg");
    test::WriteJpeg(path, c.W, c.H, test::TestPattern, c.Options);
    Surface target(c.Scale.Edge(400), c.Scale.Edge(400), Ground);
    DrawJpegPicture(path, target, c.Scale);
    EXPECT_EQ(target, Expected(test::ReadJpegWhole(path), c.Scale)) << c.W << " × " << c.H << " at " << c.Scale.Ratio();
  }
}

// Vertical stripes two source pixels wide, black and white in turn.
Pixel Stripes(int32_t x, int32_t) { return (x / 2) % 2 != 0 ? MakePixel(255, 255, 255) : MakePixel(0, 0, 0); }

// A 1600 × 1200 picture fits 400 × 300 logical pixels. At scale 1 the fit takes every fourth column, always
// from a white stripe, so the stripes vanish; at scale 2 it takes every second column and they show, one
// device pixel each.
TEST(PictureScaleTest, TwiceTheDensityShowsStripesTheFitHides) {
  TempFolder folder;
  test::WriteBmp(folder.File("stripes.bmp"), 1600, 1200, 24, false, Stripes);
  test::WriteJpeg(folder.File("stripes.jpg"), 1600, 1200, Stripes, {.Quality = 100, .Grayscale = true});
  for (const char* name : {"stripes.bmp", "stripes.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.File(name);
    const bool jpeg = std::string(name).ends_with(".jpg");
    for (int32_t scale : {1, 2}) {
      Surface target(400 * scale, 400 * scale, Ground);
      if (jpeg) {
        DrawJpegPicture(path, target, scale);
      } else {
        DrawBmpPicture(path, target, scale);
      }
      const Rect fit = ScaleRect(Rect{0, 50, 400, 350}, scale);
      int32_t dark = 0;
      for (int32_t x = fit.Left; x < fit.Right; ++x) {
        const uint8_t grey = GreenOf(target.At(x, fit.Top + 7 * scale));
        ASSERT_TRUE(grey < 40 || grey > 215) << x;  // JPEG rings a little at the edges of the stripes
        if (grey < 40) ++dark;
        if (scale == 2) {
          EXPECT_EQ(grey < 40, x % 2 == 0) << x;
        }
      }
      EXPECT_EQ(dark, scale == 1 ? 0 : 400);
      EXPECT_EQ(target.At(0, fit.Top - 1), Ground);
      EXPECT_EQ(target.At(0, fit.Bottom), Ground);
    }
  }
}

// A 300 × 200 picture lands at logical (50, 100)–(350, 300): at scale 2 that is device (100, 200)–(700, 600),
// each source pixel 2 × 2 device pixels; at scale 3, (150, 300)–(1050, 900) with 3 × 3.
TEST(PictureScaleTest, DevicePositionsOfTheFit) {
  TempFolder folder;
  const Surface stored = test::WriteBmp(folder.File("p.bmp"), 300, 200, 24, true, test::TestPattern);
  for (int32_t scale : {2, 3}) {
    SCOPED_TRACE(scale);
    Surface target(400 * scale, 400 * scale, Ground);
    DrawBmpPicture(folder.File("p.bmp"), target, scale);
    const int32_t left = 50 * scale, top = 100 * scale, right = 350 * scale, bottom = 300 * scale;
    EXPECT_EQ(target.At(left - 1, top), Ground);
    EXPECT_EQ(target.At(left, top - 1), Ground);
    EXPECT_EQ(target.At(right, bottom - 1), Ground);
    EXPECT_EQ(target.At(right - 1, bottom), Ground);
    EXPECT_EQ(target.At(left, top), stored.At(0, 0));
    EXPECT_EQ(target.At(left + scale - 1, top + scale - 1), stored.At(0, 0));
    EXPECT_EQ(target.At(left + scale, top), stored.At(1, 0));
    EXPECT_EQ(target.At(left, top + scale), stored.At(0, 1));
    EXPECT_EQ(target.At(right - 1, bottom - 1), stored.At(299, 199));
    EXPECT_EQ(target.At(right - scale, bottom - scale), stored.At(299, 199));
    EXPECT_EQ(target.At(right - scale - 1, bottom - 1), stored.At(298, 199));
    EXPECT_EQ(target, Expected(stored, scale));
  }
}

// A red block at the stored top-left corner, a green one at the top-right, grey gradients elsewhere.
Pixel CornerMarks(int32_t x, int32_t y, int32_t width) {
  if (y < 8 && x < 8) return MakePixel(230, 20, 20);
  if (y < 8 && x >= width - 8) return MakePixel(20, 230, 20);
  const auto v = static_cast<uint8_t>(60 + (x * 3 + y * 2) % 120);
  return MakePixel(v, v, v);
}

enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
Pixel AtCorner(const Surface& s, const Rect& r, Corner c) {
  const int32_t x = (c == TopLeft || c == BottomLeft) ? r.Left + 1 : r.Right - 2;
  const int32_t y = (c == TopLeft || c == TopRight) ? r.Top + 1 : r.Bottom - 2;
  return s.At(x, y);
}
bool IsRed(Pixel p) { return RedOf(p) > 180 && GreenOf(p) < 80; }
bool IsGreen(Pixel p) { return GreenOf(p) > 180 && RedOf(p) < 80; }

// Phone photos: the picture is turned upright before the fit, 5–8 swapping width and height. Where the
// stored top-left and top-right corners end up says what each value means; the whole drawing must equal
// the full decode turned upright and then fitted, small (drawn 1 : 1) and large (sampled), at scales 1 and 2.
TEST(DrawJpegPictureTest, ExifOrientationTurnsThePictureUpright) {
  struct Case {
    int Orientation;
    Corner StoredTopLeft, StoredTopRight;
  };
  const Case cases[] = {
      {1, TopLeft, TopRight},   {2, TopRight, TopLeft},     {3, BottomRight, BottomLeft}, {4, BottomLeft, BottomRight},
      {5, TopLeft, BottomLeft}, {6, TopRight, BottomRight}, {7, BottomRight, TopRight},   {8, BottomLeft, TopLeft},
  };
  struct Size {
    int32_t W, H;
  };
  TempFolder folder;
  const std::string path = folder.File("p.jpg");
  for (const Size size : {Size{37, 22}, Size{900, 530}}) {
    auto marks = [&](int32_t x, int32_t y) { return CornerMarks(x, y, size.W); };
    for (const Case& c : cases) {
      test::WriteJpeg(path, size.W, size.H, marks, {.Quality = 95, .ExifOrientation = c.Orientation});
      const Surface shown = test::Upright(test::ReadJpegWhole(path), c.Orientation);
      for (int32_t scale : {1, 2}) {
        SCOPED_TRACE(testing::Message() << size.W << " × " << size.H << ", orientation " << c.Orientation << ", scale "
                                        << scale);
        Surface target(400 * scale, 400 * scale, Ground);
        DrawJpegPicture(path, target, scale);
        EXPECT_EQ(target, Expected(shown, scale));
        const Rect fit = ScaleRect(FitPictureRect(shown.Width, shown.Height), scale);
        EXPECT_EQ(fit.Width() > fit.Height(), c.Orientation <= 4);
        EXPECT_TRUE(IsRed(AtCorner(target, fit, c.StoredTopLeft)));
        EXPECT_TRUE(IsGreen(AtCorner(target, fit, c.StoredTopRight)));
      }
    }
  }
}

// Which EXIF blocks count: only a readable Orientation in the first "Exif" block. Everything else draws the
// picture as stored, without an error, pixel for pixel as a file without any block.
TEST(DrawJpegPictureTest, OnlyAReadableOrientationTagTurnsThePicture) {
  auto withValue = [](std::vector<uint8_t> block, size_t at, uint8_t value) {
    block[at] = value;
    return block;
  };
  const std::vector<uint8_t> six = test::ExifBlock(6);
  std::vector<uint8_t> farIfd = six;
  farIfd[10] = 0xF0;  // IFD0 offset far past the block
  farIfd[13] = 0x7F;
  std::vector<uint8_t> cutEntry(six.begin(), six.begin() + 20);  // the entry breaks off after its tag
  std::vector<uint8_t> manyEntries = withValue(six, 14, 0xFF);   // claims 255 entries in 12 bytes
  manyEntries[15] = 0xFF;
  const std::vector<uint8_t> xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 'a', 'd', 'o', 'b', 'e', '.',
                                    'c', 'o', 'm', '/', 'x', 'a', 'p', '/', '1', '.', '0', '/', 0,   '<', 'x', '>'};
  struct Case {
    const char* Name;
    std::vector<std::vector<uint8_t>> Blocks;
    bool Turned;
  };
  const std::vector<Case> cases = {
      {"no block", {}, false},
      {"orientation 1", {test::ExifBlock(1)}, false},
      {"value 0", {test::ExifBlock(0)}, false},
      {"value 9", {test::ExifBlock(9)}, false},
      {"type LONG instead of SHORT", {withValue(six, 18, 4)}, false},
      {"bad byte order mark", {withValue(six, 6, 'X')}, false},
      {"IFD0 outside the block", {farIfd}, false},
      {"entry cut off", {cutEntry}, false},
      {"more entries than bytes", {manyEntries}, true},  // libexif keeps the one entry that is whole
      {"header only", {{'E', 'x', 'i', 'f', 0, 0}}, false},
      {"empty APP1", {{}}, false},
      {"XMP, then EXIF 6", {xmp, six}, true},
      {"Motorola byte order 6", {test::ExifBlock(6, true)}, true},
      {"EXIF 1, then EXIF 6: the first counts", {test::ExifBlock(1), six}, false},
  };
  TempFolder folder;
  const std::string path = folder.File("p.jpg");
  test::WriteJpeg(path, 300, 200, test::TestPattern);
  const Surface whole = test::ReadJpegWhole(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteJpeg(path, 300, 200, test::TestPattern, {.App1Blocks = c.Blocks});
    Surface target(400, 400, Ground);
    DrawJpegPicture(path, target);
    EXPECT_EQ(target, Expected(c.Turned ? test::Upright(whole, 6) : whole));
  }
}

TEST(DrawBmpPictureTest, BitDepthsAndRowOrders) {
  struct Case {
    int Bits;
    bool TopDown;
  };
  const Case cases[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, false},
                        {1, true},  {8, true},  {24, true}, {32, true}};
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("p.bmp");
    // 37 wide: odd, so every depth needs row padding.
    const Surface stored = test::WriteBmp(path, 37, 23, c.Bits, c.TopDown, test::TestPattern);
    Surface target(400, 400, Ground);
    DrawBmpPicture(path, target);
    EXPECT_EQ(target, Expected(stored)) << c.Bits << " bits, top-down " << c.TopDown;
  }
}

TEST(DrawBmpPictureTest, SixteenBitColoursComeClose) {
  TempFolder folder;
  const Surface stored = test::WriteBmp(folder.File("p.bmp"), 20, 10, 16, false, test::TestPattern);
  Surface target(400, 400, Ground);
  DrawBmpPicture(folder.File("p.bmp"), target);
  const Rect fit = FitPictureRect(20, 10);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const Pixel a = stored.At(x, y);
      const Pixel b = target.At(fit.Left + x, fit.Top + y);
      EXPECT_NEAR(RedOf(a), RedOf(b), 8);
      EXPECT_NEAR(GreenOf(a), GreenOf(b), 8);
      EXPECT_NEAR(BlueOf(a), BlueOf(b), 8);
    }
  }
}

TEST(DrawBmpPictureTest, LargePictureIsScaledDown) {
  TempFolder folder;
  const Surface stored = test::WriteBmp(folder.File("p.bmp"), 1000, 500, 24, false, test::TestPattern);
  Surface target(400, 400, Ground);
  DrawBmpPicture(folder.File("p.bmp"), target);
  EXPECT_EQ(target, Expected(stored));
}

// A picture whose fit rounds to less than a pixel across is drawn as a line one pixel wide, not left out.
TEST(DrawBmpPictureTest, ASliverIsDrawnOnePixelWide) {
  TempFolder folder;
  for (const auto& [w, h] : {std::pair{1, 100000}, std::pair{100000, 1}}) {
    const std::string path = folder.File("p.bmp");
    const Surface stored = test::WriteBmp(path, w, h, 24, false, test::TestPattern);
    Surface target(400, 400, Ground);
    DrawBmpPicture(path, target);
    EXPECT_EQ(target, Expected(stored)) << w << " × " << h;
    EXPECT_NE(target.At(199, 199), Ground) << w << " × " << h;
  }
}

TEST(DrawJpegPictureTest, ASliverIsDrawnOnePixelWide) {
  TempFolder folder;
  // JPEG's sides end at 65500 pixels.
  for (const auto& [w, h] : {std::pair{8, 60000}, std::pair{60000, 8}}) {
    const std::string path = folder.File("p.jpg");
    test::WriteJpeg(path, w, h, test::TestPattern);
    Surface target(400, 400, Ground);
    DrawJpegPicture(path, target);
    EXPECT_EQ(target, Expected(test::ReadJpegWhole(path))) << w << " × " << h;
    EXPECT_NE(target.At(199, 199), Ground) << w << " × " << h;
  }
}

TEST(DecodeBmpTest, MemoryDecodeGivesTheWholePicture) {
  TempFolder folder;
  const Surface stored = test::WriteBmp(folder.File("p.bmp"), 13, 7, 24, true, test::TestPattern);
  const std::vector<uint8_t> bytes = test::ReadBytes(folder.File("p.bmp"));
  EXPECT_EQ(DecodeBmp(bytes.data(), bytes.size(), "p"), stored);
}

// A BMP header alone, claiming width × height at 24 bits, followed by `pixelBytes` bytes of data.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height, uint32_t compression, size_t pixelBytes) {
  std::vector<uint8_t> b(54 + pixelBytes, 0);
  auto put32 = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  put32(30, compression);
  return b;
}

TEST(PictureErrorTest, EachBadFileFailsWithItsNameAndTheReason) {
  TempFolder folder;
  test::WriteJpeg(folder.File("good.jpg"), 64, 48, test::TestPattern);
  test::WriteBmp(folder.File("good.bmp"), 16, 16, 24, false, test::TestPattern);
  const std::vector<uint8_t> jpeg = test::ReadBytes(folder.File("good.jpg"));
  const std::vector<uint8_t> bmp = test::ReadBytes(folder.File("good.bmp"));

  test::WriteBytes(folder.File("bmp-inside.jpg"), bmp);
  test::WriteBytes(folder.File("jpeg-inside.bmp"), jpeg);
  test::WriteBytes(folder.File("empty.jpg"), {});
  test::WriteBytes(folder.File("empty.bmp"), {});
  test::WriteBytes(folder.File("truncated.jpg"), {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)});
  test::WriteBytes(folder.File("header-only.jpg"), {jpeg.begin(), jpeg.begin() + 2});
  std::vector<uint8_t> cutWithEnd(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3));
  cutWithEnd.insert(cutWithEnd.end(), {0xFF, 0xD9});  // an end marker in the middle of the picture data
  test::WriteBytes(folder.File("cut-with-end.jpg"), cutWithEnd);
  test::WriteBytes(folder.File("huge.bmp"), BmpHeader(100000, 100000, 0, 64));
  test::WriteBytes(folder.File("short.bmp"), BmpHeader(4000, 4000, 0, 300));
  test::WriteBytes(folder.File("negative.bmp"), BmpHeader(-5, 5, 0, 300));
  test::WriteBytes(folder.File("rle.bmp"), BmpHeader(8, 8, 1, 300));

  struct Case {
    const char* Name;
    bool Jpeg;
    const char* Reason;
  };
  const Case cases[] = {
      {"bmp-inside.jpg", true, "Not a JPEG file"},
      {"jpeg-inside.bmp", false, "not a BMP file"},
      {"empty.jpg", true, "empty"},
      {"empty.bmp", false, "empty"},
      {"truncated.jpg", true, "truncated"},
      {"header-only.jpg", true, "truncated"},
      {"cut-with-end.jpg", true, "truncated"},
      {"missing.jpg", true, "No such file"},
      {"missing.bmp", false, "No such file"},
      {"huge.bmp", false, "too large"},
      {"short.bmp", false, "truncated"},
      {"negative.bmp", false, "no picture size"},
      {"rle.bmp", false, "not a readable BMP"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(c.Name);
    Surface target(400, 400, Ground);
    test::ExpectRefused(path, c.Reason, [&](const std::string& p) {
      if (c.Jpeg) {
        DrawJpegPicture(p, target);
      } else {
        DrawBmpPicture(p, target);
      }
    });
  }
}

}  // namespace
}  // namespace kobaltix
