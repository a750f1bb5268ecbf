// WebP decoding through libwebp: a still picture decoded whole into our memory, an animation's first frame
// as libwebpdemux's animation decoder composes it on the canvas; drawn sampled, transparency over the paper.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <webp/decode.h>
#include <webp/demux.h>

#include "PictureLoader.h"
#include "WholePicture.h"

namespace kobaltix {

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The WebP data of a file: its RIFF container, "RIFF", the size of what follows, "WEBP". Only the bytes the
// container claims are read, so a huge file with a small WebP at its start costs no more than the WebP. The
// bytes lie in PictureMemory: a fresh 3 MB of small pages would cost the decode of a phone photo 10 ms of page
// faults on a machine where they are dear.
class WebpData {
 public:
  explicit WebpData(PictureFile& opened) {
    const std::string& path = opened.Path();
    if (!opened.IsOpen()) FailPicture(path, std::strerror(opened.OpenError()));
    std::FILE* file = opened.File();
    if (opened.Identity().Size == 0) FailPicture(path, "the file is empty");
    uint8_t head[12];
    const size_t headSize = std::fread(head, 1, sizeof head, file);
    if (headSize < sizeof head || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WEBP", 4) != 0) {
      FailPicture(path, "not a WebP file (no RIFF/WEBP header)");
    }
    const uint64_t claimed = uint64_t{Le32(head + 4)} + 8;
    const auto fileSize = static_cast<uint64_t>(opened.Identity().Size);
    size_ = static_cast<size_t>(claimed < fileSize ? claimed : fileSize);
    // A container claiming less than its own header would leave nothing to read and no room for the header.
    if (size_ < sizeof head) FailPicture(path, "not a readable WebP picture (the RIFF container is too short)");
    bytes_.emplace(size_, path);
    std::memcpy(bytes_->Data(), head, sizeof head);
    const size_t rest = size_ - sizeof head;
    if (std::fread(bytes_->Data() + sizeof head, 1, rest, file) != rest) FailPicture(path, std::strerror(errno));
  }

  const uint8_t* Data() const { return bytes_->Data(); }
  size_t Size() const { return size_; }

 private:
  std::optional<PictureMemory> bytes_;
  size_t size_ = 0;
};

std::string Reason(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the WebP data ends early (truncated)";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "the WebP picture uses a feature the decoder does not support";
    case VP8_STATUS_OUT_OF_MEMORY: return "not enough memory to decode the picture";
    default: return "not a readable WebP picture (damaged data)";
  }
}

// A still picture (lossy, lossless, with or without alpha): decoded whole, as RGBA when the file says it has
// alpha and as RGB otherwise (a quarter less memory to fill), into memory we hold, then sampled. libwebp's
// incremental decoder would deliver rows as the data arrives, but into the same whole-picture buffer: libwebp
// has no way to hand out rows and forget them, so it would save nothing but the file's own bytes.
void DrawStill(const std::string& path, const WebpData& file, const WebPBitstreamFeatures& features, Surface& target,
               DeviceScale scale) {
  const bool alpha = features.has_alpha != 0;
  const size_t stride = static_cast<size_t>(features.width) * (alpha ? 4 : 3);
  PictureMemory memory(stride * static_cast<size_t>(features.height), path);
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) FailPicture(path, "the WebP decoder does not match its header");
  config.output.colorspace = alpha ? MODE_RGBA : MODE_RGB;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = memory.Data();
  config.output.u.RGBA.stride = static_cast<int>(stride);
  config.output.u.RGBA.size = memory.Size();
  const VP8StatusCode status = WebPDecode(file.Data(), file.Size(), &config);
  if (status != VP8_STATUS_OK) FailPicture(path, Reason(status));
  DrawDecodedRows(InterleavedRows(memory.Data(), stride, features.width, features.height, alpha), target, scale);
}

struct AnimationDecoderDelete {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// An animation: the first frame as the animation decoder composes it on the transparent canvas (the frame
// at its offset, transparent around it), as RGBA with straight alpha. The container is checked first, so
// that a file cut short is named as such.
void DrawFirstFrame(const std::string& path, const WebpData& file, Surface& target, DeviceScale scale) {
  const WebPData data{file.Data(), file.Size()};
  WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
  WebPDemuxer* demuxer = WebPDemuxPartial(&data, &state);
  WebPDemuxDelete(demuxer);
  if (state == WEBP_DEMUX_PARSE_ERROR) FailPicture(path, "not a readable WebP animation (damaged data)");
  if (state != WEBP_DEMUX_DONE) FailPicture(path, "the WebP data ends early (truncated)");

  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) FailPicture(path, "the WebP decoder does not match its header");
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const std::unique_ptr<WebPAnimDecoder, AnimationDecoderDelete> decoder(WebPAnimDecoderNew(&data, &options));
  if (decoder == nullptr) FailPicture(path, "not a readable WebP animation (damaged data)");
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) FailPicture(path, "not a readable WebP animation");
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) {
    FailPicture(path, "not a readable WebP animation (its first frame is damaged)");
  }
  const auto width = static_cast<int32_t>(info.canvas_width);
  const auto height = static_cast<int32_t>(info.canvas_height);
  DrawDecodedRows(InterleavedRows(canvas, static_cast<size_t>(width) * 4, width, height, true), target, scale);
}

}  // namespace

void DrawWebpPicture(const std::string& path, Surface& target, DeviceScale scale) {
  PictureFile file(path);
  DrawWebpPicture(file, target, scale);
}

void DrawWebpPicture(PictureFile& opened, Surface& target, DeviceScale scale, const StillWantedFn& stillWanted) {
  const std::string& path = opened.Path();
  const WebpData file(opened);
  // The header alone gives the size (an animation's canvas), so a huge claim is refused before decoding.
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(file.Data(), file.Size(), &features);
  if (status != VP8_STATUS_OK) FailPicture(path, Reason(status));
  CheckWholeDecodeSize(path, features.width, features.height);
  // libwebp decodes the whole picture in one call: the last point to stop before it.
  if (stillWanted && !stillWanted()) throw DecodeStopped();
  if (features.has_animation) {
    DrawFirstFrame(path, file, target, scale);
  } else {
    DrawStill(path, file, features, target, scale);
  }
}

}  // namespace kobaltix
