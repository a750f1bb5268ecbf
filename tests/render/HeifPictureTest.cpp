// HEIC pictures made in the test with libheif's encoder: the drawing equals libheif's own full decode fitted
// and laid over the paper (rotation, mirroring, alpha, deep samples), and bad files are refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Geometry.h"
#include "HeifFiles.h"
#include "PictureLoader.h"
#include "RefusedPicture.h"
#include "RgbaPicture.h"
#include "WebpFiles.h"

namespace kobaltix {
namespace {

using test::HeifOptions;
using test::RgbaPicture;
using test::TempFolder;

Surface Drawn(const std::string& path, int32_t scale = 1) {
  Surface target = test::VaryingPaper(scale);
  DrawHeifPicture(path, target, scale);
  return target;
}

// A red block at the stored top-left corner and a green one at the top-right, over TestPattern.
RgbaPicture CornerMarks(int32_t width, int32_t height) {
  RgbaPicture picture = test::PatternPicture(width, height, false);
  for (int32_t y = 0; y < 16; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      const uint8_t red[4] = {230, 20, 20, 255};
      const uint8_t green[4] = {20, 230, 20, 255};
      std::copy(red, red + 4, picture.At(x, y));
      std::copy(green, green + 4, picture.At(width - 1 - x, y));
    }
  }
  return picture;
}
bool IsRed(Pixel p) { return RedOf(p) > 170 && GreenOf(p) < 90; }
bool IsGreen(Pixel p) { return GreenOf(p) > 170 && RedOf(p) < 90; }

TEST(DrawHeifPictureTest, EqualsLibheifsFullDecodeFittedOverThePaper) {
  struct Case {
    const char* Name;
    int32_t W, H;
    HeifOptions Options;
    int32_t Scale = 1;
  };
  const Case cases[] = {
      {"1 : 1", 300, 200, {}},
      {"sampled", 800, 600, {.Quality = 70}},
      {"sampled at scale 3", 1200, 900, {}, 3},
      {"odd size, cut by a 1 × 1 grid", 37, 23, {}},
      {"odd size, cut by clap, barely sampled", 401, 399, {.GridForOddSizes = false}},
      {"lossless", 64, 48, {.Lossless = true}},
      {"alpha, 1 : 1", 300, 200, {.Alpha = true}},
      {"alpha, tall at scale 2", 333, 1000, {.Alpha = true}, 2},
      {"premultiplied alpha", 320, 240, {.Lossless = true, .Alpha = true, .Premultiplied = true}},
      {"10 bits", 640, 480, {.BitDepth = 10}},
      {"12 bits with alpha", 256, 128, {.Alpha = true, .BitDepth = 12}},
  };
  TempFolder folder;
  const std::string path = folder.File("p.heic");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteHeif(path, test::PatternPicture(c.W, c.H, true), c.Options);
    const RgbaPicture whole = test::DecodeHeifWhole(path);
    ASSERT_EQ(whole.Width, c.W);
    ASSERT_EQ(whole.Height, c.H);
    ASSERT_EQ(whole.HasTransparency(), c.Options.Alpha);
    EXPECT_EQ(Drawn(path, c.Scale), test::DrawnOver(whole, test::VaryingPaper(c.Scale), c.Scale));
  }
}

// The container's rotation (irot) and mirroring (imir) are applied as libheif applies them by default:
// where the stored top corners land says what each value means, and the drawing equals the turned decode.
// An EXIF orientation in the file is not applied on top.
TEST(DrawHeifPictureTest, TheContainersRotationAndMirroringAreApplied) {
  enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
  struct Case {
    int Orientation;
    int Exif;
    Corner StoredTopLeft, StoredTopRight;
  };
  const Case cases[] = {
      {1, 0, TopLeft, TopRight},       {2, 0, TopRight, TopLeft},   {3, 0, BottomRight, BottomLeft},
      {4, 0, BottomLeft, BottomRight}, {5, 0, TopLeft, BottomLeft}, {6, 0, TopRight, BottomRight},
      {7, 0, BottomRight, TopRight},   {8, 0, BottomLeft, TopLeft}, {1, 6, TopLeft, TopRight},
      {6, 8, TopRight, BottomRight},
  };
  TempFolder folder;
  const std::string path = folder.File("p.heic");
  for (const Case& c : cases) {
    for (const int32_t width : {96, 640}) {
      const int32_t height = width * 3 / 4;
      SCOPED_TRACE(testing::Message() << "orientation " << c.Orientation << ", EXIF " << c.Exif << ", " << width);
      test::WriteHeif(path, CornerMarks(width, height), {.Orientation = c.Orientation, .ExifOrientation = c.Exif});
      const RgbaPicture shown = test::DecodeHeifWhole(path);
      ASSERT_EQ(shown.Width, c.Orientation >= 5 ? height : width);
      const Surface drawn = Drawn(path);
      EXPECT_EQ(drawn, test::DrawnOver(shown, test::VaryingPaper(1)));
      const Rect fit = FitPictureRect(shown.Width, shown.Height);
      auto at = [&](Corner corner) {
        const int32_t x = corner == TopLeft || corner == BottomLeft ? fit.Left + 1 : fit.Right - 2;
        const int32_t y = corner == TopLeft || corner == TopRight ? fit.Top + 1 : fit.Bottom - 2;
        return drawn.At(x, y);
      };
      EXPECT_TRUE(IsRed(at(c.StoredTopLeft)));
      EXPECT_TRUE(IsGreen(at(c.StoredTopRight)));
    }
  }
}

// Bits written most significant first, for hand-made HEVC parameter sets.
struct BitWriter {
  std::vector<uint8_t> Bytes;
  int Used = 8;
  void Put(uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      if (Used == 8) {
        Bytes.push_back(0);
        Used = 0;
      }
      Bytes.back() = static_cast<uint8_t>(Bytes.back() | (((value >> i) & 1u) << (7 - Used)));
      ++Used;
    }
  }
  void Golomb(uint64_t value) {
    int bits = 0;
    while ((value + 1) >> (bits + 1) != 0) ++bits;
    Put(0, bits);
    Put(value + 1, bits + 1);
  }
};

// An SPS unit claiming width × height, size bytes long (the rest filler), with a sub-layer whose profile
// and level are present, so that every field before the size is walked; 37 bytes at least.
std::vector<uint8_t> Sps(uint64_t width, uint64_t height, size_t size) {
  BitWriter bits;
  bits.Put(33 << 9 | 1, 16);  // NAL header: type 33, layer 0, temporal id 1
  bits.Put(0, 4);
  bits.Put(1, 3);  // sps_max_sub_layers_minus1
  bits.Put(1, 1);
  for (int i = 0; i < 12; ++i) bits.Put(0x5A, 8);  // general profile and level
  bits.Put(0b11, 2);                               // the sub-layer's profile and level are present
  bits.Put(0, 2 * 7);
  for (int i = 0; i < 12; ++i) bits.Put(0xA5, 8);
  bits.Golomb(0);
  bits.Golomb(1);  // 4:2:0
  bits.Golomb(width);
  bits.Golomb(height);
  if (bits.Bytes.size() > size) return {};
  bits.Bytes.resize(size, 0x55);
  return bits.Bytes;
}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
}
void PutBe(std::vector<uint8_t>& b, size_t at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// Where the SPS unit of the file's (first) hvcC box starts, and its length.
std::pair<size_t, size_t> SpsInHvcc(const std::vector<uint8_t>& bytes) {
  size_t at = test::FindBox(bytes, "hvcC") + 8 + 22;
  const size_t arrays = bytes[at++];
  for (size_t a = 0; a < arrays; ++a) {
    const size_t units = static_cast<size_t>(bytes[at + 1] << 8 | bytes[at + 2]);
    at += 3;
    for (size_t u = 0; u < units; ++u) {
      const size_t length = static_cast<size_t>(bytes[at] << 8 | bytes[at + 1]);
      if (((bytes[at + 2] >> 1) & 0x3F) == 33) return {at + 2, length};
      at += 2 + length;
    }
  }
  return {0, 0};
}

TEST(DrawHeifPictureTest, BadFilesAreRefusedWithTheirNameAndReason) {
  TempFolder folder;
  test::WriteHeif(folder.File("good.heic"), test::PatternPicture(64, 48, false));
  const std::vector<uint8_t> good = test::ReadBytes(folder.File("good.heic"));
  test::WriteHeif(folder.File("odd.heic"), test::PatternPicture(37, 23, false));  // a 1 × 1 grid
  const std::vector<uint8_t> grid = test::ReadBytes(folder.File("odd.heic"));
  test::WriteJpeg(folder.File("jpeg.jpg"), 32, 32, test::TestPattern);
  auto firstPart = [](const std::vector<uint8_t>& bytes, size_t keep) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep));
  };
  auto patched = [](std::vector<uint8_t> bytes, size_t at, uint64_t value, size_t size) {
    PutBe(bytes, at, value, size);
    return bytes;
  };
  const std::vector<uint8_t> hugeIspe = test::HeifClaimingSize(good, 20000, 20000);
  // The grid's output size (16-bit fields after version, flags, rows and columns) lies in idat.
  const size_t idat = test::FindBox(grid, "idat");
  std::vector<uint8_t> hugeGrid = patched(patched(grid, idat + 12, 20000, 2), idat + 14, 20000, 2);
  const auto [spsAt, spsLength] = SpsInHvcc(good);
  std::vector<uint8_t> hugeSps = good;
  const std::vector<uint8_t> sps = Sps(16384, 16384, spsLength);
  ASSERT_EQ(sps.size(), spsLength);
  std::copy(sps.begin(), sps.end(), hugeSps.begin() + static_cast<long>(spsAt));
  // The same claim inside the picture data: its first unit split into an SPS and a remainder.
  std::vector<uint8_t> hugeSpsInData = good;
  const size_t data = test::FindBox(good, "mdat") + 8;
  const size_t firstUnit = Be32(good, data);
  const std::vector<uint8_t> dataSps = Sps(30000, 30000, 60);
  PutBe(hugeSpsInData, data, dataSps.size(), 4);
  std::copy(dataSps.begin(), dataSps.end(), hugeSpsInData.begin() + static_cast<long>(data + 4));
  PutBe(hugeSpsInData, data + 4 + dataSps.size(), firstUnit - dataSps.size() - 4, 4);
  // A codec libheif does not know: the item type hvc1 renamed. An AV1 picture libheif could decode, but
  // whose coded size is not checked.
  std::vector<uint8_t> unknownCodec = good;
  const size_t hvc1 = test::FindBox(good, "hvc1", test::FindBox(good, "iinf"));
  std::copy_n("jpeg", 4, unknownCodec.begin() + static_cast<long>(hvc1 + 4));
  const std::vector<uint8_t> av1 = test::HeifBytes(test::PatternPicture(64, 48, false), {.Av1 = true});
  // Damaged parameter sets (damaged slices libde265 conceals, and they are drawn, as damaged JPEG data is).
  std::vector<uint8_t> damagedSps = good;
  for (size_t i = spsAt + 4; i < spsAt + spsLength; ++i) damagedSps[i] ^= 0xFF;
  std::vector<uint8_t> damagedPps = good;
  const size_t pps = spsAt + spsLength + 3 + 2;  // the next array: type, count, then the unit's length
  for (size_t i = pps; i < pps + 6; ++i) damagedPps[i] ^= 0x5A;

  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"jpeg", test::ReadBytes(folder.File("jpeg.jpg")), "not a HEIF file"},
      {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, "not a HEIF file"},
      {"webp", test::WebpBytes(test::PatternPicture(16, 16, false)), "not a HEIF file"},
      {"header only", firstPart(good, 40), "ends early"},
      {"meta cut", firstPart(good, test::FindBox(good, "iloc")), "ends early"},
      {"half the picture data", firstPart(good, data + (good.size() - data) / 2), "ends early"},
      {"damaged SPS", damagedSps, "damaged"},
      {"damaged PPS", damagedPps, "damaged"},
      {"unknown codec", unknownCodec, "not a readable HEIF picture"},
      {"AV1", av1, "AV1-coded HEIF pictures are not supported"},
      {"huge ispe", hugeIspe, "too large"},
      {"huge grid behind a small ispe", hugeGrid, "too large"},
      {"huge SPS behind a small ispe", hugeSps, "too large"},
      {"huge SPS inside the data", hugeSpsInData, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(std::string(c.Name) + ".heic");
    test::WriteBytes(path, c.Bytes);
    Surface target = test::VaryingPaper(1);
    test::ExpectRefused(path, c.Reason, [&](const std::string& p) { DrawHeifPicture(p, target); });
  }
}

}  // namespace
}  // namespace kobaltix
