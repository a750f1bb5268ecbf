// Draws the game's skin sheet (paper background, tile frames, black patch, heart, filler) into a 24-bit BMP.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "StbImageWrite.h"

namespace {

constexpr int Width = 420;
constexpr int Height = 562;

struct Rgb {
  uint8_t R, G, B;
};

class Sheet {
 public:
  Sheet() : bytes_(static_cast<size_t>(Width) * Height * 3, 0) {}
  void Set(int x, int y, Rgb c) {
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * Width + x) * 3];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
  }
  // Fills (left, top)–(right, bottom), right and bottom exclusive.
  void Fill(int left, int top, int right, int bottom, Rgb c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, c);
  }
  const uint8_t* Data() const { return bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
};

constexpr Rgb Light{192, 192, 192};
constexpr Rgb Dark{0, 0, 1};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Filler{0, 255, 128};

// A bevel for tiles of t pixels: light top row and left column, dark bottom row and right column, black inside.
void DrawOverlay(Sheet& sheet, int left, int top, int t) {
  sheet.Fill(left, top, left + t, top + t, Black);
  sheet.Fill(left, top, left + t, top + 1, Light);                 // top row, both corners
  sheet.Fill(left, top + 1, left + 1, top + t - 1, Light);         // left column between the corners
  sheet.Fill(left, top + t - 1, left + t, top + t, Dark);          // bottom row, both corners
  sheet.Fill(left + t - 1, top + 1, left + t, top + t - 1, Dark);  // right column between the corners
}

// Keeps the picture inside a tile and clears its 1-pixel border for the overlay.
void DrawMask(Sheet& sheet, int left, int top, int t) {
  sheet.Fill(left, top, left + t, top + t, Black);
  sheet.Fill(left + 1, top + 1, left + t - 1, top + t - 1, White);
}

// Light, neutral printed paper: soft blotches, fine grain, a few fibres and ink specks.
// Greys only, 148 … 254, mean 232.
void DrawPaper(Sheet& sheet) {
  constexpr int Size = 400;
  std::mt19937 random(20240611u);
  auto uniform = [&random](double low, double high) {
    return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
  };

  // Value noise on a 20-pixel lattice, smoothly interpolated.
  constexpr int Cell = 20;
  constexpr int Lattice = Size / Cell + 2;
  std::vector<double> knots(Lattice * Lattice);
  for (double& k : knots) k = uniform(-1.0, 1.0);
  std::vector<double> value(static_cast<size_t>(Size) * Size);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const int cx = x / Cell;
      const int cy = y / Cell;
      double fx = static_cast<double>(x % Cell) / Cell;
      double fy = static_cast<double>(y % Cell) / Cell;
      fx = fx * fx * (3 - 2 * fx);
      fy = fy * fy * (3 - 2 * fy);
      const double a = knots[cy * Lattice + cx];
      const double b = knots[cy * Lattice + cx + 1];
      const double c = knots[(cy + 1) * Lattice + cx];
      const double d = knots[(cy + 1) * Lattice + cx + 1];
      const double blotch = (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
      value[static_cast<size_t>(y) * Size + x] = 236.0 + 5.0 * blotch + uniform(-4.0, 4.0);
    }
  }
  // Fibres: short random walks, mostly a little darker than the paper.
  for (int f = 0; f < 260; ++f) {
    double x = uniform(0, Size);
    double y = uniform(0, Size);
    double angle = uniform(0, 6.2832);
    const int length = static_cast<int>(uniform(6, 28));
    const double shade = uniform(-26, 6);
    for (int i = 0; i < length; ++i) {
      const int px = static_cast<int>(x);
      const int py = static_cast<int>(y);
      if (px >= 0 && px < Size && py >= 0 && py < Size) value[static_cast<size_t>(py) * Size + px] += shade;
      angle += uniform(-0.35, 0.35);
      x += std::cos(angle);
      y += std::sin(angle);
    }
  }
  // Ink specks.
  for (int s = 0; s < 120; ++s) {
    const int x = static_cast<int>(uniform(0, Size - 1));
    const int y = static_cast<int>(uniform(0, Size - 1));
    const double ink = uniform(150, 200);
    value[static_cast<size_t>(y) * Size + x] = ink;
    if (s % 3 == 0) value[static_cast<size_t>(y) * Size + x + 1] = ink + 12;
  }

  // Shift to a mean of 232, then clamp to the paper's range.
  double sum = 0;
  for (double v : value) sum += v;
  const double shift = 232.0 - sum / static_cast<double>(value.size());
  std::vector<int> grey(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    grey[i] = std::clamp(static_cast<int>(std::lround(value[i] + shift)), 148, 254);
  }
  grey[static_cast<size_t>(137) * Size + 211] = 148;  // the darkest speck
  grey[static_cast<size_t>(301) * Size + 58] = 254;   // and the brightest fleck
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const auto g = static_cast<uint8_t>(grey[static_cast<size_t>(y) * Size + x]);
      sheet.Set(x, y, {g, g, g});
    }
  }
}

// A 16 × 16 red heart on light grey.
void DrawHeart(Sheet& sheet, int left, int top) {
  sheet.Fill(left, top, left + 16, top + 16, Light);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double u = (x + 0.5 - 8.0) / 6.5;
      const double v = (8.0 - (y + 0.5)) / 6.5 + 0.25;
      const double q = u * u + v * v - 1.0;
      if (q * q * q - u * u * v * v * v <= 0.0) sheet.Set(left + x, top + y, {214, 24, 48});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  Sheet sheet;
  sheet.Fill(0, 0, Width, Height, Filler);
  DrawPaper(sheet);
  // Frame pairs: overlay, then mask to its right, for tiles of 120, 90 and 72 pixels.
  DrawOverlay(sheet, 0, 400, 120);
  DrawMask(sheet, 120, 400, 120);
  DrawOverlay(sheet, 240, 400, 90);
  DrawMask(sheet, 330, 400, 90);
  DrawOverlay(sheet, 240, 490, 72);
  DrawMask(sheet, 312, 490, 72);
  sheet.Fill(17, 521, 58, 562, Black);  // the black square; (17, 522)–(57, 562) is the empty cell's patch
  DrawHeart(sheet, 0, 520);
  if (stbi_write_bmp(argv[1], Width, Height, 3, sheet.Data()) == 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
