// JPEG decoding through libjpeg: an error manager that returns to us instead of exiting, row-sampled drawing.
#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "Geometry.h"
#include "PictureLoader.h"

namespace kobaltix {

// libjpeg's 4-byte BGRX output is our pixel word only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. A C++ exception thrown there
// would unwind through libjpeg's C frames, so error_exit longjmps back into DecodeGuarded, a function that
// holds only plain data, and the C++ caller throws once it has returned.
struct JpegErrorManager {
  jpeg_error_mgr Base;  // first member: libjpeg hands back &Base, which is converted to the whole struct
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  int Code;
};

// Everything the guarded decode touches; trivially destructible so that a longjmp skips nothing.
struct JpegJob {
  jpeg_decompress_struct Info;
  JpegErrorManager Error;
  bool Created;
  std::FILE* File;
  Surface* Target;
  int32_t Scale;
};

[[noreturn]] void ExitWithMessage(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegErrorManager*>(info->err);
  error->Code = info->err->msg_code;
  (*info->err->format_message)(info, error->Message);
  std::longjmp(error->Jump, 1);
}

// Picture data that stops early, at the end of the file or at a marker: libjpeg would invent the rest.
bool EndsEarly(int code) { return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER; }

// Warnings about damaged data are ignored, as a viewer would, except picture data that ends early: the
// missing part would be drawn as flat grey (and a tiny file claiming a huge size would be "decoded" at
// length), so such a file is refused like any other undecodable one.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0 && EndsEarly(info->err->msg_code)) ExitWithMessage(info);
}

void OutputMessage(j_common_ptr) {}

// Runs the whole decode. Returns false after a libjpeg error (message in job.Error).
// No object with a destructor may live in this frame: libjpeg's errors longjmp back into it.
bool DecodeGuarded(JpegJob& job) {
  jpeg_decompress_struct& info = job.Info;
  if (setjmp(job.Error.Jump) != 0) return false;

  jpeg_create_decompress(&info);
  job.Created = true;
  // Progressive files keep every coefficient in memory; above this libjpeg stops with an error instead.
  info.mem->max_memory_to_use = 1L << 30;
  jpeg_stdio_src(&info, job.File);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;  // our pixel word: blue, green, red, 0xFF
  jpeg_start_decompress(&info);

  const auto width = static_cast<int32_t>(info.output_width);
  const auto height = static_cast<int32_t>(info.output_height);
  const Rect fit = ScaleRect(FitPictureRect(width, height), job.Scale);
  const int32_t w = fit.Width();
  const int32_t h = fit.Height();

  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * 4, 1);
  auto* columns = static_cast<int32_t*>((*info.mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, sizeof(int32_t) * static_cast<size_t>(w > 0 ? w : 1)));
  for (int32_t x = 0; x < w; ++x) columns[x] = NearestSource(x, w, width);

  // Every row is decoded (the whole picture, as a full decode would give it); only the rows the fit samples
  // are kept, and each is written straight into the target rows that sample it.
  // The arithmetic decoder meets the end of the picture data (a marker) without any warning and fills the
  // rest with zeros: a damaged file of a few bytes claiming 50000 × 50000 pixels would be "decoded" grey for
  // half a minute. A marker other than a restart marker seen while more than two MCU rows are still to come
  // means the data ended early. (Files of several scans have read all their data before the first row.)
  const bool singleScan = !jpeg_has_multiple_scans(&info);
  const JDIMENSION mcuRows = static_cast<JDIMENSION>(info.max_v_samp_factor * info.min_DCT_scaled_size);
  int32_t targetRow = 0;
  while (info.output_scanline < info.output_height) {
    const auto sourceRow = static_cast<int32_t>(info.output_scanline);
    jpeg_read_scanlines(&info, row, 1);
    const int marker = info.unread_marker;
    if (singleScan && marker != 0 && (marker < JPEG_RST0 || marker > JPEG_RST0 + 7) &&
        info.output_height - info.output_scanline > 2 * mcuRows) {
      WARNMS(&info, JWRN_HIT_MARKER);  // refused in EmitMessage like every other early end
    }
    const auto* pixels = reinterpret_cast<const Pixel*>(row[0]);
    while (targetRow < h && NearestSource(targetRow, h, height) == sourceRow) {
      Pixel* out = job.Target->Row(fit.Top + targetRow) + fit.Left;
      for (int32_t x = 0; x < w; ++x) out[x] = pixels[columns[x]];
      ++targetRow;
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

std::string Explain(const JpegErrorManager& error) {
  switch (error.Code) {
    case JERR_INPUT_EMPTY: return "the file is empty";
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER: return "the picture data ends early (the file is truncated or damaged)";
    case JERR_NO_BACKING_STORE:
    case JERR_OUT_OF_MEMORY: return "the picture is too large to decode";
    default: return std::string("not a readable JPEG picture (") + error.Message + ")";
  }
}

}  // namespace

void DrawJpegPicture(const std::string& path, Surface& target, int32_t scale) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    throw PictureError("Cannot open the picture \"" + path + "\": " + std::strerror(errno));
  }
  JpegJob job{};
  job.Info.err = jpeg_std_error(&job.Error.Base);
  job.Error.Base.error_exit = ExitWithMessage;
  job.Error.Base.emit_message = EmitMessage;
  job.Error.Base.output_message = OutputMessage;
  job.File = file;
  job.Target = &target;
  job.Scale = scale;

  const bool decoded = DecodeGuarded(job);
  if (job.Created) jpeg_destroy_decompress(&job.Info);
  std::fclose(file);
  if (!decoded) throw PictureError("Cannot load the picture \"" + path + "\": " + Explain(job.Error));
}

}  // namespace kobaltix
