// Inputs that fuzzing found to break the picture loaders, kept as files, and the damage they stand for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"

namespace kobaltix {
namespace {

namespace fs = std::filesystem;
using test::Put16;
using test::Put32;
using test::TempFolder;

const fs::path Regressions = fs::path(__FILE__).parent_path() / "fuzz-regressions";

// An 8-bit palette BMP, 4 × 2 pixels, with a palette of paletteSize entries (entry k is grey k × 50) and the
// given pixel indices, rows bottom-up.
std::vector<uint8_t> PaletteBmp(uint32_t paletteSize, const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> bytes(54 + 4 * paletteSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 10, static_cast<uint32_t>(bytes.size()));
  Put32(bytes, 14, 40);
  Put32(bytes, 18, 4);
  Put32(bytes, 22, 2);
  Put16(bytes, 26, 1);
  Put16(bytes, 28, 8);
  Put32(bytes, 46, paletteSize);
  for (uint32_t k = 0; k < paletteSize; ++k) {
    for (size_t c = 0; c < 3; ++c) bytes[54 + 4 * k + c] = static_cast<uint8_t>(k * 50);
  }
  bytes.insert(bytes.end(), indices.begin(), indices.end());
  Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// Both readers, file and memory: either both refuse with PictureError or both give the same picture.
// Returns true when the picture was refused.
bool RefusedByBothReaders(const std::string& path, const std::vector<uint8_t>& bytes) {
  bool fileRefused = false;
  bool memoryRefused = false;
  Surface drawn(400, 400);
  try {
    DrawBmpPicture(path, drawn);
  } catch (const PictureError&) {
    fileRefused = true;
  }
  try {
    DecodeBmp(bytes.data(), bytes.size(), path);
  } catch (const PictureError&) {
    memoryRefused = true;
  }
  EXPECT_EQ(fileRefused, memoryRefused) << path;
  return fileRefused;
}

// Found by fuzz_bmp_picture: a palette picture whose pixel offset lies inside its own header. stb_image then
// counts a negative number of palette entries, fills none, and coloured the pixels from stale stack bytes
// (a different picture on every load).
TEST(FuzzRegression, PalettePictureWithoutPaletteIsRefused) {
  const fs::path input = Regressions / "bmp-palette-before-header-end.bmp";
  const std::vector<uint8_t> bytes = test::ReadBytes(input.string());
  ASSERT_FALSE(bytes.empty()) << input;
  EXPECT_TRUE(RefusedByBothReaders(input.string(), bytes));
}

TEST(FuzzRegression, PixelIndexPastTheShortPaletteIsRefused) {
  TempFolder folder;
  const std::string path = folder.File("short-palette.bmp");
  // Two entries; the second row points at entry 200.
  const std::vector<uint8_t> damaged = PaletteBmp(2, {0, 1, 0, 1, 0, 1, 200, 1});
  test::WriteBytes(path, damaged);
  EXPECT_TRUE(RefusedByBothReaders(path, damaged));

  // The same short palette used only within its entries is a good picture.
  const std::vector<uint8_t> good = PaletteBmp(2, {0, 1, 0, 1, 1, 1, 0, 0});
  test::WriteBytes(path, good);
  ASSERT_FALSE(RefusedByBothReaders(path, good));
  const Surface decoded = DecodeBmp(good.data(), good.size(), path);
  EXPECT_EQ(decoded.At(0, 0), MakePixel(50, 50, 50));  // top row = last stored row: 1 1 0 0
  EXPECT_EQ(decoded.At(2, 0), MakePixel(0, 0, 0));
  EXPECT_EQ(decoded.At(1, 1), MakePixel(50, 50, 50));
}

TEST(FuzzRegression, DamagedCompressionFieldIsRefused) {
  TempFolder folder;
  const std::string path = folder.File("compression.bmp");
  for (uint32_t compression : {0xFFFFFFBAu, 0x80000000u, 7u}) {
    std::vector<uint8_t> bytes = PaletteBmp(256, std::vector<uint8_t>(8, 1));
    Put32(bytes, 30, compression);
    test::WriteBytes(path, bytes);
    EXPECT_TRUE(RefusedByBothReaders(path, bytes)) << compression;
  }
}

// Found by fuzz_webp_picture: a RIFF header whose size field claims less than the "WEBP" tag that follows it.
// The loader took the claimed size for the bytes to hold and copied the 12 header bytes into fewer.
TEST(FuzzRegression, WebpContainerShorterThanItsHeaderIsRefused) {
  TempFolder folder;
  const std::string path = folder.File("short.webp");
  for (uint8_t claimed : {0, 2, 3}) {
    std::vector<uint8_t> bytes = test::ReadBytes((Regressions / "webp-riff-size-below-header.webp").string());
    bytes[4] = claimed;
    test::WriteBytes(path, bytes);
    Surface target(400, 400);
    EXPECT_THROW(DrawWebpPicture(path, target), PictureError) << int{claimed};
  }
}

// Found by fuzz_heif_picture: 598 bytes whose item locations claim extents far beyond the end of the file.
// libheif set aside the claimed lengths before reading them: gigabytes for a 64 × 48 grid picture.
TEST(FuzzRegression, HeifExtentBeyondTheFileIsRefusedBeforeDecoding) {
  Surface target(400, 400);
  try {
    DrawHeifPicture((Regressions / "heif-extent-beyond-the-file.heic").string(), target, 1);
    ADD_FAILURE() << "drawn";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("picture's data ends early"), std::string::npos) << e.what();
  }
}

// Found by fuzz_heif_picture: a coded unit one byte long whose byte names a sequence parameter set. The
// size check read the parameter set's remaining bytes into a buffer of none (a heap overflow under ASan).
TEST(FuzzRegression, HeifOneByteParameterSetIsNoParameterSet) {
  Surface target(400, 400);
  EXPECT_THROW(DrawHeifPicture((Regressions / "heif-one-byte-parameter-set.heic").string(), target, 1), PictureError);
}

// Found by fuzz_jpeg_picture: 177 bytes of arithmetic-coded data claiming 53256 × 12552 pixels, whose data
// ends at a marker right away. The decoder filled the rest with zeros without a warning, so the picture was
// "drawn" grey after seconds of work. It is now refused like a Huffman-coded file that ends early.
// The second, 217 bytes claiming 65499 × 59393 pixels, ends at a restart marker in a file that declares no
// restart interval: the decoder never takes such a marker up, so it too stands for the end of the data.
TEST(FuzzRegression, ArithmeticDataEndingEarlyIsRefused) {
  for (const char* name :
       {"jpeg-arithmetic-data-ends-at-marker.jpg", "jpeg-arithmetic-data-ends-at-stray-restart.jpg"}) {
    SCOPED_TRACE(name);
    Surface target(400, 400);
    try {
      DrawJpegPicture((Regressions / name).string(), target);
      ADD_FAILURE() << "the damaged picture was drawn";
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos);
    }
  }
}

// Good files with the markers that the early-end test must let pass: restart markers every MCU row or
// every MCU, arithmetic and Huffman coded. Each draws exactly as a plain full decode gives it.
TEST(FuzzRegression, RestartMarkersAndArithmeticCodingStillDecode) {
  for (const char* name : {"good-arithmetic.jpg", "good-arithmetic-restart-rows.jpg",
                           "good-arithmetic-restart-blocks.jpg", "good-huffman-restart-rows.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = (Regressions / name).string();
    const Surface whole = test::ReadJpegWhole(path);
    ASSERT_EQ(whole.Height, 300);
    Surface expected(400, 400);
    CopyRect(expected, FitPictureRect(whole.Width, whole.Height), whole, whole.Bounds());
    Surface target(400, 400);
    DrawJpegPicture(path, target);
    EXPECT_EQ(target, expected);
  }
}

// Every kept input: loading it, from file and from memory, ends in a picture or a PictureError.
TEST(FuzzRegression, EveryKeptInputLoadsOrFailsCleanly) {
  for (const auto& entry : fs::directory_iterator(Regressions)) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    Surface target(400, 400);
    if (entry.path().extension() == ".jpg") {
      try {
        DrawJpegPicture(path, target);
      } catch (const PictureError&) {
      }
    } else if (entry.path().extension() == ".webp") {
      try {
        DrawWebpPicture(path, target);
      } catch (const PictureError&) {
      }
    } else {
      RefusedByBothReaders(path, test::ReadBytes(path));
    }
  }
}

}  // namespace
}  // namespace kobaltix
