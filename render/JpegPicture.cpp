// JPEG decoding through libjpeg: an error manager that returns to us instead of exiting, the EXIF orientation
// through libexif, row-sampled drawing.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jerror.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>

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
  DeviceScale Scale;
  bool SkipUnsampled;  // pass over the rows the fit does not sample (jpeg_skip_scanlines)
  const JOCTET* Exif;  // the first APP1 block that starts "Exif\0\0", in libjpeg's image pool; or null
  unsigned ExifSize;
  const StillWantedFn* StillWanted;  // asked before every row and every skipped run; or null
  bool Stopped;                      // the decode ended because it was no longer wanted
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

// The next byte of marker data. The stdio source never suspends: at the end of the file it warns (which
// refuses the file) and hands out an end marker.
JOCTET NextByte(j_decompress_ptr info) {
  jpeg_source_mgr& source = *info->src;
  if (source.bytes_in_buffer == 0) (*source.fill_input_buffer)(info);
  --source.bytes_in_buffer;
  return *source.next_input_byte++;
}

// APP1 reader: keeps the first block that starts "Exif\0\0" (at most 65533 bytes) and passes over every
// other APP1 block (XMP and the like) without keeping it, so a file of many blocks costs no memory.
boolean ReadApp1(j_decompress_ptr info) {
  auto& job = *static_cast<JpegJob*>(info->client_data);
  const unsigned high = NextByte(info);
  const unsigned length = (high << 8) | NextByte(info);
  unsigned remaining = length > 2 ? length - 2 : 0;
  static constexpr JOCTET ExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
  JOCTET head[sizeof ExifHeader];
  unsigned got = 0;
  while (got < sizeof head && got < remaining) head[got++] = NextByte(info);
  remaining -= got;
  if (job.Exif != nullptr || got < sizeof head || std::memcmp(head, ExifHeader, sizeof head) != 0) {
    if (remaining > 0) (*info->src->skip_input_data)(info, static_cast<long>(remaining));
    return TRUE;
  }
  auto* block = static_cast<JOCTET*>(
      (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, got + remaining));
  std::memcpy(block, head, got);
  for (unsigned i = 0; i < remaining; ++i) block[got + i] = NextByte(info);
  job.Exif = block;
  job.ExifSize = got + remaining;
  return TRUE;
}

// The EXIF orientation, 1–8, of an "Exif\0\0" block (null: none). A block without the tag, with a value out
// of range or too damaged to read gives 1, the picture as stored.
int32_t ExifOrientation(const JOCTET* block, unsigned size) {
  if (block == nullptr) return 1;
  ExifData* exif = exif_data_new();
  if (exif == nullptr) return 1;
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);  // read what is stored, add nothing
  exif_data_load_data(exif, block, size);
  int32_t orientation = 1;
  const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry != nullptr && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
    const ExifShort value = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    if (value >= 1 && value <= 8) orientation = value;
  }
  exif_data_unref(exif);
  return orientation;
}

int32_t* Indices(jpeg_decompress_struct& info, int32_t count) {
  return static_cast<int32_t*>((*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                        sizeof(int32_t) * static_cast<size_t>(count > 0 ? count : 1)));
}

// How the fit samples the stored picture. A line is a target row, or a target column when the orientation
// turns the picture a quarter (5–8): either way all its pixels come from one stored row, so each decoded row
// is written straight into the lines that sample it and nothing of the picture is buffered.
struct LineSampling {
  int32_t Count;          // lines
  const int32_t* Row;     // stored row of each line, lines numbered in target order
  bool Reversed;          // stored rows fall as line numbers rise (the picture is flipped along the lines)
  int32_t Length;         // pixels along a line
  const int32_t* Column;  // stored column of each pixel along a line
  Pixel* First;           // pixel 0 of line 0 on the target
  size_t LineStep;        // pointer step from one line to the next, and from one pixel to the next along one
  size_t PixelStep;
};

// The stored picture is width × height; orientation is the EXIF value 1–8. The shown picture (width and
// height swapped for 5–8) is fitted at scale into target.
LineSampling SampleLines(jpeg_decompress_struct& info, int32_t width, int32_t height, int32_t orientation,
                         Surface& target, DeviceScale scale) {
  // The orientation as a quarter turn (a transpose) and flips of the shown picture's two axes: shown (x, y)
  // is stored (x', y') before the transpose, with x' = width' − 1 − x when flipX (likewise y).
  const bool turned = orientation >= 5;
  const bool flipX = orientation == 2 || orientation == 3 || orientation == 6 || orientation == 7;
  const bool flipY = orientation == 3 || orientation == 4 || orientation == 7 || orientation == 8;
  const int32_t shownWidth = turned ? height : width;
  const int32_t shownHeight = turned ? width : height;
  const Rect fit = ScaleRect(FitPictureRect(shownWidth, shownHeight), scale);
  const int32_t w = fit.Width();
  const int32_t h = fit.Height();
  // The stored coordinate each target column and each target row samples: for an upright picture a column
  // and a row, for a turned one a row and a column.
  int32_t* byColumn = Indices(info, w);
  for (int32_t x = 0; x < w; ++x) {
    const int32_t d = NearestSource(x, w, shownWidth);
    byColumn[x] = flipX ? shownWidth - 1 - d : d;
  }
  int32_t* byRow = Indices(info, h);
  for (int32_t y = 0; y < h; ++y) {
    const int32_t d = NearestSource(y, h, shownHeight);
    byRow[y] = flipY ? shownHeight - 1 - d : d;
  }
  const auto stride = static_cast<size_t>(target.Width);
  Pixel* first = target.Row(fit.Top) + fit.Left;
  if (turned) return {w, byColumn, flipX, h, byRow, first, 1, stride};
  return {h, byRow, flipY, w, byColumn, first, stride, 1};
}

// Whether libjpeg-turbo's skipping leaves the rows after a skipped run exactly as a full decode gives them.
// It does where no component is stretched vertically, and where one is stretched by 2 through the "fancy"
// upsampling that keeps the neighbouring rows in view (2 × 2 chroma wider than 2 samples, 1 × 2). Where a
// component is stretched vertically without them (vertical factors 3 and 4, 3 × 2 and 4 × 2 chroma, and
// 4:2:0 pictures at most 4 pixels wide, too narrow for the fancy method) the row after a skipped run can
// differ, so such pictures, rare in practice, are decoded row by row.
bool SkipIsExact(const jpeg_decompress_struct& info) {
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    const int across = info.max_h_samp_factor / component.h_samp_factor;
    const int down = info.max_v_samp_factor / component.v_samp_factor;
    if (down == 1 || (down == 2 && (across == 1 || (across == 2 && component.downsampled_width > 2)))) continue;
    return false;
  }
  return true;
}

// Runs the whole decode. Returns false after a libjpeg error (message in job.Error).
// No object with a destructor may live in this frame: libjpeg's errors longjmp back into it.
bool DecodeGuarded(JpegJob& job) {
  jpeg_decompress_struct& info = job.Info;
  if (setjmp(job.Error.Jump) != 0) return false;

  jpeg_create_decompress(&info);
  job.Created = true;
  info.client_data = &job;
  // Progressive files keep every coefficient in memory; above this libjpeg stops with an error instead.
  info.mem->max_memory_to_use = 1L << 30;
  jpeg_stdio_src(&info, job.File);
  jpeg_set_marker_processor(&info, JPEG_APP0 + 1, ReadApp1);
  jpeg_read_header(&info, TRUE);
  const int32_t orientation = ExifOrientation(job.Exif, job.ExifSize);
  info.out_color_space = JCS_EXT_BGRX;  // our pixel word: blue, green, red, 0xFF
  jpeg_start_decompress(&info);

  const auto width = static_cast<int32_t>(info.output_width);
  const auto height = static_cast<int32_t>(info.output_height);
  const LineSampling lines = SampleLines(info, width, height, orientation, *job.Target, job.Scale);
  JSAMPARRAY row =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);

  // Only the rows the fit samples are decoded in full and each is written straight into the lines that
  // sample it, met in stored-row order. Runs of rows in between are passed over with jpeg_skip_scanlines,
  // which still reads their entropy-coded data (so damage there is still found) but leaves out the inverse
  // DCT, upsampling and colour conversion wherever it can; the rows it does produce are exactly those of a
  // full decode. It never skips to the last row: skipping to the end would stop reading the picture data, and
  // an early end after the last sampled row would go unnoticed.
  // Every skip is followed by a read of the row it lands on, never by a second skip. A skip that ends inside
  // an MCU row leaves that MCU row undecoded where no upsampling context is kept (4:4:4, 4:2:2, grey), and
  // libjpeg-turbo's next skip then passes over the rest of it as if its data had been read: the next MCU
  // row's data is taken for it and every row below comes out one MCU row too high.
  // The arithmetic decoder meets the end of the picture data (a marker) without any warning and fills the
  // rest with zeros: a damaged file of a few bytes claiming 50000 × 50000 pixels would be "decoded" grey for
  // half a minute. A marker other than a restart marker seen while more than two MCU rows are still to come
  // means the data ended early. The last row after whose reading that still holds is always read, so this
  // check sees every part of the data it saw when every row was read. (Files of several scans have read all
  // their data before the first row.)
  const bool singleScan = !jpeg_has_multiple_scans(&info);
  const JDIMENSION mcuRows = static_cast<JDIMENSION>(info.max_v_samp_factor * info.min_DCT_scaled_size);
  const bool checked = singleScan && info.output_height > 2 * mcuRows + 1;
  const JDIMENSION lastChecked = checked ? info.output_height - 2 * mcuRows - 2 : 0;
  const bool skip = job.SkipUnsampled && SkipIsExact(info);
  int32_t done = 0;  // lines drawn
  while (info.output_scanline < info.output_height) {
    if (job.StillWanted != nullptr && !(*job.StillWanted)()) {
      job.Stopped = true;
      return false;
    }
    if (skip) {
      const JDIMENSION at = info.output_scanline;
      JDIMENSION wanted = info.output_height - 1;
      if (done < lines.Count)
        wanted = static_cast<JDIMENSION>(lines.Row[lines.Reversed ? lines.Count - 1 - done : done]);
      if (checked && at <= lastChecked && wanted > lastChecked) wanted = lastChecked;
      if (wanted > at) jpeg_skip_scanlines(&info, wanted - at);
    }
    const auto stored = static_cast<int32_t>(info.output_scanline);
    jpeg_read_scanlines(&info, row, 1);
    const auto* pixels = reinterpret_cast<const Pixel*>(row[0]);
    for (; done < lines.Count; ++done) {
      const int32_t line = lines.Reversed ? lines.Count - 1 - done : done;
      if (lines.Row[line] != stored) break;
      Pixel* out = lines.First + static_cast<size_t>(line) * lines.LineStep;
      for (int32_t i = 0; i < lines.Length; ++i)
        out[static_cast<size_t>(i) * lines.PixelStep] = pixels[lines.Column[i]];
    }
    // A restart marker is taken up by the decoder only when the file declares a restart interval; without
    // one it stays unread, and the data has ended as surely as at any other marker.
    const int marker = info.unread_marker;
    const bool pendingRestart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7 && info.restart_interval != 0;
    if (singleScan && marker != 0 && !pendingRestart && info.output_height - info.output_scanline > 2 * mcuRows) {
      WARNMS(&info, JWRN_HIT_MARKER);  // refused in EmitMessage like every other early end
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

void DrawJpeg(PictureFile& file, Surface& target, DeviceScale scale, bool skipUnsampled,
              const StillWantedFn& stillWanted) {
  if (!file.IsOpen()) FailOpeningPicture(file.Path(), file.OpenError());
  JpegJob job{};
  job.Info.err = jpeg_std_error(&job.Error.Base);
  job.Error.Base.error_exit = ExitWithMessage;
  job.Error.Base.emit_message = EmitMessage;
  job.Error.Base.output_message = OutputMessage;
  job.File = file.File();
  job.Target = &target;
  job.Scale = scale;
  job.SkipUnsampled = skipUnsampled;
  job.StillWanted = stillWanted ? &stillWanted : nullptr;

  const bool decoded = DecodeGuarded(job);
  if (job.Created) jpeg_destroy_decompress(&job.Info);
  if (job.Stopped) throw DecodeStopped();
  if (!decoded) FailPicture(file.Path(), Explain(job.Error));
}

}  // namespace

void DrawJpegPicture(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawJpeg(file, target, scale, true, {});
}

void DrawJpegPicture(PictureFile& file, Surface& target, DeviceScale scale, const StillWantedFn& stillWanted) {
  DrawJpeg(file, target, scale, true, stillWanted);
}

void DrawJpegPictureDecodingEveryRow(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawJpeg(file, target, scale, false, {});
}

}  // namespace kobaltix
