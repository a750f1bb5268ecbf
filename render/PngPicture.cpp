// PNG decoding through libpng: errors that return to us instead of exiting, and row-streamed drawing of the
// sampled pixels, Adam7 passes included.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "Geometry.h"
#include "PictureLoader.h"

namespace kobaltix {

namespace {

// libpng's own default limits, set here so that they do not depend on how the library was built. A row of the
// widest picture is at most 8 MB as stored (16-bit RGBA) and 4 MB as drawn.
constexpr png_uint_32 MaxPngSide = 1'000'000;

// Deflate turns one bit into at most 129 bytes (a 258-byte match coded in one bit for the length and one for
// the distance), so a file of n bytes can hold at most 1032·n bytes of filtered rows.
constexpr uint64_t MaxInflateRatio = 1032;

enum class Failure { None, LibraryError, EndsEarly, Empty, NotPng, TooShortForSize, UnexpectedLayout, Stopped };

// Everything the guarded steps touch; trivially destructible so that a longjmp skips nothing.
struct PngJob {
  std::jmp_buf Jump;
  char Message[256];
  Failure Failed;
  png_structp Png;
  png_infop Info;
  std::FILE* File;
  // From the header.
  png_uint_32 Width;
  png_uint_32 Height;
  int BitDepth;
  int ColourType;
  bool Interlaced;
  // The drawing: target line y (from the fit's top) samples stored row SourceRow[y]; target column x (from
  // its left) samples stored column SourceColumn[x]. Both rise with y and x.
  Pixel* First;  // the fit's top-left pixel on the target
  size_t Stride;
  int32_t Lines;
  int32_t Columns;
  const int32_t* SourceRow;
  const int32_t* SourceColumn;
  int32_t* PassColumn;  // per target column, its pixel's index in the pass row being read, or −1
  png_bytep Row;        // one row as drawn: red, green, blue (and alpha) bytes for each pixel of the stored width
  int Channels;         // bytes a pixel in Row: 3, or 4 with alpha
  const StillWantedFn* StillWanted;  // asked before every row; or null
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  if (job->Failed == Failure::None) {
    job->Failed = Failure::LibraryError;
    std::snprintf(job->Message, sizeof job->Message, "%s", message);
  }
  std::longjmp(job->Jump, 1);
}

// Warnings (damaged ancillary chunks, extra data after the picture) change nothing we draw.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromFile(png_structp png, png_bytep data, size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, job->File) != length) {
    job->Failed = Failure::EndsEarly;
    png_error(png, "the file ends early");
  }
}

// Filtered bytes the picture's rows take in the file, filter bytes included: what the image data must
// inflate to. Interlaced pictures store each Adam7 pass as rows of its own; libpng leaves out empty passes.
uint64_t FilteredBytes(const PngJob& job) {
  const int channels = job.ColourType == PNG_COLOR_TYPE_GRAY || job.ColourType == PNG_COLOR_TYPE_PALETTE ? 1
                       : job.ColourType == PNG_COLOR_TYPE_GRAY_ALPHA                                     ? 2
                       : job.ColourType == PNG_COLOR_TYPE_RGB                                            ? 3
                                                                                                         : 4;
  const uint64_t bitsPerPixel = static_cast<uint64_t>(channels) * static_cast<uint64_t>(job.BitDepth);
  auto rows = [&](uint64_t count, uint64_t width) { return count * ((width * bitsPerPixel + 7) / 8 + 1); };
  if (!job.Interlaced) return rows(job.Height, job.Width);
  uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const uint64_t width = PNG_PASS_COLS(static_cast<uint64_t>(job.Width), pass);
    const uint64_t height = PNG_PASS_ROWS(static_cast<uint64_t>(job.Height), pass);
    if (width != 0 && height != 0) total += rows(height, width);
  }
  return total;
}

// Reads the signature and every chunk up to the image data, and sets the output to 8-bit RGBA.
// Returns false after an error (job.Failed). No object with a destructor may live in this frame: libpng's
// errors longjmp back into it.
bool ReadHeaderGuarded(PngJob& job) {
  if (setjmp(job.Jump) != 0) return false;

  png_byte signature[8];
  const size_t got = std::fread(signature, 1, sizeof signature, job.File);
  if (got == 0) {
    job.Failed = Failure::Empty;
    return false;
  }
  if (got < sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
    job.Failed = Failure::NotPng;
    return false;
  }
  job.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (job.Png == nullptr) return false;
  job.Info = png_create_info_struct(job.Png);
  if (job.Info == nullptr) return false;
  png_set_read_fn(job.Png, &job, ReadFromFile);
  png_set_sig_bytes(job.Png, sizeof signature);
  png_set_user_limits(job.Png, MaxPngSide, MaxPngSide);
  // Only the chunks that say what the pixels are count: every ancillary chunk but tRNS is passed over unread,
  // so gamma, colour profiles (gAMA, cHRM, sRGB, iCCP), text and the rest are ignored, as the JPEG path
  // ignores ICC data.
  png_set_keep_unknown_chunks(job.Png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(job.Png, job.Info);

  job.Width = png_get_image_width(job.Png, job.Info);
  job.Height = png_get_image_height(job.Png, job.Info);
  job.BitDepth = png_get_bit_depth(job.Png, job.Info);
  job.ColourType = png_get_color_type(job.Png, job.Info);
  job.Interlaced = png_get_interlace_type(job.Png, job.Info) != PNG_INTERLACE_NONE;

  // Every colour type and depth comes out as 8-bit red, green, blue, and alpha where the picture has any.
  png_set_expand(job.Png);  // palette to RGB, grey below 8 bits to 8 bits, tRNS to an alpha channel
  // 16-bit samples to 8 bits rounded to nearest (v · 255 / 65535), not truncated to the high byte as
  // png_set_strip_16 does, which is off by one for about half the values; also what libpng's own simplified
  // reader gives, so a full decode and ours agree.
  png_set_scale_16(job.Png);
  png_set_gray_to_rgb(job.Png);
  // No png_set_interlace_handling: each Adam7 pass is handed out as rows of its own, so no row of the whole
  // picture is ever put together (see DrawRowsGuarded).
  return true;
}

// One stretch of rows as libpng hands them out: an Adam7 pass, or the whole picture when not interlaced.
// Its row r is stored row FirstRow + r·RowStep, its pixel c stored column FirstColumn + c·ColumnStep.
struct PassGrid {
  int32_t Rows;
  int32_t Columns;
  int32_t FirstRow;
  int32_t RowStep;
  int32_t FirstColumn;
  int32_t ColumnStep;
};

PassGrid PassOf(const PngJob& job, int pass) {
  const auto width = static_cast<int32_t>(job.Width);
  const auto height = static_cast<int32_t>(job.Height);
  if (!job.Interlaced) return {height, width, 0, 1, 0, 1};
  return {static_cast<int32_t>(PNG_PASS_ROWS(job.Height, pass)),
          static_cast<int32_t>(PNG_PASS_COLS(job.Width, pass)),
          PNG_PASS_START_ROW(pass),
          1 << PNG_PASS_ROW_SHIFT(pass),
          PNG_PASS_START_COL(pass),
          1 << PNG_PASS_COL_SHIFT(pass)};
}

// Reads every row of every pass and lays each sampled pixel over the target as its row goes by.
// Returns false after an error (job.Failed). No object with a destructor may live in this frame.
//
// Adam7 is read pass by pass, without libpng's interlace handling, which would build the picture's rows from
// all seven passes, and so hold every row until the last pass. A pixel lies in exactly one pass; a pass row
// belongs to one stored row and holds the pixels of that row at the pass's columns. So when the pass row of a
// sampled stored row goes by, the target columns whose stored column the pass holds take their pixel from it,
// and after the seven passes every target pixel has been drawn exactly once. Nothing is kept between rows.
bool DrawRowsGuarded(PngJob& job) {
  if (setjmp(job.Jump) != 0) return false;

  png_read_update_info(job.Png, job.Info);
  // Alpha where the picture has an alpha channel or a tRNS chunk that libpng took; the others are opaque.
  job.Channels = png_get_channels(job.Png, job.Info);
  if (png_get_bit_depth(job.Png, job.Info) != 8 || (job.Channels != 3 && job.Channels != 4) ||
      png_get_rowbytes(job.Png, job.Info) != static_cast<size_t>(job.Width) * static_cast<size_t>(job.Channels)) {
    job.Failed = Failure::UnexpectedLayout;
    return false;
  }
  const int passes = job.Interlaced ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const PassGrid grid = PassOf(job, pass);
    if (grid.Rows == 0 || grid.Columns == 0) continue;  // libpng hands out no rows for an empty pass
    for (int32_t x = 0; x < job.Columns; ++x) {
      const int32_t offset = job.SourceColumn[x] - grid.FirstColumn;
      job.PassColumn[x] = offset >= 0 && offset % grid.ColumnStep == 0 ? offset / grid.ColumnStep : -1;
    }
    int32_t line = 0;  // the first target line whose stored row is not above the row being read
    // Every row of the picture is read here, one at a time: the one place to stop between rows.
    for (int32_t r = 0; r < grid.Rows; ++r) {
      if (job.StillWanted != nullptr && !(*job.StillWanted)()) {
        job.Failed = Failure::Stopped;
        return false;
      }
      const int32_t storedRow = grid.FirstRow + r * grid.RowStep;
      while (line < job.Lines && job.SourceRow[line] < storedRow) ++line;
      const bool sampled = line < job.Lines && job.SourceRow[line] == storedRow;
      // libpng inflates, unfilters and converts every row; only a sampled one is copied out.
      png_read_row(job.Png, sampled ? job.Row : nullptr, nullptr);
      for (int32_t y = line; y < job.Lines && job.SourceRow[y] == storedRow; ++y) {
        Pixel* out = job.First + static_cast<size_t>(y) * job.Stride;
        for (int32_t x = 0; x < job.Columns; ++x) {
          const int32_t c = job.PassColumn[x];
          if (c < 0) continue;
          const png_byte* p = job.Row + static_cast<size_t>(c) * static_cast<size_t>(job.Channels);
          out[x] = job.Channels == 4 ? BlendOverPaper(p[0], p[1], p[2], p[3], out[x]) : MakePixel(p[0], p[1], p[2]);
        }
      }
    }
  }
  // The chunks after the image data, to IEND: a file cut off after its last row is as truncated as any.
  png_read_end(job.Png, nullptr);
  return true;
}

std::string Explain(const PngJob& job) {
  switch (job.Failed) {
    case Failure::Empty: return "the file is empty";
    case Failure::NotPng: return "not a PNG file (no PNG signature)";
    case Failure::EndsEarly: return "the picture data ends early (the file is truncated)";
    case Failure::TooShortForSize:
      return "the file is far too short for the " + std::to_string(job.Width) + " × " + std::to_string(job.Height) +
             " pixels its header claims (truncated or damaged)";
    case Failure::UnexpectedLayout: return "not a readable PNG picture (unexpected pixel layout)";
    case Failure::LibraryError:
      if (std::strcmp(job.Message, "Not enough image data") == 0 ||
          std::strcmp(job.Message, "Not enough compressed data") == 0) {
        return "the picture data ends early (the file is truncated or damaged)";
      }
      return std::string("not a readable PNG picture (") + job.Message + ")";
    case Failure::Stopped:
    case Failure::None: break;
  }
  return "not a readable PNG picture (out of memory)";
}

// Owns libpng's structures for the C++ frame that calls the guarded steps.
class PngReader {
 public:
  explicit PngReader(std::FILE* file) { job_.File = file; }
  ~PngReader() {
    if (job_.Png != nullptr) png_destroy_read_struct(&job_.Png, job_.Info != nullptr ? &job_.Info : nullptr, nullptr);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  PngJob& Job() { return job_; }

 private:
  PngJob job_{};
};

}  // namespace

void DrawPngPicture(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawPngPicture(file, target, scale);
}

void DrawPngPicture(PictureFile& file, Surface& target, DeviceScale scale, const StillWantedFn& stillWanted) {
  const std::string& path = file.Path();
  if (!file.IsOpen()) FailOpeningPicture(path, file.OpenError());
  PngReader reader(file.File());
  PngJob& job = reader.Job();
  auto fail = [&] { FailPicture(path, Explain(job)); };

  if (!ReadHeaderGuarded(job)) fail();
  // A header claiming a huge picture over a few bytes of data is refused before anything of its size is
  // allocated or any row inflated.
  if (FilteredBytes(job) > MaxInflateRatio * static_cast<uint64_t>(file.Identity().Size)) {
    job.Failed = Failure::TooShortForSize;
    fail();
  }

  const auto width = static_cast<int32_t>(job.Width);
  const auto height = static_cast<int32_t>(job.Height);
  const Rect fit = ScaleRect(FitPictureRect(width, height), scale);
  std::vector<int32_t> sourceRow(static_cast<size_t>(fit.Height()));
  std::vector<int32_t> sourceColumn(static_cast<size_t>(fit.Width()));
  std::vector<int32_t> passColumn(sourceColumn.size());
  for (int32_t y = 0; y < fit.Height(); ++y) sourceRow[static_cast<size_t>(y)] = NearestSource(y, fit.Height(), height);
  for (int32_t x = 0; x < fit.Width(); ++x) sourceColumn[static_cast<size_t>(x)] = NearestSource(x, fit.Width(), width);
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);  // room for alpha

  job.First = target.Row(fit.Top) + fit.Left;
  job.Stride = static_cast<size_t>(target.Width);
  job.Lines = fit.Height();
  job.Columns = fit.Width();
  job.SourceRow = sourceRow.data();
  job.SourceColumn = sourceColumn.data();
  job.PassColumn = passColumn.data();
  job.Row = row.data();
  job.StillWanted = stillWanted ? &stillWanted : nullptr;
  if (!DrawRowsGuarded(job)) {
    if (job.Failed == Failure::Stopped) throw DecodeStopped();
    fail();
  }
}

}  // namespace kobaltix
