// PNG files for tests and benchmarks: writing through libpng row by row, the simplified reader as reference,
// and CRC-correct chunk edits.
#include "PngFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <png.h>
#include <zlib.h>

namespace kobaltix::test {

namespace {

using Rgba16RowFn = std::function<void(int32_t y, Rgba16* row)>;

// Everything the guarded write touches; trivially destructible so that libpng's longjmp skips nothing.
struct WriteJob {
  // Opened and closed by WriteRows; the guarded code only writes through it, so a jump out of
  // libpng leaves nothing here to close.
  std::FILE* File;
  png_structp Png;
  png_infop Info;
  int32_t Width;
  int32_t Height;
  const PngOptions* Options;
  const Rgba16RowFn* Row;
  // Wide and Packed point into vectors owned by WriteRows, which outlive the guarded call.
  Rgba16* Wide;      // one row as the pattern gives it
  png_bytep Packed;  // the same row as stored
};

// Grey and palette files share the default: one sample per pixel, a grey level or an index. The
// result has to agree with the count Samples returns, because Pack clears its row by this number
// and fills it by the other.
int Channels(PngColour colour) {
  switch (colour) {
    case PngColour::GreyAlpha: return 2;
    case PngColour::Rgb: return 3;
    case PngColour::Rgba: return 4;
    default: return 1;
  }
}

int ColourType(PngColour colour) {
  switch (colour) {
    case PngColour::Grey: return PNG_COLOR_TYPE_GRAY;
    case PngColour::GreyAlpha: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngColour::Palette: return PNG_COLOR_TYPE_PALETTE;
    case PngColour::Rgb: return PNG_COLOR_TYPE_RGB;
    case PngColour::Rgba: return PNG_COLOR_TYPE_RGB_ALPHA;
  }
  // Reached only by a value that is none of the enumerators.
  return PNG_COLOR_TYPE_RGB;
}

// The samples of one pixel as stored, each at the file's depth.
int Samples(const Rgba16& p, PngColour colour, int depth, uint32_t* out) {
  // Keeps the top depth bits: 0x8A1F becomes 0x8A at depth 8, 0x8 at depth 4 and 1 at depth 1. At
  // depth 16 the shift is 0 and the value stays whole.
  auto q = [depth](uint16_t v) { return static_cast<uint32_t>(v >> (16 - depth)); };
  switch (colour) {
    case PngColour::Grey:
    case PngColour::Palette: out[0] = q(p.G); return 1;
    case PngColour::GreyAlpha:
      out[0] = q(p.G);
      out[1] = q(p.A);
      return 2;
    case PngColour::Rgb:
      out[0] = q(p.R);
      out[1] = q(p.G);
      out[2] = q(p.B);
      return 3;
    case PngColour::Rgba:
      out[0] = q(p.R);
      out[1] = q(p.G);
      out[2] = q(p.B);
      out[3] = q(p.A);
      return 4;
  }
  return 0;
}

// Packs a row of pixels: samples below 8 bits from the high bits of each byte down, 16-bit ones big-endian.
void Pack(const Rgba16* row, int32_t width, PngColour colour, int depth, png_bytep out) {
  // The row has to start at zero because samples of 8 bits and fewer are ORed in, and the buffer
  // still holds the previous row. The size rounds up to whole bytes: 5 grey pixels at depth 1 give
  // (5 + 7) / 8 = 1 byte.
  std::memset(out, 0, (static_cast<size_t>(width) * static_cast<size_t>(Channels(colour) * depth) + 7) / 8);
  size_t bit = 0;
  for (int32_t x = 0; x < width; ++x) {
    uint32_t samples[4];
    const int n = Samples(row[x], colour, depth, samples);
    for (int i = 0; i < n; ++i) {
      if (depth == 16) {
        out[bit / 8] = static_cast<png_byte>(samples[i] >> 8);
        out[bit / 8 + 1] = static_cast<png_byte>(samples[i]);
      } else {
        // The first sample lands in the highest bits: at depth 2 the second sample has bit = 2, so
        // it shifts by 8 - 2 - 2 = 4 into bits 5 and 4. Depths 1, 2, 4 and 8 divide a byte evenly,
        // so no sample straddles two bytes.
        out[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - depth - static_cast<int>(bit % 8)));
      }
      bit += static_cast<size_t>(depth);
    }
  }
}

// Does all the libpng writing that can fail. It owns nothing: the caller frees the structs, the
// file and the buffers whether this returns true or false.
bool WriteGuarded(WriteJob& job) {
  // A libpng error jumps back here with a non-zero value and becomes a plain false. This has to
  // come before the other libpng calls, which would otherwise have no valid place to jump to.
  if (setjmp(png_jmpbuf(job.Png)) != 0) return false;
  const PngOptions& o = *job.Options;
  png_init_io(job.Png, job.File);
  png_set_compression_level(job.Png, o.Level);
  // The header is set before the palette, as libpng checks the number of palette entries against
  // the bit depth.
  png_set_IHDR(job.Png, job.Info, static_cast<png_uint_32>(job.Width), static_cast<png_uint_32>(job.Height), o.BitDepth,
               ColourType(o.Colour), o.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  png_byte alpha[256];
  if (o.Colour == PngColour::Palette) {
    // Depth 8 gives 256 entries and fills both arrays exactly, so a palette file must not ask for
    // a greater depth.
    const int entries = 1 << o.BitDepth;
    for (int i = 0; i < entries; ++i) {
      const Pixel c = PngPaletteColour(i);
      palette[i] = {RedOf(c), GreenOf(c), BlueOf(c)};
      alpha[i] = PngPaletteAlpha(i);
    }
    png_set_PLTE(job.Png, job.Info, palette, entries);
    // Entries beyond the end of a tRNS chunk are opaque by the PNG rules, so leaving out the last
    // one tests a short table. At depth 1 only entry 0 gets an alpha.
    if (o.Transparency) png_set_tRNS(job.Png, job.Info, alpha, entries - 1, nullptr);
  } else if (o.Transparency) {
    (*job.Row)(0, job.Wide);
    // The key goes through the same Samples as the stored rows, so it equals pixel (0, 0) as
    // written. Other pixels that reduce to the same samples turn transparent with it. Row 0 is
    // made once more for this, so a row function must give the same pixels each time it is asked.
    uint32_t key[4];
    Samples(job.Wide[0], o.Colour, o.BitDepth, key);
    png_color_16 colour{};
    if (o.Colour == PngColour::Grey) {
      colour.gray = static_cast<png_uint_16>(key[0]);
    } else {
      colour.red = static_cast<png_uint_16>(key[0]);
      colour.green = static_cast<png_uint_16>(key[1]);
      colour.blue = static_cast<png_uint_16>(key[2]);
    }
    png_set_tRNS(job.Png, job.Info, nullptr, 0, &colour);
  }
  if (o.Gamma != 0) png_set_gAMA_fixed(job.Png, job.Info, o.Gamma);
  // Writes the chunks set above; palette, gamma and transparency must all stand before the image
  // data.
  png_write_info(job.Png, job.Info);
  // libpng takes every row in every pass and keeps of it what the pass holds; rows outside the pass are
  // passed over unread, so they are not made.
  const int passes = png_set_interlace_handling(job.Png);
  // One pass for a plain picture, seven for Adam7: an interlaced picture of 8 rows takes 56 calls
  // of png_write_row.
  for (int pass = 0; pass < passes; ++pass) {
    for (int32_t y = 0; y < job.Height; ++y) {
      if (!o.Interlaced || PNG_ROW_IN_INTERLACE_PASS(y, pass)) {
        (*job.Row)(y, job.Wide);
        Pack(job.Wide, job.Width, o.Colour, o.BitDepth, job.Packed);
      }
      // Called for skipped rows too, because libpng works out the current row and pass by counting
      // these calls.
      png_write_row(job.Png, job.Packed);
    }
  }
  png_write_end(job.Png, nullptr);
  return true;
}

// The common end of all the public writers: they differ only in how they fill a row of Rgba16.
// File, structs and buffers are released before the error is thrown, though a failed write leaves
// a partial file at the path.
void WriteRows(const std::string& path, int32_t width, int32_t height, const Rgba16RowFn& row,
               const PngOptions& options) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::vector<Rgba16> wide(static_cast<size_t>(width));
  // Eight bytes hold the largest pixel, four channels of 16 bits.
  std::vector<png_byte> packed(static_cast<size_t>(width) * 8);
  WriteJob job{file, nullptr, nullptr, width, height, &options, &row, wide.data(), packed.data()};
  job.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (job.Png != nullptr) job.Info = png_create_info_struct(job.Png);
  // Info stays null when either struct could not be made, so this one test covers both failures.
  const bool written = job.Info != nullptr && WriteGuarded(job);
  png_destroy_write_struct(&job.Png, &job.Info);
  std::fclose(file);
  if (!written) throw std::runtime_error("libpng could not write " + path);
}

// The four bytes from at on must exist. 00 00 01 2C reads as 300.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

void PutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

Rgba16 PngTestPattern(int32_t x, int32_t y) {
  if (x < 32 && y < 32) return {0x4D2E, 0x8A1F, 0x23C7, 0x7FFF};
  const auto ux = static_cast<uint32_t>(x);
  const auto uy = static_cast<uint32_t>(y);
  Rgba16 p;
  // The sums are unsigned and wrap on narrowing to 16 bits: x = 100, y = 0 gives 103100 - 65536 =
  // 37564 for red.
  p.R = static_cast<uint16_t>(ux * 1031 + uy * 17);
  p.G = static_cast<uint16_t>(ux * 613 + uy * 1409);
  p.B = static_cast<uint16_t>(ux * ux * 7 + uy * 31337 + ux * uy);
  // Squares of 8 × 8 pixels, numbered along the diagonals: (40, 16) gives 5 + 2 = 7, patch 0 and
  // alpha 0, while (48, 16) gives patch 1 and full alpha.
  const uint32_t patch = (ux / 8 + uy / 8) % 7;
  p.A = patch == 0 ? 0 : patch == 1 ? 0xFFFF : static_cast<uint16_t>(ux * 4099 + uy * 2053);
  return p;
}

Pixel PngPaletteColour(int32_t index) {
  const auto i = static_cast<uint32_t>(index);
  // Each channel wraps at 256: index 3 gives 239, 543 - 512 = 31 and 144. The multipliers are odd,
  // so no two of the 256 entries share a value in any channel.
  return MakePixel(static_cast<uint8_t>(i * 73 + 20), static_cast<uint8_t>(i * 151 + 90),
                   static_cast<uint8_t>(255 - i * 37));
}

uint8_t PngPaletteAlpha(int32_t index) { return index == 0 ? 0 : static_cast<uint8_t>(index * 89 + 40); }

void WritePng(const std::string& path, int32_t width, int32_t height, const Rgba16Fn& pixel,
              const PngOptions& options) {
  WriteRows(
      path, width, height,
      [&](int32_t y, Rgba16* row) {
        for (int32_t x = 0; x < width; ++x) row[x] = pixel(x, y);
      },
      options);
}

void WritePng(const std::string& path, int32_t width, int32_t height, const PatternFn& pattern,
              const PngOptions& options) {
  WritePng(
      path, width, height,
      [&](int32_t x, int32_t y) {
        // Times 257 repeats the byte in both halves, 0x80 to 0x8080 and 0xFF to 0xFFFF, so an
        // 8-bit file gets the original value back and full stays full.
        const Pixel c = pattern(x, y);
        return Rgba16{static_cast<uint16_t>(RedOf(c) * 257), static_cast<uint16_t>(GreenOf(c) * 257),
                      static_cast<uint16_t>(BlueOf(c) * 257), 0xFFFF};
      },
      options);
}

void WritePngRows(const std::string& path, int32_t width, int32_t height, const RgbRowFn& row,
                  const PngOptions& options) {
  // One buffer serves every row, so the row function has to fill all width × 3 bytes on each call.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  WriteRows(
      path, width, height,
      [&](int32_t y, Rgba16* out) {
        row(y, rgb.data());
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = &rgb[static_cast<size_t>(x) * 3];
          out[x] = {static_cast<uint16_t>(p[0] * 257), static_cast<uint16_t>(p[1] * 257),
                    static_cast<uint16_t>(p[2] * 257), 0xFFFF};
        }
      },
      options);
}

namespace {

// libpng's full decode through its classic interface with its own deinterlacing, to 8-bit RGBA: 16-bit
// samples rounded (png_set_scale_16), as the simplified reader does for non-interlaced files. The picture
// and its row pointers live in the caller's frame, which libpng's longjmp does not leave.
bool ReadClassicGuarded(png_structp png, png_infop info, std::FILE* file, RgbaPicture& picture,
                        std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  // Turns palettes into RGB, widens small grey samples to 8 bits and makes tRNS into alpha. With
  // the steps below, every colour type comes out as four bytes per pixel, the opaque filler going
  // only to pictures that still lack alpha.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Puts the requested conversions into effect, so they must all be set before it; the four bytes
  // per pixel used for the buffer hold only from here on.
  png_read_update_info(png, info);
  picture.Width = static_cast<int32_t>(png_get_image_width(png, info));
  picture.Height = static_cast<int32_t>(png_get_image_height(png, info));
  picture.Rgba.resize(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 4);
  rows.resize(static_cast<size_t>(picture.Height));
  // Taken after the resize, since the pointers lead into the picture's storage and would dangle if
  // it grew again.
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = picture.Rgba.data() + y * static_cast<size_t>(picture.Width) * 4;
  png_read_image(png, rows.data());
  // Reads on through the closing chunk, so a file cut off after its pixels still counts as a
  // failure.
  png_read_end(png, nullptr);
  return true;
}

RgbaPicture ReadPngWholeClassic(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot read " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  RgbaPicture picture;
  std::vector<png_bytep> rows;
  const bool read = info != nullptr && ReadClassicGuarded(png, info, file, picture, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  if (!read) throw std::runtime_error("libpng cannot decode " + path);
  return picture;
}

}  // namespace

RgbaPicture ReadPngWhole(const std::string& path) {
  // The simplified reader gets about half the samples of an interlaced 16-bit file wrong when it brings
  // them down to 8 bits (libpng issue 853, in Debian's 1.6.39): such files take the classic way. IHDR's
  // bit depth and interlace method are bytes 24 and 28 of the file.
  unsigned char head[29] = {};
  // The 29 bytes are the signature (8), IHDR's length and type (8) and its data (13). A file that
  // cannot be opened or is shorter falls through to the simplified reader, which reports the
  // error.
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got == sizeof head && head[24] == 16 && head[28] == PNG_INTERLACE_ADAM7) return ReadPngWholeClassic(path);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error("libpng cannot read " + path + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  RgbaPicture picture;
  picture.Width = static_cast<int32_t>(image.width);
  picture.Height = static_cast<int32_t>(image.height);
  // The size depends on the format, so that has to be set first.
  picture.Rgba.resize(PNG_IMAGE_SIZE(image));
  // No background is needed because the format keeps alpha, and a stride of 0 means rows packed
  // without gaps.
  if (png_image_finish_read(&image, nullptr, picture.Rgba.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("libpng cannot decode " + path + ": " + message);
  }
  return picture;
}

// Walks the chunks from behind the 8-byte signature; each takes 12 bytes (length, type, CRC) plus
// its data.
void FixPngCrcs(std::vector<uint8_t>& png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Be32(png, at);
    // The loop condition keeps the subtraction from going below zero. A length that runs past the
    // end stops the walk, leaving that chunk and the rest as they were.
    if (length > png.size() - at - 12) break;
    // The CRC covers type and data but not the length. For IHDR at 8 with 13 bytes of data it runs
    // over bytes 12 to 28 and is stored at 29.
    const auto crc = crc32(0, png.data() + at + 4, length + 4);
    PutBe32(png, at + 8 + length, static_cast<uint32_t>(crc));
    at += 12 + length;
  }
}

void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
  // Width follows the signature, length and type: 8 + 4 + 4 = 16. The vector must hold at least 24
  // bytes.
  PutBe32(png, 16, width);
  PutBe32(png, 20, height);
  FixPngCrcs(png);
}

size_t FindPngChunk(const std::vector<uint8_t>& png, const char* type) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Be32(png, at);
    // The type is compared before the length is checked, so a chunk that claims more data than the
    // file holds is still found. The smallest offset possible is 16, which leaves 0 free to mean
    // none.
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at + 8;
    if (length > png.size() - at - 12) break;
    at += 12 + length;
  }
  return 0;
}

namespace {

// Bits of a deflate stream, least significant first within each byte, as deflate packs them.
class DeflateBits {
 public:
  // value's low count bits, lowest first (header fields, extra bits).
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
  }
  // A Huffman code of length bits, its most significant bit first.
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  // count zero bits at once.
  void Zeros(uint64_t count) {
    Position += count;
    Bytes.resize((Position + 7) / 8, 0);
  }
  std::vector<uint8_t> Bytes;

 private:
  void Bit(uint32_t bit) {
    if (Position % 8 == 0) Bytes.push_back(0);
    if (bit != 0) Bytes.back() |= static_cast<uint8_t>(1u << (Position % 8));
    ++Position;
  }
  uint64_t Position = 0;
};

// A zlib stream of count zero bytes in one dynamic block whose only symbols are the literal 0 (code 10), the
// end of block (11) and a match of 258 (0) at distance 1 (0): every further 258 bytes cost two zero bits.
std::vector<uint8_t> DensestZeros(uint64_t count) {
  DeflateBits bits;
  bits.Put(1, 1);   // the last block
  bits.Put(2, 2);   // dynamic Huffman codes
  bits.Put(29, 5);  // 286 literal/length codes
  bits.Put(0, 5);   // 1 distance code
  bits.Put(14, 4);  // 18 code length codes, in their fixed order
  // Code lengths for the code length symbols 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1:
  // 18 (a run of zeros) takes 1 bit, 1 and 2 take 2 bits.
  const int codeLengthLengths[18] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
  for (int length : codeLengthLengths) bits.Put(static_cast<uint32_t>(length), 3);
  // Their codes: 18 → 0, 1 → 10, 2 → 11.
  const auto length2 = [&] { bits.Code(3, 2); };
  const auto length1 = [&] { bits.Code(2, 2); };
  const auto zeros = [&](uint32_t n) {  // 11 … 138 zero lengths
    bits.Code(0, 1);
    bits.Put(n - 11, 7);
  };
  length2();  // literal 0
  zeros(138);
  zeros(117);  // literals 1 … 255
  length2();   // end of block
  zeros(28);   // lengths 257 … 284
  length1();   // length 285: a match of 258
  length1();   // distance code 0: distance 1
  // The data: one literal 0 (10), then the matches (00), then what is left as literals, then the end (11).
  bits.Code(2, 2);
  const uint64_t rest = count - 1;
  bits.Zeros(2 * (rest / 258));
  for (uint64_t i = 0; i < rest % 258; ++i) bits.Code(2, 2);
  bits.Code(3, 2);

  std::vector<uint8_t> stream = {0x78, 0x01};  // deflate, 32 kB window, no dictionary
  stream.insert(stream.end(), bits.Bytes.begin(), bits.Bytes.end());
  // Adler-32 of zero bytes: the sum of the bytes stays 1, the sum of the sums is the count.
  const uint32_t adler = static_cast<uint32_t>((count % 65521) << 16 | 1);
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<uint8_t>(adler >> shift));
  return stream;
}

void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const size_t at = png.size();
  png.resize(at + 12 + data.size());
  PutBe32(png, at, static_cast<uint32_t>(data.size()));
  std::memcpy(png.data() + at + 4, type, 4);
  if (!data.empty()) std::memcpy(png.data() + at + 8, data.data(), data.size());
  PutBe32(png, at + 8 + data.size(), static_cast<uint32_t>(crc32(0, png.data() + at + 4, data.size() + 4)));
}

}  // namespace

void WriteDensestBlackPng(const std::string& path, uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header(13, 0);
  PutBe32(header, 0, width);
  PutBe32(header, 4, height);
  header[8] = 8;  // bits per sample
  header[9] = 2;  // RGB
  AppendChunk(png, "IHDR", header);
  // Every row: filter type 0, then black pixels, all zero bytes.
  AppendChunk(png, "IDAT", DensestZeros(static_cast<uint64_t>(height) * (1 + 3 * static_cast<uint64_t>(width))));
  AppendChunk(png, "IEND", {});
  WriteBytes(path, png);
}

}  // namespace kobaltix::test
