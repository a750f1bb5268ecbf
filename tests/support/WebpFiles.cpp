// WebP writing through libwebp and libwebpmux, and libwebp's reference decodes.
#include "WebpFiles.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "PictureFiles.h"

namespace kobaltix::test {

// Four encoders by alpha and losslessness, all called with tightly packed rows: the stride is the
// width times 4 or 3 bytes.
std::vector<uint8_t> WebpBytes(const RgbaPicture& picture, const WebpOptions& options) {
  uint8_t* out = nullptr;
  size_t size = 0;
  const int w = picture.Width;
  const int h = picture.Height;
  const auto quality = static_cast<float>(options.Quality);
  if (options.Alpha) {
    const uint8_t* rgba = picture.Rgba.data();
    size = options.Lossless ? WebPEncodeLosslessRGBA(rgba, w, h, w * 4, &out)
                            : WebPEncodeRGBA(rgba, w, h, w * 4, quality, &out);
  } else {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // Copies red, green and blue and skips the fourth byte. Nothing is blended, so a transparent
    // pixel comes out opaque in its stored colour.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) std::memcpy(&rgb[j], &picture.Rgba[i], 3);
    size = options.Lossless ? WebPEncodeLosslessRGB(rgb.data(), w, h, w * 3, &out)
                            : WebPEncodeRGB(rgb.data(), w, h, w * 3, quality, &out);
  }
  // The encoders report failure by returning a size of 0, not by an error code.
  if (size == 0) throw std::runtime_error("libwebp cannot encode the picture");
  std::vector<uint8_t> bytes(out, out + size);
  // The buffer belongs to libwebp's allocator, so it is copied into the vector and given back
  // through WebPFree.
  WebPFree(out);
  return bytes;
}

void WriteWebp(const std::string& path, const RgbaPicture& picture, const WebpOptions& options) {
  WriteBytes(path, WebpBytes(picture, options));
}

// Encodes each frame as a still of its own, pushes it into a mux object and lets the mux write the
// container.
std::vector<uint8_t> AnimatedWebpBytes(int32_t canvasWidth, int32_t canvasHeight,
                                       const std::vector<WebpFrame>& frames) {
  const std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
  auto check = [](WebPMuxError error) {
    if (error != WEBP_MUX_OK) throw std::runtime_error("libwebpmux cannot assemble the animation");
  };
  check(WebPMuxSetCanvasSize(mux.get(), canvasWidth, canvasHeight));
  const WebPMuxAnimParams params{0xFF808080u, 0};  // grey background colour, a hint the decoder ignores
  check(WebPMuxSetAnimationParams(mux.get(), &params));
  for (const WebpFrame& frame : frames) {
    const std::vector<uint8_t> still = WebpBytes(frame.Picture, frame.Options);
    WebPMuxFrameInfo info{};
    // The frame info only points into still, which lives until the end of this loop pass.
    info.bitstream = {still.data(), still.size()};
    info.x_offset = frame.X;
    info.y_offset = frame.Y;
    info.duration = frame.DurationMs;
    info.id = WEBP_CHUNK_ANMF;
    info.dispose_method = frame.DisposeToBackground ? WEBP_MUX_DISPOSE_BACKGROUND : WEBP_MUX_DISPOSE_NONE;
    info.blend_method = frame.Blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
    // The last argument, 1, makes the mux copy the frame's data, since still is gone before the
    // mux is assembled.
    check(WebPMuxPushFrame(mux.get(), &info, 1));
  }
  WebPData assembled;
  WebPDataInit(&assembled);
  check(WebPMuxAssemble(mux.get(), &assembled));
  // WebPMuxAssemble allocates the output and the caller must clear it, so the bytes are copied out
  // first.
  std::vector<uint8_t> bytes(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  return bytes;
}

RgbaPicture DecodeWebpWhole(const std::vector<uint8_t>& bytes) {
  int width = 0;
  int height = 0;
  uint8_t* rgba = WebPDecodeRGBA(bytes.data(), bytes.size(), &width, &height);
  // A refused file gives a picture of 0 × 0, which callers can tell from any real decode.
  if (rgba == nullptr) return {};
  RgbaPicture picture(width, height);
  std::memcpy(picture.Rgba.data(), rgba, picture.Rgba.size());
  WebPFree(rgba);
  return picture;
}

// Takes the file by value and patches that copy. Only the size in the first key frame found
// changes; the container around it stays as it was.
std::vector<uint8_t> WebpClaimingSize(std::vector<uint8_t> lossy, uint16_t width, uint16_t height) {
  static constexpr uint8_t StartCode[] = {0x9D, 0x01, 0x2A};  // the key frame's, right before its sizes
  // Seven bytes must remain at i: three of start code and two each for width and height. Adding on
  // the left keeps a file shorter than 7 bytes from wrapping below zero.
  for (size_t i = 0; i + 7 <= lossy.size(); ++i) {
    if (std::memcmp(&lossy[i], StartCode, sizeof StartCode) == 0) {
      // The mask keeps the 14 size bits and clears the two scaling bits above them. 16383 passes
      // whole, while 20000 would be stored as 3616.
      Put16(lossy, i + 3, width & 0x3FFFu);
      Put16(lossy, i + 5, height & 0x3FFFu);
      return lossy;
    }
  }
  throw std::runtime_error("no key frame in the WebP");
}

RgbaPicture DecodeWebpFirstFrame(const std::vector<uint8_t>& bytes) {
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  // MODE_RGBA gives straight alpha, unlike the premultiplied MODE_rgbA, so the pixels compare
  // directly with an RgbaPicture.
  options.color_mode = MODE_RGBA;
  const WebPData data{bytes.data(), bytes.size()};
  const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                             WebPAnimDecoderDelete);
  WebPAnimInfo info;
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  // The order matters: a null decoder stops the chain before it is used, and info and canvas are
  // read only after both calls succeed.
  if (decoder == nullptr || !WebPAnimDecoderGetInfo(decoder.get(), &info) ||
      !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) {
    return {};
  }
  RgbaPicture picture(static_cast<int32_t>(info.canvas_width), static_cast<int32_t>(info.canvas_height));
  // The canvas belongs to the decoder and goes with it at the end of the scope, hence the copy.
  std::memcpy(picture.Rgba.data(), canvas, picture.Rgba.size());
  return picture;
}

}  // namespace kobaltix::test
