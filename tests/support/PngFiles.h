// PNG pictures written on the spot through libpng's writer, libpng's own full decode of them, and chunk-level
// edits, for tests, fuzz seeds and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "RgbaPicture.h"

namespace kobaltix::test {

enum class PngColour { Grey, GreyAlpha, Palette, Rgb, Rgba };

struct PngOptions {
  PngColour Colour = PngColour::Rgb;
  int BitDepth = 8;           // 1, 2, 4, 8 or 16, as the colour type allows (palette up to 8, alpha from 8)
  bool Interlaced = false;    // Adam7
  bool Transparency = false;  // a tRNS chunk (see WritePng); not for the colour types with alpha
  int Gamma = 0;              // a gAMA chunk of gamma × 100000 when not 0
  int Level = 6;              // zlib's compression level, 0 … 9
};

// One pixel, each channel 0 … 65535; a file of fewer bits per sample keeps the high bits.
struct Rgba16 {
  uint16_t R = 0;
  uint16_t G = 0;
  uint16_t B = 0;
  uint16_t A = 0xFFFF;
};
using Rgba16Fn = std::function<Rgba16(int32_t x, int32_t y)>;

// Uses every bit of every depth: neighbouring pixels differ in every channel, green's high bits form stripes
// a few dozen pixels wide (so even 1-bit grey and palette files show both values), alpha runs from 0 to full
// with patches of exactly 0 and exactly full, and the block (0, 0)–(32, 32) is one flat colour.
Rgba16 PngTestPattern(int32_t x, int32_t y);

// Writes a PNG through libpng, made row by row (an interlaced picture asks for each row once per pass).
// Samples: grey files store green; palette files store green's high bits as the index into a palette of
// 2^depth colours of their own (PngPaletteColour). With Transparency, a palette file gets alpha for all its
// entries but the last (PngPaletteAlpha), and a grey or RGB file makes the colour of pixel (0, 0) fully
// transparent. Colour types without alpha ignore the pattern's alpha. Throws std::runtime_error when the file
// cannot be written.
void WritePng(const std::string& path, int32_t width, int32_t height, const Rgba16Fn& pixel,
              const PngOptions& options = {});
// The same from an 8-bit opaque pattern (TestPattern and the like).
void WritePng(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
              const PngOptions& options = {});
// From rows of RGB bytes (width × 3), as the benchmarks make their photo-like pictures.
void WritePngRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row,
                  const PngOptions& options = {});
// Colour and tRNS alpha of palette entry index (0 … 255).
Pixel PngPaletteColour(int32_t index);
uint8_t PngPaletteAlpha(int32_t index);

// Reference decode: libpng's simplified reader, the whole picture to 8-bit RGBA. 16-bit files are taken as
// encoded like 8-bit ones (not as linear light), so they come down to 8 bits by rounding alone. Throws
// std::runtime_error when libpng refuses the file.
RgbaPicture ReadPngWhole(const std::string& path);

// A black 8-bit RGB PNG of width × height whose image data is deflate at its densest, about 1032 bytes to one:
// a 60000 × 60000 picture is a 10.5 MB file that inflates to 10.8 GB, so its decode takes seconds. Written
// without libpng. Throws std::runtime_error when the file cannot be written.
void WriteDensestBlackPng(const std::string& path, uint32_t width, uint32_t height);

// The bytes of a PNG file with every chunk's CRC computed anew, after an edit.
void FixPngCrcs(std::vector<uint8_t>& png);
// The header's width and height replaced (IHDR must be the first chunk), its CRC fixed.
void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height);
// Offset of the data of the first chunk of this type (4 letters), or 0 when there is none.
size_t FindPngChunk(const std::vector<uint8_t>& png, const char* type);

}  // namespace kobaltix::test
