// WebP files written on the spot through libwebp (stills) and libwebpmux (animations), and libwebp's own
// full decodes of them, the references the loader is held against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RgbaPicture.h"

namespace kobaltix::test {

struct WebpOptions {
  bool Lossless = false;
  int Quality = 90;    // lossy only
  bool Alpha = false;  // keep the picture's alpha; without it the picture is encoded opaque (RGB)
};

// A still WebP (RIFF container, VP8 or VP8L, with ALPH or VP8X as libwebp writes them). Throws
// std::runtime_error when libwebp refuses.
std::vector<uint8_t> WebpBytes(const RgbaPicture& picture, const WebpOptions& options = {});
void WriteWebp(const std::string& path, const RgbaPicture& picture, const WebpOptions& options = {});

// One frame of an animation: its picture placed at (X, Y) on the canvas (both even, as WebP stores them).
// Blend: laid over what the canvas holds (otherwise replaces it). DisposeToBackground: its rectangle is
// cleared to transparent before the next frame.
struct WebpFrame {
  RgbaPicture Picture;
  int32_t X = 0;
  int32_t Y = 0;
  WebpOptions Options = {.Lossless = true, .Alpha = true};
  bool Blend = true;
  bool DisposeToBackground = false;
  int32_t DurationMs = 100;
};
// An animated WebP of canvasWidth × canvasHeight holding frames in order (VP8X, ANIM, one ANMF each).
std::vector<uint8_t> AnimatedWebpBytes(int32_t canvasWidth, int32_t canvasHeight, const std::vector<WebpFrame>& frames);

// The bytes of a lossy still WebP with the size its key frame claims replaced (14 bits each, no scaling).
// Throws std::runtime_error when there is no key frame.
std::vector<uint8_t> WebpClaimingSize(std::vector<uint8_t> lossy, uint16_t width, uint16_t height);

// libwebp's full decode of a still WebP as RGBA (alpha 255 where the file has none); an empty picture when
// libwebp refuses the file.
RgbaPicture DecodeWebpWhole(const std::vector<uint8_t>& bytes);
// libwebpdemux's animation decoder: the canvas after its first frame, RGBA with straight alpha.
RgbaPicture DecodeWebpFirstFrame(const std::vector<uint8_t>& bytes);

}  // namespace kobaltix::test
