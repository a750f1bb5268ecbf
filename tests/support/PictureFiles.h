// Picture files written on the spot for tests and benchmarks: JPEG through libjpeg, BMP by hand, and bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Surface.h"

namespace kobaltix::test {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
// Little-endian values written over bytes[at …]; the bytes must already be there.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

// A picture pattern: colour at (x, y) of a width × height picture.
using PatternFn = std::function<Pixel(int32_t x, int32_t y)>;
// Smooth gradients with a few hard edges: every region of a picture looks different.
Pixel TestPattern(int32_t x, int32_t y);
// Fills row y of a picture: width × 3 bytes, red, green, blue.
using RgbRowFn = std::function<void(int32_t y, uint8_t* rgb)>;

struct JpegOptions {
  int Quality = 90;
  bool Grayscale = false;  // one component: the green of each pixel
  bool Progressive = false;
  int LumaH = 2;  // luma sampling factors, chroma 1 × 1: 2 × 2 is 4:2:0, 2 × 1 4:2:2, 1 × 2 4:4:0, 1 × 1 4:4:4
  int LumaV = 2;
  bool Arithmetic = false;
  int RestartRows = 0;      // a restart marker every this many MCU rows
  int RestartBlocks = 0;    // a restart marker every this many MCUs
  int ExifOrientation = 0;  // 0: no EXIF block; otherwise the orientation tag's value (ExifBlock)
  std::vector<std::vector<uint8_t>> App1Blocks = {};  // further APP1 payloads, written after the EXIF block
};
// libjpeg's defaults otherwise (4:2:0, baseline Huffman), as phones and most writers make them. Rows are
// made one at a time, so large pictures cost one row of memory. Throws std::runtime_error when the file
// cannot be opened.
void WriteJpegRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row,
                   const JpegOptions& options = {});
void WriteJpeg(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
               const JpegOptions& options = {});
// An APP1 payload "Exif\0\0" + TIFF header + IFD0 holding one entry, Orientation (SHORT) = orientation, in
// Intel or Motorola byte order.
std::vector<uint8_t> ExifBlock(int orientation, bool bigEndian = false);
// Reference decode: plain libjpeg, whole image into RGB, default settings.
Surface ReadJpegWhole(const std::string& path);
// The bytes of a JPEG file with the size its frame header claims replaced (the data stays as it was).
// Throws std::runtime_error when there is no frame header.
std::vector<uint8_t> JpegClaimingSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height);

// An uncompressed BMP with a 40-byte header. bitsPerPixel 1, 4, 8 (palette), 16 (5-5-5), 24 or 32.
// Palette files map each pixel to the nearest of the palette colours; stored (when given) receives the
// colours actually stored, so a check compares exact pixels.
std::vector<uint8_t> BmpBytes(int32_t width, int32_t height, int bitsPerPixel, bool topDown, const PatternFn& pattern,
                              Surface* stored = nullptr);
// BmpBytes written to path; returns the stored colours.
Surface WriteBmp(const std::string& path, int32_t width, int32_t height, int bitsPerPixel, bool topDown,
                 const PatternFn& pattern);
// A 24-bit bottom-up BMP made one row at a time, for pictures too large to hold twice.
void WriteBmpRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row);

}  // namespace kobaltix::test
