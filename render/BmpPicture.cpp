// BMP loading through stb_image (its BMP reader only, compiled into this file), with size checks first.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PictureLoader.h"
#include "WholePicture.h"

// stb_image is third-party code; its functions are kept static so no other copy in the program can clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace kobaltix {

namespace {

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// Decoded RGB bytes, 3 per pixel, rows from the top.
struct RgbPicture {
  std::unique_ptr<stbi_uc, StbFree> Data;
  int32_t Width = 0;
  int32_t Height = 0;
};

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Where a palette picture's colour indices lie, for CheckPaletteIndices.
struct PaletteLayout {
  bool Indexed = false;  // 1, 4 or 8 bits per pixel: each pixel is an index into the palette
  int64_t Entries = 0;   // palette entries as stb_image counts them
  uint32_t Bits = 0;
  int64_t Width = 0;
  int64_t Height = 0;
  int64_t RowBytes = 0;
  uint32_t DataOffset = 0;
};

// Checks what the header promises before stb_image allocates anything: the "BM" signature, a pixel count we
// are willing to hold, and a file long enough for the rows it claims (stb_image would otherwise fill a huge
// buffer with zeros from a few bytes). head holds the file's first bytes (up to 64), fileSize its length.
PaletteLayout CheckHeader(const std::string& name, const uint8_t* head, size_t headSize, uint64_t fileSize) {
  if (fileSize == 0) FailPicture(name, "the file is empty");
  if (headSize < 2 || head[0] != 'B' || head[1] != 'M') FailPicture(name, "not a BMP file (no \"BM\" signature)");
  if (headSize < 26) FailPicture(name, "the BMP header is incomplete (truncated)");
  const uint32_t dataOffset = Le32(head + 10);
  const uint32_t headerSize = Le32(head + 14);
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bitsPerPixel = 0;
  uint32_t compression = 0;
  if (headerSize == 12) {
    width = Le16(head + 18);
    height = Le16(head + 20);
    bitsPerPixel = Le16(head + 24);
  } else {
    if (headSize < 34) FailPicture(name, "the BMP header is incomplete (truncated)");
    width = static_cast<int32_t>(Le32(head + 18));
    height = static_cast<int32_t>(Le32(head + 22));
    bitsPerPixel = Le16(head + 28);
    compression = Le32(head + 30);
  }
  if (height < 0) height = -height;  // top-down rows
  if (width <= 0 || height <= 0) FailPicture(name, "the BMP header gives no picture size");
  CheckWholeDecodeSize(name, width, height);
  // stb_image reads only plain and bit-field rows. It compares the compression as a signed number, so a
  // damaged value such as 0xFFFFFFBA would pass as plain rows and skip the length check below.
  if (compression != 0 && compression != 3) FailPicture(name, "not a readable BMP picture (unsupported compression)");
  if (bitsPerPixel == 0 || bitsPerPixel > 32)
    FailPicture(name, "not a readable BMP picture (unsupported bits per pixel)");
  const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  const int64_t lastRowBytes = (width * bitsPerPixel + 7) / 8;  // some writers drop the last row's padding
  const int64_t needed = static_cast<int64_t>(dataOffset) + rowBytes * (height - 1) + lastRowBytes;
  if (static_cast<int64_t>(fileSize) < needed) FailPicture(name, "the file is shorter than its pixel rows (truncated)");

  PaletteLayout layout;
  layout.Indexed = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
  if (layout.Indexed) {
    // stb_image's count, kept exactly: the entries between the header and the pixels (3-byte entries and
    // its own offset rule for the 12-byte header). A count of 0 or less leaves its palette table unfilled.
    const int64_t offset = dataOffset;
    layout.Entries = headerSize == 12 ? (offset - 14 - 24) / 3 : (offset - 14 - static_cast<int64_t>(headerSize)) / 4;
    if (layout.Entries <= 0) FailPicture(name, "not a readable BMP picture (the palette is missing)");
  }
  layout.Bits = bitsPerPixel;
  layout.Width = width;
  layout.Height = height;
  layout.RowBytes = rowBytes;
  layout.DataOffset = dataOffset;
  return layout;
}

// stb_image looks every index up in a 256-entry table that only the file's palette fills, so an index past
// the palette would take stale stack bytes as its colour. A file holding one is damaged: refuse it.
// readAt(offset, bytes, size) copies up to size bytes at offset and returns how many it copied.
template <typename ReadAt>
void CheckPaletteIndices(const std::string& name, const PaletteLayout& layout, ReadAt&& readAt) {
  if (!layout.Indexed || layout.Entries >= (int64_t{1} << layout.Bits)) return;
  std::vector<uint8_t> row(static_cast<size_t>(layout.RowBytes));
  const int32_t perByte = static_cast<int32_t>(8 / layout.Bits);
  const unsigned mask = (1u << layout.Bits) - 1;
  for (int64_t y = 0; y < layout.Height; ++y) {
    const size_t got = readAt(static_cast<uint64_t>(layout.DataOffset) + static_cast<uint64_t>(y * layout.RowBytes),
                              row.data(), row.size());
    std::fill(row.begin() + static_cast<std::ptrdiff_t>(got), row.end(), uint8_t{0});  // stb reads 0 past the end
    for (int64_t x = 0; x < layout.Width; ++x) {
      const uint8_t byte = row[static_cast<size_t>(x / perByte)];
      const int32_t shift = static_cast<int32_t>(8 - layout.Bits * (1 + x % perByte));
      if (static_cast<int64_t>((byte >> shift) & mask) >= layout.Entries) {
        FailPicture(name, "not a readable BMP picture (a pixel refers to a colour the palette does not hold)");
      }
    }
  }
}

RgbPicture Finish(const std::string& name, stbi_uc* data, int width, int height) {
  if (data == nullptr) FailPicture(name, std::string("not a readable BMP picture (") + stbi_failure_reason() + ")");
  RgbPicture picture;
  picture.Data.reset(data);
  picture.Width = width;
  picture.Height = height;
  return picture;
}

RgbPicture ReadBmpFile(PictureFile& opened) {
  const std::string& path = opened.Path();
  if (!opened.IsOpen()) FailPicture(path, std::strerror(opened.OpenError()));
  std::FILE* file = opened.File();
  uint8_t head[64];
  const size_t headSize = std::fread(head, 1, sizeof head, file);
  const PaletteLayout layout = CheckHeader(path, head, headSize, static_cast<uint64_t>(opened.Identity().Size));
  CheckPaletteIndices(path, layout, [&](uint64_t offset, uint8_t* bytes, size_t size) -> size_t {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
    return std::fread(bytes, 1, size, file);
  });
  std::rewind(file);
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load_from_file(file, &width, &height, &channels, 3);
  return Finish(path, data, width, height);
}

}  // namespace

void DrawBmpPicture(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawBmpPicture(file, target, scale);
}

void DrawBmpPicture(PictureFile& file, Surface& target, DeviceScale scale, const StillWantedFn& stillWanted) {
  const RgbPicture picture = ReadBmpFile(file);
  if (stillWanted && !stillWanted()) throw DecodeStopped();
  DrawDecodedRows(
      InterleavedRows(picture.Data.get(), static_cast<size_t>(picture.Width) * 3, picture.Width, picture.Height, false),
      target, scale);
}

Surface DecodeBmp(const uint8_t* data, size_t size, const std::string& name) {
  const PaletteLayout layout = CheckHeader(name, data, size < 64 ? size : 64, size);
  CheckPaletteIndices(name, layout, [&](uint64_t offset, uint8_t* bytes, size_t count) -> size_t {
    if (offset >= size) return 0;
    const size_t n = std::min<uint64_t>(count, size - offset);
    std::memcpy(bytes, data + offset, n);
    return n;
  });
  if (size > static_cast<size_t>(INT32_MAX)) FailPicture(name, "the file is too large");
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 3);
  const RgbPicture picture = Finish(name, pixels, width, height);
  Surface surface(picture.Width, picture.Height);
  const stbi_uc* p = picture.Data.get();
  for (Pixel& pixel : surface.Pixels) {
    pixel = MakePixel(p[0], p[1], p[2]);
    p += 3;
  }
  return surface;
}

}  // namespace kobaltix
