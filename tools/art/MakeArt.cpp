// Draws the program icon, the title logo and the version logo as 24-bit BMP files (block lettering), and the
// desktop's icons of the installed game as PNG files.
//
// Usage: make_art <output folder>. Writes icon.bmp (32 × 32), title_logo.bmp (335 × 88) and
// version_logo.bmp (138 × 37), and each drawn afresh at twice the size for screens of twice the density:
// icon@2x.bmp, title_logo@2x.bmp, version_logo@2x.bmp (the same layout in twice the pixels). The logos lie on
// a flat (192, 192, 192) ground that the window treats as transparent; the icon is fully opaque. No toolkit
// is needed, so the pictures can be remade anywhere.
//
// Usage: make_art --icons <theme folder> <name>. Writes <theme folder>/<N>x<N>/apps/<name>.png for N = 16,
// 32, 48, 64, 128 and 256: the program icon drawn afresh at each size (the 32-pixel one is icon.bmp's picture).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StbImageWrite.h"

namespace {

struct Rgb {
  uint8_t R, G, B;
};

struct Picture {
  int Width;
  int Height;
  std::vector<Rgb> Pixels;

  Picture(int width, int height, Rgb fill) : Width(width), Height(height), Pixels(size_t(width) * height, fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[size_t(y) * Width + x] = c;
  }
};

bool WriteBmp(const Picture& pic, const std::string& path) {
  const int rowBytes = (pic.Width * 3 + 3) & ~3;
  const uint32_t dataSize = uint32_t(rowBytes) * pic.Height;
  std::vector<uint8_t> out;
  auto put16 = [&](uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
  };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
  };
  out.push_back('B');
  out.push_back('M');
  put32(54 + dataSize);
  put32(0);
  put32(54);
  put32(40);
  put32(uint32_t(pic.Width));
  put32(uint32_t(pic.Height));  // positive: bottom-up rows
  put16(1);
  put16(24);
  put32(0);
  put32(dataSize);
  put32(3780);  // 96 pixels per inch
  put32(3780);
  put32(0);
  put32(0);
  for (int y = pic.Height - 1; y >= 0; --y) {
    int written = 0;
    for (int x = 0; x < pic.Width; ++x) {
      const Rgb& c = pic.Pixels[size_t(y) * pic.Width + x];
      out.push_back(c.B);
      out.push_back(c.G);
      out.push_back(c.R);
      written += 3;
    }
    for (; written < rowBytes; ++written) out.push_back(0);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}

bool WritePng(const Picture& pic, const std::string& path) {
  static_assert(sizeof(Rgb) == 3, "rows of packed RGB");
  return stbi_write_png(path.c_str(), pic.Width, pic.Height, 3, pic.Pixels.data(), pic.Width * 3) != 0;
}

// 5 × 7 block glyphs: '#' is a block.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
  static const std::map<char, std::array<const char*, 7>> glyphs = {
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
  };
  return glyphs;
}

// 3 × 5 glyphs for the icon's two digits.
const std::map<char, std::array<const char*, 5>>& SmallDigits() {
  static const std::map<char, std::array<const char*, 5>> digits = {
      {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'5', {"###", "#..", "##.", "..#", "##."}},
  };
  return digits;
}

Rgb Scale(Rgb c, int percent) {
  auto ch = [percent](int v) {
    int r = v * percent / 100;
    return uint8_t(r > 255 ? 255 : r);
  };
  return {ch(c.R), ch(c.G), ch(c.B)};
}

Rgb Lighten(Rgb c) {
  auto ch = [](int v) { return uint8_t(v + (255 - v) * 3 / 5); };
  return {ch(c.R), ch(c.G), ch(c.B)};
}

// One bevelled square: light top and left edges, dark bottom and right edges, the base colour inside.
// Blocks of 2 pixels keep one light and one dark corner pixel; large blocks get a bevel an eighth as wide.
void DrawBlock(Picture& pic, int left, int top, int size, Rgb base) {
  const Rgb light = Lighten(base);
  const Rgb dark = Scale(base, 45);
  const int bevel = size >= 6 ? std::max(2, size / 8) : 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb c = base;
      if (x < bevel || y < bevel) c = light;
      if (x >= size - bevel || y >= size - bevel) c = dark;
      if (size == 2) c = (x == 0 && y == 0) ? light : (x == 1 && y == 1) ? dark : base;
      pic.Set(left + x, top + y, c);
    }
  }
}

int TextBlocksWide(const std::string& text) { return int(text.size()) * 6 - 1; }

// Lays out text in 5 × 7 glyphs of blocks; colourOf picks each letter's colour by its index.
template <typename ColourOf>
void DrawLine(Picture& pic, const std::string& text, int left, int top, int block, ColourOf colourOf) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& rows = Glyphs().at(text[i]);
    for (int gy = 0; gy < 7; ++gy)
      for (int gx = 0; gx < 5; ++gx)
        if (rows[size_t(gy)][gx] == '#')
          DrawBlock(pic, left + (int(i) * 6 + gx) * block, top + gy * block, block, colourOf(i));
  }
}

const Rgb Ground{192, 192, 192};
const Rgb Blue{24, 64, 208};
const Rgb Green{16, 150, 56};
const Rgb Red{208, 24, 24};

// A soft shadow down and right keeps the lettering readable on the light window background. block is in
// pixels of the picture, drawn at scale.
template <typename ColourOf>
void DrawShadowedLine(Picture& pic, const std::string& text, int left, int top, int block, int scale,
                      ColourOf colourOf) {
  const int offset = (block / scale >= 4 ? 2 : 1) * scale;
  DrawLine(pic, text, left + offset, top + offset, block, [](size_t) { return Rgb{128, 128, 128}; });
  // The shadow uses flat blocks: overwrite its bevel with the shadow colour.
  for (auto& p : pic.Pixels)
    if (p.R != Ground.R && p.R == p.G && p.G == p.B) p = Rgb{120, 120, 128};
  DrawLine(pic, text, left, top, block, colourOf);
}

// The logo laid out in width × height pixels with blocks of block pixels, drawn at scale times that size.
Picture MakeLogo(int width, int height, int block, int scale) {
  Picture pic(width * scale, height * scale, Ground);
  const std::string first = "15 PUZZLE";
  const std::string second = "ZINTARU";
  const int lineHeight = 7 * block;
  const int gap = (height - 2 * lineHeight) / 3;
  const int top1 = gap;
  const int top2 = gap * 2 + lineHeight;
  const int left1 = (width - TextBlocksWide(first) * block) / 2;
  const int left2 = (width - TextBlocksWide(second) * block) / 2;
  auto firstColour = [](size_t i) { return i < 2 ? Blue : Green; };
  auto secondColour = [](size_t) { return Red; };
  DrawShadowedLine(pic, first, left1 * scale, top1 * scale, block * scale, scale, firstColour);
  // Second line: the shadow pass must not grey the first line, so draw it on its own canvas and copy.
  Picture line2(width * scale, height * scale, Ground);
  DrawShadowedLine(line2, second, left2 * scale, top2 * scale, block * scale, scale, secondColour);
  for (size_t i = 0; i < pic.Pixels.size(); ++i) {
    const Rgb& p = line2.Pixels[i];
    if (p.R != Ground.R || p.G != Ground.G || p.B != Ground.B) pic.Pixels[i] = p;
  }
  return pic;
}

// size: the icon's width and height in pixels, a multiple of 8 (blocks are size / 8 pixels).
Picture MakeIcon(int size) {
  Picture pic(size, size, Rgb{212, 212, 212});
  // A thin darker rim marks the square's edge on light backgrounds.
  const int rim = std::max(1, size / 32);
  for (int i = 0; i < size; ++i) {
    for (int r = 0; r < rim; ++r) {
      pic.Set(i, r, Rgb{240, 240, 240});
      pic.Set(r, i, Rgb{240, 240, 240});
      pic.Set(i, size - 1 - r, Rgb{128, 128, 128});
      pic.Set(size - 1 - r, i, Rgb{128, 128, 128});
    }
  }
  const int block = size / 8;
  const std::string digits = "15";
  const int left = (size - 7 * block) / 2;
  const int top = (size - 5 * block) / 2;
  for (size_t d = 0; d < digits.size(); ++d) {
    const auto& rows = SmallDigits().at(digits[d]);
    for (int gy = 0; gy < 5; ++gy)
      for (int gx = 0; gx < 3; ++gx)
        if (rows[size_t(gy)][gx] == '#')
          DrawBlock(pic, left + (int(d) * 4 + gx) * block, top + gy * block, block, Blue);
  }
  return pic;
}

int WriteIcons(const std::string& themeFolder, const std::string& name) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(themeFolder) / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WritePng(MakeIcon(size), (folder / (name + ".png")).string())) {
      std::fprintf(stderr, "make_art: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2], argv[3]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art <output folder> | make_art --icons <theme folder> <name>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = true;
  for (int scale : {1, 2}) {
    const std::string suffix = scale == 1 ? ".bmp" : "@2x.bmp";
    ok = WriteBmp(MakeIcon(32 * scale), dir + "icon" + suffix) && ok;
    ok = WriteBmp(MakeLogo(335, 88, 6, scale), dir + "title_logo" + suffix) && ok;
    ok = WriteBmp(MakeLogo(138, 37, 2, scale), dir + "version_logo" + suffix) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "make_art: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
