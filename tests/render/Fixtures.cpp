// Test helpers: temp folders, JPEG writing and reference decoding through libjpeg, BMP writing by hand.
#include "Fixtures.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <jpeglib.h>

#include "Geometry.h"

namespace kobaltix::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kobaltix-render-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Pixel TestPattern(int32_t x, int32_t y) {
  const auto r = static_cast<uint8_t>((x * 7 + y) % 256);
  const auto g = static_cast<uint8_t>((y * 5 + (x / 37) * 40) % 256);
  const auto b = static_cast<uint8_t>(((x / 16 + y / 16) % 2) ? 230 : 20);
  return MakePixel(r, g, b);
}

void WriteJpeg(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
               const JpegOptions& options) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = options.Grayscale ? 1 : 3;
  info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.Quality, TRUE);
  if (!options.Grayscale) {
    info.comp_info[0].h_samp_factor = options.LumaH;
    info.comp_info[0].v_samp_factor = options.LumaV;
  }
  info.arith_code = options.Arithmetic ? TRUE : FALSE;
  info.restart_in_rows = options.RestartRows;
  info.restart_interval = static_cast<unsigned>(options.RestartBlocks);
  if (options.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  if (options.ExifOrientation != 0) {
    const std::vector<uint8_t> exif = ExifBlock(options.ExifOrientation);
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  for (const std::vector<uint8_t>& block : options.App1Blocks) {
    jpeg_write_marker(&info, JPEG_APP0 + 1, block.data(), static_cast<unsigned>(block.size()));
  }
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    const auto y = static_cast<int32_t>(info.next_scanline);
    for (int32_t x = 0; x < width; ++x) {
      const Pixel p = pattern(x, y);
      if (options.Grayscale) {
        row[static_cast<size_t>(x)] = GreenOf(p);
      } else {
        row[static_cast<size_t>(x) * 3] = RedOf(p);
        row[static_cast<size_t>(x) * 3 + 1] = GreenOf(p);
        row[static_cast<size_t>(x) * 3 + 2] = BlueOf(p);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

std::vector<uint8_t> ExifBlock(int orientation, bool bigEndian) {
  const auto o = static_cast<uint8_t>(orientation);
  if (bigEndian) {
    // "MM", 42, IFD0 at 8; one entry: tag 0x0112, type 3 (SHORT), count 1, value in the first two bytes.
    return {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
            0,   o,   0,   0,   0, 0, 0, 0};
  }
  return {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
          o,   0,   0,   0,   0, 0, 0, 0};
}

Surface ReadJpegWhole(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot read " + path);
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Surface s(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height));
  std::vector<uint8_t> row(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    const auto y = static_cast<int32_t>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int32_t x = 0; x < s.Width; ++x) {
      const uint8_t* p = &row[static_cast<size_t>(x) * 3];
      s.At(x, y) = MakePixel(p[0], p[1], p[2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return s;
}

Pixel UprightAt(const Surface& stored, int o, int32_t x, int32_t y) {
  const int32_t W = stored.Width;
  const int32_t H = stored.Height;
  switch (o) {
    case 2: return stored.At(W - 1 - x, y);
    case 3: return stored.At(W - 1 - x, H - 1 - y);
    case 4: return stored.At(x, H - 1 - y);
    case 5: return stored.At(y, x);
    case 6: return stored.At(y, H - 1 - x);
    case 7: return stored.At(W - 1 - y, H - 1 - x);
    case 8: return stored.At(W - 1 - y, x);
    default: return stored.At(x, y);
  }
}

Surface Upright(const Surface& stored, int o) {
  Surface shown(o >= 5 ? stored.Height : stored.Width, o >= 5 ? stored.Width : stored.Height);
  for (int32_t y = 0; y < shown.Height; ++y)
    for (int32_t x = 0; x < shown.Width; ++x) shown.At(x, y) = UprightAt(stored, o, x, y);
  return shown;
}

void DrawFittedUpright(const Surface& stored, int o, int32_t scale, Surface& target) {
  const int32_t shownWidth = o >= 5 ? stored.Height : stored.Width;
  const int32_t shownHeight = o >= 5 ? stored.Width : stored.Height;
  const Rect fit = ScaleRect(FitPictureRect(shownWidth, shownHeight), scale);
  for (int32_t y = 0; y < fit.Height(); ++y) {
    for (int32_t x = 0; x < fit.Width(); ++x) {
      target.At(fit.Left + x, fit.Top + y) = UprightAt(stored, o, NearestSource(x, fit.Width(), shownWidth),
                                                       NearestSource(y, fit.Height(), shownHeight));
    }
  }
}

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

Surface WriteBmp(const std::string& path, int32_t width, int32_t height, int bitsPerPixel, bool topDown,
                 const PatternFn& pattern) {
  std::vector<Pixel> palette;
  if (bitsPerPixel <= 8) {
    const int colours = 1 << bitsPerPixel;
    for (int i = 0; i < colours; ++i) {
      palette.push_back(MakePixel(static_cast<uint8_t>(i * 255 / (colours - 1)),
                                  static_cast<uint8_t>((i * 97) % 256), static_cast<uint8_t>(255 - i * 255 / (colours - 1))));
    }
  }
  auto nearest = [&palette](Pixel p) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < palette.size(); ++i) {
      const int dr = RedOf(p) - RedOf(palette[i]);
      const int dg = GreenOf(p) - GreenOf(palette[i]);
      const int db = BlueOf(p) - BlueOf(palette[i]);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    return best;
  };

  Surface stored(width, height);
  const uint32_t rowBytes = static_cast<uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
  const uint32_t dataOffset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, dataOffset + rowBytes * static_cast<uint32_t>(height));
  Put32(b, 0);
  Put32(b, dataOffset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(topDown ? -height : height));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bitsPerPixel));
  Put32(b, 0);  // uncompressed
  Put32(b, rowBytes * static_cast<uint32_t>(height));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, static_cast<uint32_t>(palette.size()));
  Put32(b, 0);
  for (Pixel p : palette) Put32(b, p & 0x00FFFFFFu);  // blue, green, red, 0
  for (int32_t i = 0; i < height; ++i) {
    const int32_t y = topDown ? i : height - 1 - i;
    std::vector<uint8_t> row(rowBytes, 0);
    for (int32_t x = 0; x < width; ++x) {
      Pixel p = pattern(x, y);
      if (bitsPerPixel <= 8) {
        const int index = nearest(p);
        p = palette[static_cast<size_t>(index)];
        const int bitPos = x * bitsPerPixel;
        const int shift = 8 - bitsPerPixel - bitPos % 8;
        row[static_cast<size_t>(bitPos / 8)] |= static_cast<uint8_t>(index << shift);
      } else if (bitsPerPixel == 16) {
        const uint32_t r5 = RedOf(p) >> 3, g5 = GreenOf(p) >> 3, b5 = BlueOf(p) >> 3;
        const uint32_t v = (r5 << 10) | (g5 << 5) | b5;
        row[static_cast<size_t>(x) * 2] = static_cast<uint8_t>(v);
        row[static_cast<size_t>(x) * 2 + 1] = static_cast<uint8_t>(v >> 8);
        // stb_image widens 5 bits by bit replication: v · 255 / 31, rounded down.
        auto widen = [](uint32_t c) { return static_cast<uint8_t>(c * 255 / 31); };
        p = MakePixel(widen(r5), widen(g5), widen(b5));
      } else {
        const size_t bytes = static_cast<size_t>(bitsPerPixel / 8);
        row[static_cast<size_t>(x) * bytes] = BlueOf(p);
        row[static_cast<size_t>(x) * bytes + 1] = GreenOf(p);
        row[static_cast<size_t>(x) * bytes + 2] = RedOf(p);
        if (bytes == 4) row[static_cast<size_t>(x) * bytes + 3] = 0;  // unused byte, as most writers leave it
      }
      stored.At(x, y) = p;
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  WriteBytes(path, b);
  return stored;
}

PuzzleBoard BoardFromRows(const std::vector<std::string>& rows) {
  PuzzleBoard board;
  const auto n = static_cast<int32_t>(rows.size());
  board.GridSize = n;
  board.TileSize = PlayAreaSize / n;
  for (int32_t y = 0; y < n; ++y) {
    std::istringstream in(rows[static_cast<size_t>(y)]);
    for (int32_t x = 0; x < n; ++x) {
      int32_t id = 0;
      in >> id;
      Cell& cell = board.Board[x][y];
      cell.Id = id;
      cell.SrcX = (id - 1) / n;
      cell.SrcY = (id - 1) % n;
      cell.HomeId = x * n + y + 1;
      if (id == n * n) {
        board.BlankX = x;
        board.BlankY = y;
      }
    }
  }
  return board;
}

PuzzleBoard SolvedBoard(int32_t gridSize) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < gridSize; ++y) {
    std::string row;
    for (int32_t x = 0; x < gridSize; ++x) row += std::to_string(x * gridSize + y + 1) + " ";
    rows.push_back(row);
  }
  return BoardFromRows(rows);
}

Surface Crop(const Surface& s, const Rect& r) {
  Surface out(r.Width(), r.Height());
  CopyRect(out, out.Bounds(), s, r);
  return out;
}

int64_t DifferingPixels(const Surface& s, const Rect& a, const Surface& t, const Rect& b) {
  int64_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (s.At(a.Left + x, a.Top + y) != t.At(b.Left + x, b.Top + y)) ++count;
  return count;
}

bool AllPixels(const Surface& s, const Rect& r, Pixel p) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if (s.At(x, y) != p) return false;
  return true;
}

std::vector<Pixel> Margin(const Surface& s, int32_t top) {
  std::vector<Pixel> out;
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 400; ++x)
      if (x < 20 || x >= 380 || y < 20 || y >= 380) out.push_back(s.At(x, top + y));
  return out;
}

}  // namespace kobaltix::test
