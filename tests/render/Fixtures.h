// Test helpers: temporary folders, JPEG and BMP files written on the spot, boards from text, surface checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Board.h"
#include "Surface.h"

namespace kobaltix::test {

// A fresh folder under the system's temp folder, removed with everything in it at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the game keeps it: ending with "/".
  std::string Slash() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// A picture pattern: colour at (x, y) of a width × height picture.
using PatternFn = std::function<Pixel(int32_t x, int32_t y)>;
// Smooth gradients with a few hard edges: every region of a picture looks different.
Pixel TestPattern(int32_t x, int32_t y);

struct JpegOptions {
  int Quality = 90;
  bool Grayscale = false;
  bool Progressive = false;
  int LumaH = 2;  // luma sampling factors, chroma 1 × 1: 2 × 2 is 4:2:0, 2 × 1 4:2:2, 1 × 2 4:4:0, 1 × 1 4:4:4
  int LumaV = 2;
  bool Arithmetic = false;
  int RestartRows = 0;    // a restart marker every this many MCU rows
  int RestartBlocks = 0;  // a restart marker every this many MCUs
  int ExifOrientation = 0;  // 0: no EXIF block; otherwise the orientation tag's value (ExifBlock)
  std::vector<std::vector<uint8_t>> App1Blocks = {};  // further APP1 payloads, written after the EXIF block
};
// An APP1 payload "Exif\0\0" + TIFF header + IFD0 holding one entry, Orientation (SHORT) = orientation, in
// Intel or Motorola byte order.
std::vector<uint8_t> ExifBlock(int orientation, bool bigEndian = false);
void WriteJpeg(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
               const JpegOptions& options = {});
// The stored picture turned upright as EXIF orientation o (1–8) says, written out case by case; its pixel
// (x, y) alone; and the upright picture drawn into its fit at scale on target (at least 400·scale square) by
// nearest neighbour, as the loaders draw it.
Surface Upright(const Surface& stored, int o);
Pixel UprightAt(const Surface& stored, int o, int32_t x, int32_t y);
void DrawFittedUpright(const Surface& stored, int o, int32_t scale, Surface& target);
// Reference decode: plain libjpeg, whole image into RGB, default settings.
Surface ReadJpegWhole(const std::string& path);

// An uncompressed BMP with a 40-byte header. bitsPerPixel 1, 4, 8 (palette), 16 (5-5-5), 24 or 32.
// Palette files map each pixel to the nearest of the palette colours; returns the colours actually stored,
// so a check compares exact pixels.
Surface WriteBmp(const std::string& path, int32_t width, int32_t height, int bitsPerPixel, bool topDown,
                 const PatternFn& pattern);

// Board from rows of piece numbers (piece k belongs at column (k − 1) / n, row (k − 1) % n); the piece n² is
// the gap. Example for 3 × 3 solved: {"1 4 7", "2 5 8", "3 6 9"}.
PuzzleBoard BoardFromRows(const std::vector<std::string>& rows);
PuzzleBoard SolvedBoard(int32_t gridSize);

// Copy of the rectangle r of s as its own surface.
Surface Crop(const Surface& s, const Rect& r);
// Number of pixels that differ between rectangle a of s and rectangle b of t (same size).
int64_t DifferingPixels(const Surface& s, const Rect& a, const Surface& t, const Rect& b);
// True when every pixel of rectangle r of s is p.
bool AllPixels(const Surface& s, const Rect& r, Pixel p);
// Pixels outside the playing area (20, 20)–(380, 380) of a 400 × 400 image, in order.
std::vector<Pixel> Margin(const Surface& s, int32_t top = 0);

}  // namespace kobaltix::test
