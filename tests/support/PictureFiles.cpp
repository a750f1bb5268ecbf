// Picture files for tests and benchmarks: JPEG writing and reference decoding through libjpeg, BMP by hand.
#include "PictureFiles.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace kobaltix::test {

// Writes JPEG and BMP files whose pixels a test can predict, decodes JPEGs for comparison, and
// patches headers. Pixels come from a callback per pixel or per row; WriteJpeg turns the first
// kind into the second and passes it to WriteJpegRows. BmpBytes builds a whole file in memory and
// reports the colours left after any loss of depth, while WriteBmpRows streams 24-bit rows, and
// both take their headers from BmpHeaders. The helpers that open files throw std::runtime_error
// when they cannot.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  // Opening at the end makes tellg give the file's size, which sizes the buffer before the read
  // starts over from 0. A read that comes up short throws.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// Stores the value low byte first, as BMP fields need it: 0x1234 becomes 34 12. Higher bits are
// dropped, and bytes must already reach past at + 1.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 2; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Depends on x and y alone, so a test can compute any pixel again. At (40, 20) red is 300 % 256 =
// 44, green (100 + 40) % 256 = 140, and blue 230 because 40 / 16 + 20 / 16 = 3 is odd.
Pixel TestPattern(int32_t x, int32_t y) {
  const auto r = static_cast<uint8_t>((x * 7 + y) % 256);
  const auto g = static_cast<uint8_t>((y * 5 + (x / 37) * 40) % 256);
  const auto b = static_cast<uint8_t>(((x / 16 + y / 16) % 2) ? 230 : 20);
  return MakePixel(r, g, b);
}

void WriteJpegRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row,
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
  // Needs in_color_space in place, because it picks the file's colour space from it. It also
  // resets the settings below, so those have to come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.Quality, TRUE);
  if (!options.Grayscale) {
    // Component 0 is luma, as the defaults turn RGB into YCbCr. Chroma stays at 1 × 1, so 2 × 2
    // here means colour at half the width and height.
    info.comp_info[0].h_samp_factor = options.LumaH;
    info.comp_info[0].v_samp_factor = options.LumaV;
  }
  info.arith_code = options.Arithmetic ? TRUE : FALSE;
  // A non-zero RestartRows wins: libjpeg then works the interval out from it and replaces
  // restart_interval.
  info.restart_in_rows = options.RestartRows;
  info.restart_interval = static_cast<unsigned>(options.RestartBlocks);
  if (options.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // Extra markers have to go out after jpeg_start_compress and before the first scanline, so both
  // kinds of block are written here.
  if (options.ExifOrientation != 0) {
    const std::vector<uint8_t> exif = ExifBlock(options.ExifOrientation);
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  for (const std::vector<uint8_t>& block : options.App1Blocks) {
    jpeg_write_marker(&info, JPEG_APP0 + 1, block.data(), static_cast<unsigned>(block.size()));
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  std::vector<uint8_t> grey(options.Grayscale ? static_cast<size_t>(width) : 0);
  while (info.next_scanline < info.image_height) {
    row(static_cast<int32_t>(info.next_scanline), rgb.data());
    // grey is empty for colour files, so this loop does its work for grayscale alone; it takes the
    // green sample as the grey value.
    for (size_t x = 0; x < grey.size(); ++x) grey[x] = rgb[x * 3 + 1];
    JSAMPROW rows[1] = {options.Grayscale ? grey.data() : rgb.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

void WriteJpeg(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
               const JpegOptions& options) {
  WriteJpegRows(
      path, width, height,
      [&](int32_t y, uint8_t* rgb) {
        for (int32_t x = 0; x < width; ++x) {
          const Pixel p = pattern(x, y);
          rgb[x * 3] = RedOf(p);
          rgb[x * 3 + 1] = GreenOf(p);
          rgb[x * 3 + 2] = BlueOf(p);
        }
      },
      options);
}

// Builds a 32-byte payload: the 6-byte EXIF prefix, an 8-byte header, a 2-byte entry count, one
// 12-byte entry and 4 closing bytes. The orientation is cut to one byte but not limited to 1–8.
std::vector<uint8_t> ExifBlock(int orientation, bool bigEndian) {
  const auto o = static_cast<uint8_t>(orientation);
  if (bigEndian) {
    // "MM", 42, IFD0 at 8; one entry: tag 0x0112, type 3 (SHORT), count 1, value in the first two bytes.
    return {'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
            0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, o,  0, 0, 0, 0, 0, 0};
  }
  return {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
          0x12, 0x01, 3,   0,   1, 0, 0,   0,   o,  0, 0, 0, 0, 0, 0, 0};
}

std::vector<uint8_t> JpegClaimingSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
  // A start-of-frame marker (baseline, extended or progressive): length, precision, height, width.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
      jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(height);
      jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header in the JPEG");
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
  // Set after reading the header, which fills in a default, and before starting, which fixes the
  // output format. Grayscale files then arrive as three samples per pixel too, as the loop below
  // expects.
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

namespace {

// The 54 bytes of file header and 40-byte info header, with room for palette entries after them.
std::vector<uint8_t> BmpHeaders(int32_t width, int32_t height, int bitsPerPixel, size_t paletteEntries) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits need 15 bytes, and (120 + 31) /
  // 32 * 4 gives 16.
  const uint32_t rowBytes = static_cast<uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
  const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
  const auto dataOffset = static_cast<uint32_t>(14 + 40 + paletteEntries * 4);
  std::vector<uint8_t> b(dataOffset, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, dataOffset + rowBytes * rows);
  Put32(b, 10, dataOffset);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));  // negative: rows stored top-down
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint32_t>(bitsPerPixel));
  Put32(b, 30, 0);  // uncompressed
  Put32(b, 34, rowBytes * rows);
  Put32(b, 38, 2835);
  Put32(b, 42, 2835);
  Put32(b, 46, static_cast<uint32_t>(paletteEntries));
  return b;
}

}  // namespace

std::vector<uint8_t> BmpBytes(int32_t width, int32_t height, int bitsPerPixel, bool topDown, const PatternFn& pattern,
                              Surface* stored) {
  std::vector<Pixel> palette;
  if (bitsPerPixel <= 8) {
    const int colours = 1 << bitsPerPixel;
    for (int i = 0; i < colours; ++i) {
      // Red rises and blue falls over the palette while green moves in steps of 97, wrapping at
      // 256. One bit per pixel gives (0, 0, 255) and (255, 97, 0).
      palette.push_back(MakePixel(static_cast<uint8_t>(i * 255 / (colours - 1)), static_cast<uint8_t>((i * 97) % 256),
                                  static_cast<uint8_t>(255 - i * 255 / (colours - 1))));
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
      // Strictly less, so the lowest index wins a tie.
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    return best;
  };

  if (stored != nullptr) *stored = Surface(width, height);
  const auto rowBytes = static_cast<size_t>((width * bitsPerPixel + 31) / 32 * 4);
  std::vector<uint8_t> b = BmpHeaders(width, topDown ? -height : height, bitsPerPixel, palette.size());
  for (size_t i = 0; i < palette.size(); ++i) Put32(b, 54 + i * 4, palette[i] & 0x00FFFFFFu);  // blue, green, red, 0
  for (int32_t i = 0; i < height; ++i) {
    // BMP rows run from the bottom up unless the height is negative: with height 3, the first row
    // written is y = 2.
    const int32_t y = topDown ? i : height - 1 - i;
    std::vector<uint8_t> row(rowBytes, 0);
    for (int32_t x = 0; x < width; ++x) {
      Pixel p = pattern(x, y);
      if (bitsPerPixel <= 8) {
        const int index = nearest(p);
        p = palette[static_cast<size_t>(index)];
        const int bitPos = x * bitsPerPixel;
        // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 3 starts at bit 12,
        // so it lands in byte 1 with shift 8 - 4 - 4 = 0.
        const int shift = 8 - bitsPerPixel - bitPos % 8;
        row[static_cast<size_t>(bitPos / 8)] |= static_cast<uint8_t>(index << shift);
      } else if (bitsPerPixel == 16) {
        const uint32_t r5 = RedOf(p) >> 3, g5 = GreenOf(p) >> 3, b5 = BlueOf(p) >> 3;
        const uint32_t v = (r5 << 10) | (g5 << 5) | b5;
        row[static_cast<size_t>(x) * 2] = static_cast<uint8_t>(v);
        row[static_cast<size_t>(x) * 2 + 1] = static_cast<uint8_t>(v >> 8);
        // stb_image widens 5 bits by bit replication: v · 255 / 31, rounded down.
        auto widen = [](uint32_t c) { return static_cast<uint8_t>(c * 255 / 31); };
        // p becomes the colour expected on reading back, for stored: 200 >> 3 is 25, which widens
        // to 205.
        p = MakePixel(widen(r5), widen(g5), widen(b5));
      } else {
        const size_t bytes = static_cast<size_t>(bitsPerPixel / 8);
        row[static_cast<size_t>(x) * bytes] = BlueOf(p);
        row[static_cast<size_t>(x) * bytes + 1] = GreenOf(p);
        row[static_cast<size_t>(x) * bytes + 2] = RedOf(p);
        if (bytes == 4) row[static_cast<size_t>(x) * bytes + 3] = 0;  // unused byte, as most writers leave it
      }
      if (stored != nullptr) stored->At(x, y) = p;
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

Surface WriteBmp(const std::string& path, int32_t width, int32_t height, int bitsPerPixel, bool topDown,
                 const PatternFn& pattern) {
  Surface stored;
  WriteBytes(path, BmpBytes(width, height, bitsPerPixel, topDown, pattern, &stored));
  return stored;
}

// Calls row from the last y down to 0, the file's own order and the reverse of WriteJpegRows, so a
// callback must not rely on rising y. One row is held at a time.
void WriteBmpRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  const std::vector<uint8_t> headers = BmpHeaders(width, height, 24, 0);
  out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  std::vector<uint8_t> bgr(static_cast<size_t>(width * 24 + 31) / 32 * 4, 0);
  for (int32_t y = height - 1; y >= 0; --y) {
    row(y, rgb.data());
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      bgr[3 * x] = rgb[3 * x + 2];
      bgr[3 * x + 1] = rgb[3 * x + 1];
      bgr[3 * x + 2] = rgb[3 * x];
    }
    out.write(reinterpret_cast<const char*>(bgr.data()), static_cast<std::streamsize>(bgr.size()));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace kobaltix::test
