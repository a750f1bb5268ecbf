// HEIF/HEIC decoding through libheif: the container's size claims checked first, then the primary image
// decoded whole, turned and mirrored as its irot/imir boxes say, as 8-bit RGB or RGBA; drawn sampled, its
// transparency laid over the paper.
#include <dlfcn.h>
#include <libheif/heif.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "HeifContainer.h"
#include "PictureLoader.h"
#include "WholePicture.h"

namespace kobaltix {

namespace {

// libheif and the codecs it brings (x265, libde265, aom, dav1d) take longer to load than every other library
// of the game together, so the game does not link them: they are loaded at the first HEIF picture, by
// whichever thread decodes it first. Calls go through Heif().
#define KOBALTIX_HEIF_FUNCTIONS(X)         \
  X(heif_context_alloc)                    \
  X(heif_context_free)                     \
  X(heif_context_get_primary_image_handle) \
  X(heif_context_read_from_reader)         \
  X(heif_context_set_max_decoding_threads) \
  X(heif_decode_image)                     \
  X(heif_image_get_bits_per_pixel)         \
  X(heif_image_get_bits_per_pixel_range)   \
  X(heif_image_get_height)                 \
  X(heif_image_get_plane_readonly)         \
  X(heif_image_get_width)                  \
  X(heif_image_handle_get_height)          \
  X(heif_image_handle_get_ispe_height)     \
  X(heif_image_handle_get_ispe_width)      \
  X(heif_image_handle_get_width)           \
  X(heif_image_handle_has_alpha_channel)   \
  X(heif_image_handle_release)             \
  X(heif_image_has_channel)                \
  X(heif_image_is_premultiplied_alpha)     \
  X(heif_image_release)

struct HeifLibrary {
  bool Loaded = false;
#define KOBALTIX_HEIF_POINTER(name) decltype(&::name) name = nullptr;
  KOBALTIX_HEIF_FUNCTIONS(KOBALTIX_HEIF_POINTER)
#undef KOBALTIX_HEIF_POINTER
};

HeifLibrary LoadHeifLibrary() {
  HeifLibrary library;
  void* handle = dlopen(KOBALTIX_LIBHEIF_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return library;
#define KOBALTIX_HEIF_LOOKUP(name)                                          \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (library.name == nullptr) return library;
  KOBALTIX_HEIF_FUNCTIONS(KOBALTIX_HEIF_LOOKUP)
#undef KOBALTIX_HEIF_LOOKUP
  library.Loaded = true;  // kept loaded for the rest of the run
  return library;
}

const HeifLibrary& HeifFunctions() {
  static const HeifLibrary library = LoadHeifLibrary();
  return library;
}

// The loaded library; throws PictureError for path when it cannot be loaded.
const HeifLibrary& Heif(const std::string& path) {
  const HeifLibrary& library = HeifFunctions();
  if (!library.Loaded) FailPicture(path, "the HEIF library " KOBALTIX_LIBHEIF_SONAME " cannot be loaded");
  return library;
}

struct ContextFree {
  void operator()(heif_context* context) const { HeifFunctions().heif_context_free(context); }
};
struct HandleRelease {
  void operator()(const heif_image_handle* handle) const { HeifFunctions().heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(const heif_image* image) const { HeifFunctions().heif_image_release(image); }
};

std::string Reason(const heif_error& error) {
  std::string message = error.message != nullptr ? error.message : "";
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  const std::string detail = message.empty() ? "" : " (" + message + ")";
  switch (error.code) {
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature: return "the HEIF picture uses a feature the decoder does not support" + detail;
    case heif_error_Memory_allocation_error:
      return error.subcode == heif_suberror_Security_limit_exceeded ? "the picture is too large" + detail
                                                                    : "not enough memory to decode the picture";
    case heif_error_Invalid_input:
      if (error.subcode == heif_suberror_End_of_data) return "the HEIF data ends early (truncated)" + detail;
      return "not a readable HEIF picture" + detail;
    case heif_error_Decoder_plugin_error: return "the HEIF picture's coded data is damaged or ends early" + detail;
    default: return "not a readable HEIF picture" + detail;
  }
}

void Check(const std::string& path, const heif_error& error) {
  if (error.code != heif_error_Ok) FailPicture(path, Reason(error));
}

// libheif reads the descriptor the container check read, never the path again: what is decoded is the file
// whose identity was taken when it was opened.
struct OpenedReader {
  std::FILE* File;
  int64_t Size;
};

int64_t ReaderPosition(void* reader) { return static_cast<int64_t>(ftello(static_cast<OpenedReader*>(reader)->File)); }

int ReaderRead(void* data, size_t size, void* reader) {
  return std::fread(data, 1, size, static_cast<OpenedReader*>(reader)->File) == size ? 0 : 1;
}

int ReaderSeek(int64_t position, void* reader) {
  return fseeko(static_cast<OpenedReader*>(reader)->File, static_cast<off_t>(position), SEEK_SET);
}

heif_reader_grow_status ReaderWaitForSize(int64_t size, void* reader) {
  return size > static_cast<OpenedReader*>(reader)->Size ? heif_reader_grow_status_size_beyond_eof
                                                         : heif_reader_grow_status_size_reached;
}

constexpr heif_reader FileReader{1, ReaderPosition, ReaderRead, ReaderSeek, ReaderWaitForSize};

}  // namespace

void DrawHeifPicture(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawHeifPicture(file, target, scale);
}

void DrawHeifPicture(PictureFile& file, Surface& target, DeviceScale scale, const StillWantedFn& stillWanted) {
  const std::string& path = file.Path();
  CheckHeifContainer(file);
  if (stillWanted && !stillWanted()) throw DecodeStopped();
  const HeifLibrary& heif = Heif(path);
  const std::unique_ptr<heif_context, ContextFree> context(heif.heif_context_alloc());
  if (context == nullptr) FailPicture(path, "not enough memory to decode the picture");
  // libheif keeps its own per-side limit (32768) on ispe and grid sizes; the total checks come first, here
  // and in CheckHeifContainer. The tiles of a grid are decoded one after another on the calling thread:
  // threads of libheif's own would compete with the window for the game's processor time.
  heif.heif_context_set_max_decoding_threads(context.get(), 0);
  OpenedReader reader{file.File(), file.Identity().Size};
  if (fseeko(reader.File, 0, SEEK_SET) != 0) FailPicture(path, std::strerror(errno));
  Check(path, heif.heif_context_read_from_reader(context.get(), &FileReader, &reader, nullptr));
  heif_image_handle* primary = nullptr;
  Check(path, heif.heif_context_get_primary_image_handle(context.get(), &primary));
  const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
  // Both sizes before decoding: the shown one (turned by irot, cropped by clap) and the stored one (ispe).
  CheckWholeDecodeSize(path, heif.heif_image_handle_get_width(primary), heif.heif_image_handle_get_height(primary));
  CheckWholeDecodeSize(path, heif.heif_image_handle_get_ispe_width(primary),
                       heif.heif_image_handle_get_ispe_height(primary));

  // The transformations are libheif's default, applied (irot, imir, clap). EXIF is never read, so an EXIF
  // orientation in the file does not turn the picture a second time. The colours come as planes (RGB 4:4:4),
  // the form libheif assembles a grid in: the same samples as interleaved RGB, without the interleaved copy
  // of the whole picture (36 MB at 12 MP) and its page faults. A deeper sample (10 or 12 bits, a 16-bit word
  // in its plane) keeps its top 8 bits, v >> (bits − 8), which is what libheif's own conversion to 8 bits
  // (convert_hdr_to_8bit) gives, but it makes that conversion only for interleaved output.
  const bool alpha = heif.heif_image_handle_has_alpha_channel(primary) != 0;
  heif_image* decoded = nullptr;
  // libheif 1.15 cannot be stopped halfway: heif_decode_image runs to its end (every tile of a grid, the
  // alpha image, the colour conversion), as heif_context_read_from_reader did. Its progress callbacks report
  // tiles but cannot cancel; a way to abandon a decode needs a later libheif.
  Check(path, heif.heif_decode_image(primary, &decoded, heif_colorspace_RGB, heif_chroma_444, nullptr));
  const std::unique_ptr<heif_image, ImageRelease> image(decoded);

  DecodedRows rows;
  rows.Width = heif.heif_image_get_width(decoded, heif_channel_R);
  rows.Height = heif.heif_image_get_height(decoded, heif_channel_R);
  rows.Alpha = alpha && heif.heif_image_has_channel(decoded, heif_channel_Alpha) != 0;
  // libheif 1.15 hands out premultiplied alpha as stored (the file's prem reference) and cannot turn it
  // straight; the drawing does.
  rows.Premultiplied = rows.Alpha && heif.heif_image_is_premultiplied_alpha(decoded) != 0;
  if (rows.Width <= 0 || rows.Height <= 0)
    FailPicture(path, "not a readable HEIF picture (the decoder gave no pixels)");
  const heif_channel channels[4] = {heif_channel_R, heif_channel_G, heif_channel_B, heif_channel_Alpha};
  for (size_t c = 0; c < (rows.Alpha ? 4u : 3u); ++c) {
    int stride = 0;
    rows.Channel[c] = heif.heif_image_get_plane_readonly(decoded, channels[c], &stride);
    rows.Stride[c] = static_cast<size_t>(stride);
    const int storage = heif.heif_image_get_bits_per_pixel(decoded, channels[c]);
    rows.Step[c] = storage == 16 ? 2 : 1;
    rows.Bits[c] = heif.heif_image_get_bits_per_pixel_range(decoded, channels[c]);
    // Every plane the size of the picture, in bytes or 16-bit words: anything else is not what was asked for.
    if (rows.Channel[c] == nullptr || (storage != 8 && storage != 16) || rows.Bits[c] < 1 || rows.Bits[c] > storage ||
        static_cast<size_t>(stride) < static_cast<size_t>(rows.Width) * rows.Step[c] ||
        heif.heif_image_get_width(decoded, channels[c]) != rows.Width ||
        heif.heif_image_get_height(decoded, channels[c]) != rows.Height) {
      FailPicture(path, "not a readable HEIF picture (the decoder gave no RGB planes of its size)");
    }
  }
  DrawDecodedRows(rows, target, scale);
}

}  // namespace kobaltix
