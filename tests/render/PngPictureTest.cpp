// PNG decoding on real files: every colour type, depth and interlacing drawn as libpng's own full decode,
// fitted and laid over the paper; the blend worked out by hand; clear errors for bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"
#include "PngFiles.h"
#include "PuzzleImages.h"
#include "RefusedPicture.h"
#include "SkinSheet.h"

namespace kobaltix {
namespace {

using test::PngColour;
using test::TempFolder;

struct Format {
  PngColour Colour;
  int Depth;
  bool Transparency = false;  // tRNS
};

struct Size {
  int32_t W, H;
};

struct Case {
  Format F;
  Size S;
  bool Interlaced;
  int32_t Scale = 1;
};

const char* Name(PngColour c) {
  switch (c) {
    case PngColour::Grey: return "grey";
    case PngColour::GreyAlpha: return "grey+alpha";
    case PngColour::Palette: return "palette";
    case PngColour::Rgb: return "RGB";
    case PngColour::Rgba: return "RGBA";
  }
  return "?";
}

std::vector<Case> Cases() {
  const Format formats[] = {
      {PngColour::Grey, 1},          {PngColour::Grey, 2},          {PngColour::Grey, 4},
      {PngColour::Grey, 8},          {PngColour::Grey, 16},         {PngColour::Grey, 1, true},
      {PngColour::Grey, 2, true},    {PngColour::Grey, 4, true},    {PngColour::Grey, 8, true},
      {PngColour::Grey, 16, true},   {PngColour::GreyAlpha, 8},     {PngColour::GreyAlpha, 16},
      {PngColour::Palette, 1},       {PngColour::Palette, 2},       {PngColour::Palette, 4},
      {PngColour::Palette, 8},       {PngColour::Palette, 1, true}, {PngColour::Palette, 2, true},
      {PngColour::Palette, 4, true}, {PngColour::Palette, 8, true}, {PngColour::Rgb, 8},
      {PngColour::Rgb, 16},          {PngColour::Rgb, 8, true},     {PngColour::Rgb, 16, true},
      {PngColour::Rgba, 8},          {PngColour::Rgba, 16},
  };
  // Sampled both ways (wide and tall), drawn 1 : 1, and barely scaled.
  const Size sizes[] = {{1000, 700}, {613, 1999}, {300, 200}, {401, 399}};
  std::vector<Case> cases;
  // Every format plain and interlaced, at two of the sizes.
  for (size_t i = 0; i < std::size(formats); ++i) {
    cases.push_back({formats[i], sizes[i % 4], false});
    cases.push_back({formats[i], sizes[(i + 1) % 4], true});
  }
  // Interlaced pictures narrower or shorter than 8 pixels, where some Adam7 passes hold nothing.
  for (const Size s : {Size{1, 1}, Size{2, 3}, Size{5, 1}, Size{1, 6}, Size{7, 9}}) {
    cases.push_back({{PngColour::Rgba, 8}, s, true});
    cases.push_back({{PngColour::Palette, 2, true}, s, true});
  }
  // Device scales: every source row sampled, or each pixel drawn as a square.
  cases.push_back({{PngColour::Rgba, 8}, {1000, 700}, true, 2});
  cases.push_back({{PngColour::Palette, 8, true}, {300, 200}, true, 2});
  cases.push_back({{PngColour::Grey, 16, true}, {613, 1999}, false, 3});
  return cases;
}

TEST(DrawPngPictureTest, EqualsLibpngsFullDecodeFittedAndLaidOverThePaper) {
  TempFolder folder;
  const std::string path = folder.File("p.png");
  for (const Case& c : Cases()) {
    SCOPED_TRACE(testing::Message() << Name(c.F.Colour) << " " << c.F.Depth << "-bit"
                                    << (c.F.Transparency ? " tRNS" : "") << (c.Interlaced ? " interlaced" : "") << ", "
                                    << c.S.W << " × " << c.S.H << " at scale " << c.Scale);
    test::WritePng(path, c.S.W, c.S.H, test::PngTestPattern,
                   {.Colour = c.F.Colour,
                    .BitDepth = c.F.Depth,
                    .Interlaced = c.Interlaced,
                    .Transparency = c.F.Transparency,
                    .Level = 1});
    Surface target = test::VaryingPaper(c.Scale);
    DrawPngPicture(path, target, c.Scale);
    EXPECT_EQ(target, test::DrawnOver(test::ReadPngWhole(path), test::VaryingPaper(c.Scale), c.Scale));
  }
}

TEST(BlendOverPaperTest, ValuesWorkedOutByHand) {
  struct Case {
    uint8_t C, A, P, Blended;
  };
  const Case cases[] = {
      {200, 128, 100, 150},  // (25600 + 12700 + 127) / 255 = 38427 / 255 = 150.7
      {10, 77, 240, 171},    // (770 + 42720 + 127) / 255 = 43617 / 255 = 171.04
      {255, 1, 0, 1},        // (255 + 127) / 255 = 1.5
      {0, 254, 255, 1},      // (255 + 127) / 255
      {0, 128, 1, 0},        // (127 + 127) / 255 = 0.996
      {1, 128, 0, 1},        // (128 + 127) / 255 = 1
      {77, 0, 33, 33},       // fully transparent: the paper
      {77, 255, 33, 77},     // opaque: the colour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendOverPaper(c.C, c.A, c.P), c.Blended) << int{c.C} << " " << int{c.A} << " " << int{c.P};
  }
  EXPECT_EQ(BlendOverPaper(200, 10, 0, 128, MakePixel(100, 240, 255)), MakePixel(150, 125, 127));
}

// Three pixels of known values over a flat paper, as 8-bit and as 16-bit RGBA, and a 16-bit sample that
// rounds and truncates to different values: 0x12FF · 255 / 65535 = 18.9 draws 19, its high byte is 18.
TEST(DrawPngPictureTest, TransparentPixelsBlendWithThePaperAsWorkedOutByHand) {
  const Pixel paper = MakePixel(100, 240, 255);
  const test::Rgba16 pixels[] = {
      {200 * 257, 10 * 257, 0, 128 * 257}, {50 * 257, 60 * 257, 70 * 257, 0}, {0x12FF, 2 * 257, 3 * 257, 0xFFFF}};
  TempFolder folder;
  for (const int depth : {8, 16}) {
    SCOPED_TRACE(depth);
    const std::string path = folder.File("p.png");
    test::WritePng(path, 3, 1, [&](int32_t x, int32_t) { return pixels[x]; },
                   {.Colour = PngColour::Rgba, .BitDepth = depth});
    Surface target(400, 400, paper);
    DrawPngPicture(path, target);
    EXPECT_EQ(target.At(198, 199), MakePixel(150, 125, 127));  // (200, 10, 0) at alpha 128
    EXPECT_EQ(target.At(199, 199), paper);                     // alpha 0
    EXPECT_EQ(target.At(200, 199), MakePixel(depth == 16 ? 19 : 18, 2, 3));
    EXPECT_EQ(target.At(197, 199), paper);
    EXPECT_EQ(target.At(201, 199), paper);
  }
}

// In the real composition the paper is the background texture: a transparent picture leaves it as it is,
// an opaque one covers it, and a half-transparent one is laid over each texture pixel.
TEST(DrawPngPictureTest, ThePaperIsTheBackgroundBeneathThePicture) {
  const Surface background = test::Crop(EmbeddedSkinSheet(), BackgroundRect);
  TempFolder folder;
  PuzzleImages images;
  for (const uint16_t alpha : {0, 0x8080, 0xFFFF}) {
    SCOPED_TRACE(alpha);
    const std::string path = folder.File("p.png");
    const test::Rgba16 colour{60 * 257, 120 * 257, 180 * 257, alpha};
    test::WritePng(path, 400, 400, [&](int32_t, int32_t) { return colour; }, {.Colour = PngColour::Rgba});
    images.ComposePicture(path, false);
    Surface expected = background;
    for (Pixel& p : expected.Pixels) p = BlendOverPaper(60, 120, 180, static_cast<uint8_t>(alpha >> 8), p);
    EXPECT_EQ(images.CompleteImage, expected);
  }
  EXPECT_NE(BlendOverPaper(60, 120, 180, 128, background.At(0, 0)), background.At(0, 0));
}

// Gamma and colour profiles are ignored, as for JPEG: the same samples draw the same, whatever gAMA says.
TEST(DrawPngPictureTest, GammaIsIgnored) {
  TempFolder folder;
  test::WritePng(folder.File("plain.png"), 300, 200, test::PngTestPattern, {.Colour = PngColour::Rgba});
  test::WritePng(folder.File("gamma.png"), 300, 200, test::PngTestPattern,
                 {.Colour = PngColour::Rgba, .Gamma = 100000});
  Surface plain = test::VaryingPaper();
  Surface gamma = test::VaryingPaper();
  DrawPngPicture(folder.File("plain.png"), plain);
  DrawPngPicture(folder.File("gamma.png"), gamma);
  EXPECT_EQ(gamma, plain);
}

// Length of the chunk whose data starts at data.
size_t ChunkLength(const std::vector<uint8_t>& png, size_t data) {
  return static_cast<size_t>(png[data - 8]) << 24 | static_cast<size_t>(png[data - 7]) << 16 |
         static_cast<size_t>(png[data - 6]) << 8 | png[data - 5];
}

std::vector<uint8_t> WithoutChunk(std::vector<uint8_t> png, const char* type) {
  const size_t data = test::FindPngChunk(png, type);
  const size_t length = ChunkLength(png, data);
  png.erase(png.begin() + static_cast<long>(data - 8), png.begin() + static_cast<long>(data + length + 4));
  return png;
}

TEST(DrawPngPictureTest, EachBadFileFailsWithItsNameAndTheReason) {
  TempFolder folder;
  test::WritePng(folder.File("good.png"), 64, 48, test::PngTestPattern, {.Colour = PngColour::Rgba});
  test::WritePng(folder.File("palette.png"), 64, 48, test::PngTestPattern, {.Colour = PngColour::Palette});
  test::WriteJpeg(folder.File("good.jpg"), 64, 48, test::TestPattern);
  const std::vector<uint8_t> png = test::ReadBytes(folder.File("good.png"));
  const size_t idat = test::FindPngChunk(png, "IDAT");
  ASSERT_NE(idat, 0u);

  test::WriteBytes(folder.File("jpeg-inside.png"), test::ReadBytes(folder.File("good.jpg")));
  test::WriteBytes(folder.File("empty.png"), {});
  test::WriteBytes(folder.File("signature-only.png"), {png.begin(), png.begin() + 8});
  test::WriteBytes(folder.File("truncated.png"), {png.begin(), png.begin() + static_cast<long>(png.size() / 2)});
  test::WriteBytes(folder.File("no-end.png"), {png.begin(), png.end() - 12});  // IEND cut off
  std::vector<uint8_t> badCrc = png;
  badCrc[idat + ChunkLength(png, idat)] ^= 0x55;  // the data is whole, its checksum is not
  test::WriteBytes(folder.File("bad-crc.png"), badCrc);
  std::vector<uint8_t> damaged = png;
  damaged[idat] = 0x00;  // the zlib header no longer names deflate
  test::FixPngCrcs(damaged);
  test::WriteBytes(folder.File("damaged.png"), damaged);
  std::vector<uint8_t> huge = png;
  test::SetPngSize(huge, 1'000'000, 1'000'000);
  test::WriteBytes(folder.File("huge.png"), huge);
  std::vector<uint8_t> wide = png;
  test::SetPngSize(wide, 5'000, 48);
  test::WriteBytes(folder.File("wide.png"), wide);
  std::vector<uint8_t> tooWide = png;
  test::SetPngSize(tooWide, 2'000'000, 1);
  test::WriteBytes(folder.File("too-wide.png"), tooWide);
  test::WriteBytes(folder.File("no-palette.png"), WithoutChunk(test::ReadBytes(folder.File("palette.png")), "PLTE"));

  struct Case {
    const char* Name;
    const char* Reason;
  };
  const Case cases[] = {
      {"jpeg-inside.png", "not a PNG file"},
      {"empty.png", "empty"},
      {"signature-only.png", "truncated"},
      {"truncated.png", "truncated"},
      {"no-end.png", "truncated"},
      {"bad-crc.png", "CRC error"},
      {"damaged.png", "not a readable PNG picture"},
      {"huge.png", "far too short for the 1000000 × 1000000 pixels"},
      {"wide.png", "ends early"},  // a plausible size over data for 64 × 48
      {"too-wide.png", "not a readable PNG picture"},
      {"no-palette.png", "not a readable PNG picture"},
      {"missing.png", "No such file"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(c.Name);
    Surface target(400, 400);
    test::ExpectRefused(path, c.Reason, [&](const std::string& p) { DrawPngPicture(p, target); });
  }
}

// The densest black PNG that the window's tests decode for seconds: small ones of it are whole, valid files.
TEST(DrawPngPictureTest, TheDensestBlackPictureIsAValidBlackFile) {
  TempFolder folder;
  for (const Size size : {Size{1, 1}, Size{85, 3}, Size{300, 200}, Size{1000, 999}}) {
    SCOPED_TRACE(testing::Message() << size.W << " x " << size.H);
    const std::string path = folder.File("dense.png");
    test::WriteDensestBlackPng(path, static_cast<uint32_t>(size.W), static_cast<uint32_t>(size.H));
    const test::RgbaPicture whole = test::ReadPngWhole(path);
    ASSERT_EQ(whole.Width, size.W);
    ASSERT_EQ(whole.Height, size.H);
    for (size_t i = 0; i < whole.Rgba.size(); ++i) ASSERT_EQ(whole.Rgba[i], i % 4 == 3 ? 255 : 0) << i;
    Surface target(ImageSize, ImageSize);
    DrawPngPicture(path, target);
    EXPECT_EQ(target.At(200, 200), MakePixel(0, 0, 0));
  }
}

}  // namespace
}  // namespace kobaltix
