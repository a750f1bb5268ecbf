// HEIC writing through libheif's x265 encoder, and libheif's reference decode.
#include "HeifFiles.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <libheif/heif.h>

#include "PictureFiles.h"

namespace kobaltix::test {

namespace {

// Encodes RGBA rows to HEIC or AVIF bytes in memory, decodes such files back to straight 8-bit
// RGBA, and patches the size a file claims. HeifBytes and WriteHeifRows both wrap their source in
// a row callback for Encode, which has MakeImage pull the rows one by one and then writes the
// result through AppendBytes. Encoding reports a libheif error through Check as an exception,
// while DecodeHeifWhole answers with an empty picture. FindBox and HeifClaimingSize work on the
// finished bytes alone.
void Check(const heif_error& error, const char* what) {
  if (error.code != heif_error_Ok) throw std::runtime_error(std::string(what) + ": " + error.message);
}

// Fills the picture's samples into a new libheif image at options.BitDepth.
using SampleFn = std::function<void(int32_t y, uint8_t* rgba)>;  // width × 4 bytes of row y

// Asks for one RGBA row at a time and stores it interleaved, so the 8-bit source need not exist as
// a whole. The caller owns the returned image and must release it.
heif_image* MakeImage(int32_t width, int32_t height, const SampleFn& row, const HeifOptions& options) {
  const bool deep = options.BitDepth > 8;
  const heif_chroma chroma = options.Alpha ? (deep ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RGBA)
                                           : (deep ? heif_chroma_interleaved_RRGGBB_LE : heif_chroma_interleaved_RGB);
  heif_image* image = nullptr;
  Check(heif_image_create(width, height, heif_colorspace_RGB, chroma, &image), "heif_image_create");
  Check(heif_image_add_plane(image, heif_channel_interleaved, width, height, options.BitDepth), "heif_image_add_plane");
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const size_t channels = options.Alpha ? 4 : 3;
  const uint32_t top = (1u << options.BitDepth) - 1;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * 4);
  for (int32_t y = 0; y < height; ++y) {
    row(y, rgba.data());
    // The stride can be larger than the row's own bytes, so the start of a row is computed from
    // it.
    uint8_t* out = plane + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      uint8_t* in = &rgba[x * 4];
      // The multiplication happens at 8 bits and in place, before any widening: a colour of 200
      // under alpha 128 becomes (25600 + 127) / 255 = 100.
      if (options.Premultiplied) {
        for (size_t c = 0; c < 3; ++c) in[c] = static_cast<uint8_t>((in[c] * in[3] + 127) / 255);
      }
      for (size_t c = 0; c < channels; ++c) {
        // At 8 bits top is 255 and the sample comes out unchanged. At 10 bits top is 1023, so 200
        // becomes (204600 + 127) / 255 = 802, stored low byte first as 0x22, 0x03.
        const uint32_t value = (in[c] * top + 127) / 255;
        if (deep) {
          out[(x * channels + c) * 2] = static_cast<uint8_t>(value);
          out[(x * channels + c) * 2 + 1] = static_cast<uint8_t>(value >> 8);
        } else {
          out[x * channels + c] = static_cast<uint8_t>(value);
        }
      }
    }
  }
  if (options.Premultiplied) heif_image_set_premultiplied_alpha(image, 1);
  return image;
}

// Called back by heif_context_write with the vector that Encode passed as userdata. Appending
// instead of assigning keeps the file whole if libheif delivers it in several pieces.
heif_error AppendBytes(heif_context*, const void* data, size_t size, void* userdata) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(userdata);
  bytes->insert(bytes->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  return {heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

std::vector<uint8_t> Encode(int32_t width, int32_t height, const SampleFn& row, const HeifOptions& options) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* rawEncoder = nullptr;
  Check(heif_context_get_encoder_for_format(context.get(), options.Av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                            &rawEncoder),
        "encoder");
  const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(rawEncoder, heif_encoder_release);
  heif_encoder_set_logging_level(encoder.get(), 0);
  if (options.Av1) {
    Check(heif_encoder_set_parameter_integer(encoder.get(), "speed", 9), "aom speed");
  } else {
    Check(heif_encoder_set_parameter_string(encoder.get(), "preset", options.Preset), "x265 preset");
  }
  if (options.Lossless) {
    Check(heif_encoder_set_lossless(encoder.get(), 1), "lossless");
  } else {
    Check(heif_encoder_set_lossy_quality(encoder.get(), options.Quality), "quality");
  }
  const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(MakeImage(width, height, row, options),
                                                                       heif_image_release);
  const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> encoding(heif_encoding_options_alloc(),
                                                                                          heif_encoding_options_free);
  encoding->save_alpha_channel = options.Alpha ? 1 : 0;
  encoding->macOS_compatibility_workaround = options.GridForOddSizes ? 1 : 0;
  encoding->image_orientation = static_cast<heif_orientation>(options.Orientation);
  heif_image_handle* handle = nullptr;
  Check(heif_context_encode_image(context.get(), image.get(), encoder.get(), encoding.get(), &handle), "encode");
  // The block hangs on the encoded image's handle, so it has to be added before the handle is
  // released and before the file is written out.
  if (options.ExifOrientation != 0) {
    const std::vector<uint8_t> exif = ExifBlock(options.ExifOrientation);
    Check(heif_context_add_exif_metadata(context.get(), handle, exif.data(), static_cast<int>(exif.size())), "EXIF");
  }
  heif_image_handle_release(handle);
  std::vector<uint8_t> bytes;
  heif_writer writer{};
  writer.writer_api_version = 1;
  writer.write = AppendBytes;
  Check(heif_context_write(context.get(), &writer, &bytes), "write");
  return bytes;
}

}  // namespace

std::vector<uint8_t> HeifBytes(const RgbaPicture& picture, const HeifOptions& options) {
  auto row = [&picture](int32_t y, uint8_t* rgba) {
    std::memcpy(rgba, picture.At(0, y), static_cast<size_t>(picture.Width) * 4);
  };
  return Encode(picture.Width, picture.Height, row, options);
}

void WriteHeif(const std::string& path, const RgbaPicture& picture, const HeifOptions& options) {
  WriteBytes(path, HeifBytes(picture, options));
}

void WriteHeifRows(const std::string& path, int32_t width, int32_t height,
                   const std::function<void(int32_t, uint8_t*)>& row, const HeifOptions& options) {
  // One RGB row, reused for every y, so row has to fill all width × 3 bytes each time or the
  // previous row's samples show through.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  auto rgbaRow = [&](int32_t y, uint8_t* rgba) {
    row(y, rgb.data());
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      std::memcpy(rgba + x * 4, &rgb[x * 3], 3);
      rgba[x * 4 + 3] = 255;
    }
  };
  // Every pixel has alpha 255 here, so an alpha image would carry nothing; the caller's Alpha is
  // overridden.
  HeifOptions opaque = options;
  opaque.Alpha = false;
  WriteBytes(path, Encode(width, height, rgbaRow, opaque));
}

RgbaPicture DecodeHeifWhole(const std::string& path) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok ||
      heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) {
    return {};
  }
  const std::unique_ptr<const heif_image_handle, void (*)(const heif_image_handle*)> handle(rawHandle,
                                                                                            heif_image_handle_release);
  const bool alpha = heif_image_handle_has_alpha_channel(rawHandle) != 0;
  const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(heif_decoding_options_alloc(),
                                                                                         heif_decoding_options_free);
  options->convert_hdr_to_8bit = 1;
  heif_image* rawImage = nullptr;
  if (heif_decode_image(rawHandle, &rawImage, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
          .code != heif_error_Ok) {
    return {};
  }
  const std::unique_ptr<const heif_image, void (*)(const heif_image*)> image(rawImage, heif_image_release);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(rawImage, heif_channel_interleaved, &stride);
  RgbaPicture picture(heif_image_get_width(rawImage, heif_channel_interleaved),
                      heif_image_get_height(rawImage, heif_channel_interleaved));
  const size_t channels = alpha ? 4 : 3;
  const bool premultiplied = alpha && heif_image_is_premultiplied_alpha(rawImage) != 0;
  for (int32_t y = 0; y < picture.Height; ++y) {
    const uint8_t* in = plane + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int32_t x = 0; x < picture.Width; ++x) {
      uint8_t* out = picture.At(x, y);
      // Set before the copy on purpose: with three channels the copy leaves this 255 alone, with
      // four it overwrites it with the file's alpha.
      out[3] = 255;
      std::memcpy(out, in + static_cast<size_t>(x) * channels, channels);
      if (premultiplied) {
        for (size_t c = 0; c < 3; ++c) {
          // Undoes the multiplication, with half the alpha added for rounding: 100 under alpha 128
          // gives (25500 + 64) / 128 = 199, one below the 200 that MakeImage turns into 100. Lossy
          // coding can leave a colour above its alpha, such as 130 over 128, which gives 259 and
          // is cut to 255.
          const int straight = out[3] == 0 ? 0 : (out[c] * 255 + out[3] / 2) / out[3];
          out[c] = static_cast<uint8_t>(straight > 255 ? 255 : straight);
        }
      }
    }
  }
  return picture;
}

size_t FindBox(const std::vector<uint8_t>& bytes, const char* type, size_t from) {
  // i stands on the type field, four bytes into a box, so a box that begins exactly at from is
  // still found. This is a plain byte scan that does not follow box sizes, which lets it reach
  // nested boxes without parsing their parents.
  for (size_t i = from + 4; i + 4 <= bytes.size(); ++i) {
    if (std::memcmp(&bytes[i], type, 4) == 0) return i - 4;
  }
  return std::string::npos;
}

std::vector<uint8_t> HeifClaimingSize(std::vector<uint8_t> heif, uint32_t width, uint32_t height) {
  size_t ispe = FindBox(heif, "ispe");
  if (ispe == std::string::npos) throw std::runtime_error("no ispe box in the HEIF file");
  // Starting one byte later keeps the search from returning the same box again.
  for (; ispe != std::string::npos; ispe = FindBox(heif, "ispe", ispe + 1)) {
    // Size, type, version and flags (4 bytes each), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
      // The highest byte goes first: a width of 70000 (0x00011170) is written as 00 01 11 70.
      heif[ispe + 12 + static_cast<size_t>(i)] = static_cast<uint8_t>(width >> (24 - 8 * i));
      heif[ispe + 16 + static_cast<size_t>(i)] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
  }
  return heif;
}

}  // namespace kobaltix::test
