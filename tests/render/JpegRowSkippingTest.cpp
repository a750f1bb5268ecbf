// Passing over the rows the fit does not sample, held against decoding every row: the same pixels for every
// kind of JPEG, orientation and scale, and damaged data is still refused where it lies in skipped rows.
#include <gtest/gtest.h>

#include <algorithm>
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
  auto add = [&](uint8_t c, int shift) { return static_cast<uint8_t>(std::min(255, c + static_cast<int>((h >> shift) & 31))); };
  return MakePixel(add(RedOf(p), 0), add(GreenOf(p), 8), add(BlueOf(p), 16));
}

struct Encoding {
  const char* Name;
  test::JpegOptions Options;
};

const Encoding Encodings[] = {
    {"4:2:0", {}},
    {"4:2:2", {.LumaV = 1}},
    {"4:4:0", {.LumaH = 1}},
    {"4:4:4", {.LumaH = 1, .LumaV = 1}},
    {"4:1:1", {.LumaH = 4, .LumaV = 1}},
    {"4 × 2 (decoded row by row)", {.LumaH = 4}},
    {"1 × 4 (decoded row by row)", {.LumaH = 1, .LumaV = 4}},
    {"grayscale", {.Grayscale = true}},
    {"progressive 4:2:0", {.Progressive = true}},
    {"progressive arithmetic 4:2:2", {.Progressive = true, .LumaV = 1, .Arithmetic = true}},
    {"arithmetic 4:2:0", {.Arithmetic = true}},
    {"arithmetic 4:4:4, restart every MCU row", {.LumaH = 1, .LumaV = 1, .Arithmetic = true, .RestartRows = 1}},
    {"4:2:0, restart every 3 MCUs", {.RestartBlocks = 3}},
    {"4:2:2, restart every 2 MCU rows", {.LumaV = 1, .RestartRows = 2}},
};

// Sizes that are no multiple of any MCU, from every other row sampled to one row in 33; pictures 2 and 4
// pixels wide (4:2:0 chroma too narrow for fancy upsampling: decoded row by row); and the 1-pixel-wide and
// 1-pixel-high pictures (drawn 1 : 1, or scaled to nothing).
struct Size {
  int32_t W, H;
};
const Size Sizes[] = {{809, 97}, {131, 1607}, {45, 6833}, {27, 13217}, {2003, 41}, {4, 1500}, {2, 800},
                      {1, 300},  {300, 1},    {1, 900},   {900, 1}};

// The file's bytes with the EXIF orientation written by WriteJpeg (Intel byte order) set to orientation.
std::vector<uint8_t> WithOrientation(std::vector<uint8_t> bytes, int orientation) {
  const std::string tag = "Exif";
  const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  if (at == bytes.end()) throw std::runtime_error("no EXIF block");
  *(at + 24) = static_cast<uint8_t>(orientation);
  return bytes;
}

// Each picture is drawn with skipping at several orientations and scales, and compared with its full decode
// (plain libjpeg) turned upright and fitted; once per picture also with the loader's own decode of every row.
TEST(JpegRowSkippingTest, DrawsExactlyWhatAFullDecodeGives) {
  struct Variant {
    int Orientation;
    int32_t Scale;
  };
  const Variant variants[] = {{1, 1}, {1, 2}, {3, 1}, {6, 1}, {6, 2}, {8, 2}};
  // Targets are reused: surfaces made afresh for each of the hundreds of draws would cost more than the decodes.
  Surface expected[3];
  Surface drawn[3];
  for (int32_t scale : {1, 2}) {
    expected[scale] = Surface(400 * scale, 400 * scale);
    drawn[scale] = Surface(400 * scale, 400 * scale);
  }
  TempFolder folder;
  const std::string original = folder.File("original.jpg");
  const std::string path = folder.File("p.jpg");
  for (const Encoding& encoding : Encodings) {
    for (const Size size : Sizes) {
      test::JpegOptions options = encoding.Options;
      options.ExifOrientation = 1;
      test::WriteJpeg(original, size.W, size.H, NoisyPattern, options);
      const std::vector<uint8_t> bytes = test::ReadBytes(original);
      const Surface whole = test::ReadJpegWhole(original);
      for (const Variant v : variants) {
        SCOPED_TRACE(testing::Message() << encoding.Name << ", " << size.W << " × " << size.H << ", orientation "
                                        << v.Orientation << ", scale " << v.Scale);
        test::WriteBytes(path, WithOrientation(bytes, v.Orientation));
        std::fill(expected[v.Scale].Pixels.begin(), expected[v.Scale].Pixels.end(), Ground);
        test::DrawFittedUpright(whole, v.Orientation, v.Scale, expected[v.Scale]);
        std::fill(drawn[v.Scale].Pixels.begin(), drawn[v.Scale].Pixels.end(), Ground);
        DrawJpegPicture(path, drawn[v.Scale], v.Scale);
        ASSERT_EQ(drawn[v.Scale], expected[v.Scale]);
        if (v.Orientation == 6 && v.Scale == 2) {
          std::fill(drawn[v.Scale].Pixels.begin(), drawn[v.Scale].Pixels.end(), Ground);
          DrawJpegPictureDecodingEveryRow(path, drawn[v.Scale], v.Scale);
          ASSERT_EQ(drawn[v.Scale], expected[v.Scale]);
        }
      }
    }
  }
}

// Picture data that ends early inside rows the fit never samples is refused as before: by libjpeg's
// warning (Huffman coding) or by the marker check (arithmetic coding), never drawn with an invented rest.
// Both paths refuse the same files. (A progressive file cut short and closed with an end marker holds fewer
// scans, a coarser but whole picture, and is drawn by both.)
TEST(JpegRowSkippingTest, DataEndingInsideSkippedRowsIsRefused) {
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
  // A tall picture, one row in 33 sampled; and one too flat to sample any row (13613 × 34 fits 400 × 0), whose
  // data ending in its first MCU row only the check before the last two MCU rows can see.
  struct Damage {
    Size Picture;
    std::vector<double> Cuts;  // where the data is cut, as a part of the file
  };
  const Damage damages[] = {{{27, 13217}, {0.3, 0.6, 0.97}}, {{13613, 34}, {0.1, 0.3}}};
  TempFolder folder;
  const std::string path = folder.File("p.jpg");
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
