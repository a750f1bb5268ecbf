// Passing over the rows the fit does not sample, held against decoding every row: the same pixels for every
// kind of JPEG, orientation and scale, and damaged data is still refused where it lies in skipped rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"

namespace kobaltix {
namespace {

using test::TempFolder;

const Pixel Ground = MakePixel(1, 2, 3);

// The test pattern with a little per-pixel noise, so that every row and column differs in all three colours
// and a wrong neighbour in the upsampling shows.
Pixel NoisyPattern(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  const Pixel p = test::TestPattern(x, y);
  auto add = [&](uint8_t c, int shift) {
    return static_cast<uint8_t>(std::min(255, c + static_cast<int>((h >> shift) & 31)));
  };
  return MakePixel(add(RedOf(p), 0), add(GreenOf(p), 8), add(BlueOf(p), 16));
}

struct Encoding {
  const char* Name;
  test::JpegOptions Options;
  bool RowByRow = false;  // the loader decodes every row of it: skipping would not give the same pixels
};

const Encoding Encodings[] = {
    {"4:2:0", {}},
    {"4:2:2", {.LumaV = 1}},
    {"4:4:0", {.LumaH = 1}},
    {"4:4:4", {.LumaH = 1, .LumaV = 1}},
    {"4:1:1", {.LumaH = 4, .LumaV = 1}},
    {"4 × 2", {.LumaH = 4}, true},
    {"1 × 4", {.LumaH = 1, .LumaV = 4}, true},
    {"grayscale", {.Grayscale = true}},
    {"progressive 4:2:0", {.Progressive = true}},
    {"progressive arithmetic 4:2:2", {.Progressive = true, .LumaV = 1, .Arithmetic = true}},
    {"arithmetic 4:2:0", {.Arithmetic = true}},
    {"arithmetic 4:4:4, restart every MCU row", {.LumaH = 1, .LumaV = 1, .Arithmetic = true, .RestartRows = 1}},
    {"4:2:0, restart every 3 MCUs", {.RestartBlocks = 3}},
    {"4:2:2, restart every 2 MCU rows", {.LumaV = 1, .RestartRows = 2}},
    {"4:4:4, restart every 5 MCUs", {.LumaH = 1, .LumaV = 1, .RestartBlocks = 5}},
    {"4:4:0, restart every MCU row", {.LumaH = 1, .RestartRows = 1}},
    {"grayscale, restart every 2 MCUs", {.Grayscale = true, .RestartBlocks = 2}},
};

// Sizes that are no multiple of any MCU, from every other row sampled to one row in 33; pictures 2 and 4
// pixels wide (4:2:0 chroma too narrow for fancy upsampling: decoded row by row); and the 1-pixel-wide and
// 1-pixel-high pictures (drawn 1 : 1, or scaled to nothing).
struct Size {
  int32_t W, H;
};
const Size Sizes[] = {{809, 97}, {131, 1607}, {45, 6833}, {27, 13217}, {2003, 41}, {4, 1500},
                      {2, 800},  {1, 300},    {300, 1},   {1, 900},    {900, 1}};

// The file's bytes with the EXIF orientation written by WriteJpeg (Intel byte order) set to orientation.
std::vector<uint8_t> WithOrientation(std::vector<uint8_t> bytes, int orientation) {
  const std::string tag = "Exif";
  const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  if (at == bytes.end()) throw std::runtime_error("no EXIF block");
  *(at + 24) = static_cast<uint8_t>(orientation);
  return bytes;
}

// The orientations and scales each picture is drawn at: upright, flipped and turned both ways.
struct Variant {
  int Orientation;
  int32_t Scale;
};
const Variant Variants[] = {{1, 1}, {1, 2}, {3, 1}, {6, 1}, {6, 2}, {8, 2}};

// The first target row where a and b differ, or −1: says which stored row went wrong.
int32_t FirstDifferingRow(const Surface& a, const Surface& b) {
  for (int32_t y = 0; y < a.Height; ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.Width, b.Row(y))) return y;
  }
  return -1;
}

class JpegRowSkippingTest : public testing::Test {
 protected:
  JpegRowSkippingTest() {
    for (int32_t scale : {1, 2}) {
      expected_[scale] = Surface(400 * scale, 400 * scale);
      drawn_[scale] = Surface(400 * scale, 400 * scale);
    }
  }

  // Draws the picture at original (written with an EXIF orientation block) with skipping at each variant's
  // orientation and scale and compares it with its full decode (plain libjpeg) turned upright and fitted; once
  // per picture also with the loader's own decode of every row.
  void ExpectExact(const std::string& original, const std::string& name) {
    const std::vector<uint8_t> bytes = test::ReadBytes(original);
    const Surface whole = test::ReadJpegWhole(original);
    for (const Variant v : Variants) {
      SCOPED_TRACE(testing::Message() << name << ", orientation " << v.Orientation << ", scale " << v.Scale);
      test::WriteBytes(path_, WithOrientation(bytes, v.Orientation));
      Surface& expected = expected_[v.Scale];
      Surface& drawn = drawn_[v.Scale];
      std::fill(expected.Pixels.begin(), expected.Pixels.end(), Ground);
      test::DrawFittedUpright(whole, v.Orientation, v.Scale, expected);
      std::fill(drawn.Pixels.begin(), drawn.Pixels.end(), Ground);
      DrawJpegPicture(path_, drawn, v.Scale);
      ASSERT_EQ(FirstDifferingRow(drawn, expected), -1);
      if (v.Orientation == 6 && v.Scale == 2) {
        std::fill(drawn.Pixels.begin(), drawn.Pixels.end(), Ground);
        DrawJpegPictureDecodingEveryRow(path_, drawn, v.Scale);
        ASSERT_EQ(FirstDifferingRow(drawn, expected), -1);
      }
    }
  }

  // Every encoding at every size, made from NoisyPattern.
  void ExpectExactForEach(const std::vector<Encoding>& encodings, const std::vector<Size>& sizes) {
    for (const Encoding& encoding : encodings) {
      for (const Size size : sizes) {
        test::JpegOptions options = encoding.Options;
        options.ExifOrientation = 1;
        test::WriteJpeg(original_, size.W, size.H, NoisyPattern, options);
        ExpectExact(original_,
                    std::string(encoding.Name) + ", " + std::to_string(size.W) + " × " + std::to_string(size.H));
        if (HasFatalFailure()) return;
      }
    }
  }

  TempFolder folder_;
  const std::string original_ = folder_.File("original.jpg");
  const std::string path_ = folder_.File("p.jpg");

 private:
  // Targets are reused: surfaces made afresh for each of the hundreds of draws would cost more than the decodes.
  Surface expected_[3];
  Surface drawn_[3];
};

TEST_F(JpegRowSkippingTest, DrawsExactlyWhatAFullDecodeGives) {
  ExpectExactForEach({std::begin(Encodings), std::end(Encodings)}, {std::begin(Sizes), std::end(Sizes)});
}

// Heights at, and one row either side of, multiples of the MCU height (8 rows for 4:4:4, 4:2:2 and grey, 16 for
// 4:2:0 and 4:4:0), tall enough for the sampled rows to lie more than an MCU row apart: near the end the run
// skipped up to the last row the early-end check needs meets the run skipped to the next sampled row. At
// 3776 a sampled row also falls on that check row (16-row MCU) or right after it (8-row MCU, scale 2).
TEST_F(JpegRowSkippingTest, TallPicturesAreExactToTheirLastRow) {
  std::vector<Encoding> skipped;
  std::copy_if(std::begin(Encodings), std::end(Encodings), std::back_inserter(skipped),
               [](const Encoding& e) { return !e.RowByRow; });
  ExpectExactForEach(skipped, {{45, 3775}, {45, 3776}, {45, 3777}, {45, 6831}, {45, 6832}, {27, 13216}});
}

// A 12-megapixel camera photo, 4032 × 3024, whose MCU is one block row high (8 rows), as cameras write it
// beside the 4:2:0 of most phones.
TEST_F(JpegRowSkippingTest, CameraPhotosAreExactToTheirLastRow) {
  const Encoding photos[] = {
      {"4:2:2, restart every MCU row", {.LumaV = 1, .RestartRows = 1}},
      {"4:4:4", {.LumaH = 1, .LumaV = 1}},
  };
  // Rows made straight into bytes: 12 million pattern pixels one at a time would take longer than the decodes.
  const auto row = [](int32_t y, uint8_t* rgb) {
    for (int32_t x = 0; x < 4032; ++x, rgb += 3) {
      rgb[0] = static_cast<uint8_t>(x * 7 + y * 3);
      rgb[1] = static_cast<uint8_t>(y * 5 + (x / 37) * 40);
      rgb[2] = static_cast<uint8_t>((x * 13) ^ (y * 11));
    }
  };
  for (const Encoding& encoding : photos) {
    test::JpegOptions options = encoding.Options;
    options.ExifOrientation = 1;
    test::WriteJpegRows(original_, 4032, 3024, row, options);
    ExpectExact(original_, std::string(encoding.Name) + ", 4032 × 3024");
    if (HasFatalFailure()) return;
  }
}

// Picture data that ends early inside rows the fit never samples is refused as before: by libjpeg's
// warning (Huffman coding) or by the marker check (arithmetic coding), never drawn with an invented rest.
// Both paths refuse the same files. (A progressive file cut short and closed with an end marker holds fewer
// scans, a coarser but whole picture, and is drawn by both.)
TEST_F(JpegRowSkippingTest, DataEndingInsideSkippedRowsIsRefused) {
  auto refused = [](const std::string& path, bool skip) {
    Surface target(400, 400, Ground);
    try {
      if (skip) {
        DrawJpegPicture(path, target);
      } else {
        DrawJpegPictureDecodingEveryRow(path, target);
      }
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find("truncated"), std::string::npos) << error.what();
      return true;
    }
    return false;
  };
  // A tall picture, one row in 33 sampled; one whose height is a multiple of every MCU height, cut shortly
  // before its last two MCU rows; and one too flat to sample any row (13613 × 34 fits 400 × 0), whose data
  // ending in its first MCU row only the check before the last two MCU rows can see.
  struct Damage {
    Size Picture;
    std::vector<double> Cuts;  // where the data is cut, as a part of the file
  };
  const Damage damages[] = {{{27, 13217}, {0.3, 0.6, 0.97}}, {{45, 6832}, {0.99}}, {{13613, 34}, {0.1, 0.3}}};
  const std::string& path = path_;
  for (const Damage& damage : damages) {
    for (const Encoding& encoding : Encodings) {
      test::WriteJpeg(path, damage.Picture.W, damage.Picture.H, NoisyPattern, encoding.Options);
      const std::vector<uint8_t> whole = test::ReadBytes(path);
      for (const double part : damage.Cuts) {
        const auto cut = static_cast<long>(static_cast<double>(whole.size()) * part);
        for (const bool endMarker : {false, true}) {
          SCOPED_TRACE(testing::Message() << encoding.Name << ", " << damage.Picture.W << " × " << damage.Picture.H
                                          << ", cut at " << part << (endMarker ? " with an end marker" : ""));
          std::vector<uint8_t> damaged(whole.begin(), whole.begin() + cut);
          if (endMarker) damaged.insert(damaged.end(), {0xFF, 0xD9});
          test::WriteBytes(path, damaged);
          const bool skipping = refused(path, true);
          EXPECT_EQ(skipping, refused(path, false));
          EXPECT_TRUE(skipping || (encoding.Options.Progressive && endMarker));
        }
      }
    }
  }
}

}  // namespace
}  // namespace kobaltix
