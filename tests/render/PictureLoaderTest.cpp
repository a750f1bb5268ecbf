// JPEG and BMP decoding on real files: fitted drawing equals a full decode, bit depths, and clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"

namespace kobaltix {
namespace {

using test::TempFolder;

const Pixel Ground = MakePixel(1, 2, 3);

// What drawing a whole decoded picture into its fit rectangle must give, by nearest neighbour.
Surface Expected(const Surface& whole) {
  Surface target(400, 400, Ground);
  CopyRect(target, FitPictureRect(whole.Width, whole.Height), whole, whole.Bounds());
  return target;
}

TEST(DrawJpegPictureTest, EqualsAFullDecodeSampledIntoTheFit) {
  struct Case {
    int32_t W, H;
    test::JpegOptions Options;
  };
  const Case cases[] = {
      {300, 200, {}},                             // 1 : 1, centred
      {800, 600, {}},                             // scaled, most rows skipped
      {333, 1000, {}},                            // tall
      {401, 399, {}},                             // barely scaled
      {640, 480, {.Quality = 80, .Grayscale = true}},
      {800, 600, {.Progressive = true}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("p.jpg");
    test::WriteJpeg(path, c.W, c.H, test::TestPattern, c.Options);
    Surface target(400, 400, Ground);
    DrawJpegPicture(path, target);
    EXPECT_EQ(target, Expected(test::ReadJpegWhole(path))) << c.W << " × " << c.H;
  }
}

TEST(DrawJpegPictureTest, OrientationTagIsNotApplied) {
  TempFolder folder;
  test::WriteJpeg(folder.File("plain.jpg"), 300, 200, test::TestPattern);
  test::WriteJpeg(folder.File("rotated.jpg"), 300, 200, test::TestPattern, {.ExifOrientation = 6});
  Surface plain(400, 400, Ground);
  Surface rotated(400, 400, Ground);
  DrawJpegPicture(folder.File("plain.jpg"), plain);
  DrawJpegPicture(folder.File("rotated.jpg"), rotated);
  EXPECT_EQ(plain, rotated);
  EXPECT_EQ(rotated.At(49, 150), Ground);  // still 300 wide, not turned to 200 × 300
}

TEST(DrawBmpPictureTest, BitDepthsAndRowOrders) {
  struct Case {
    int Bits;
    bool TopDown;
  };
  const Case cases[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, false},
                        {1, true},  {8, true},  {24, true},  {32, true}};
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
    try {
      if (c.Jpeg) {
        DrawJpegPicture(path, target);
      } else {
        DrawBmpPicture(path, target);
      }
      ADD_FAILURE() << c.Name << " loaded";
    } catch (const PictureError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace kobaltix
