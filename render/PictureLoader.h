// Decoding the picture files (JPEG, BMP, PNG, WebP, HEIF), drawing them fitted into a 400 × 400 image, and the
// table of formats by extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Geometry.h"
#include "PictureFile.h"
#include "Surface.h"

namespace kobaltix {

// A picture that cannot be opened or decoded. The message names the file and says what is wrong.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws PictureError "Cannot load the picture "<name>": <what>", every loader's message for a file it refuses.
[[noreturn]] inline void FailPicture(const std::string& name, const std::string& what) {
  throw PictureError("Cannot load the picture \"" + name + "\": " + what);
}
// Throws PictureError "Cannot open the picture "<name>": <strerror(error)>", the JPEG and PNG loaders' message
// for a file that could not be opened (the others say FailPicture's words with the same reason).
[[noreturn]] inline void FailOpeningPicture(const std::string& name, int error) {
  throw PictureError("Cannot open the picture \"" + name + "\": " + std::strerror(error));
}

// Thrown by a loader once its StillWantedFn said the decode is no longer wanted; the target may then hold part
// of the picture. Not an error of the picture.
class DecodeStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "the decode was stopped"; }
};

// Largest BMP, WebP or HEIF picture the game accepts, in pixels (width × height): each decodes the whole
// picture into memory, so a larger header is refused before anything of its size is allocated (a fuzz target
// may lower it: SetWholeDecodePixelLimit).
constexpr int64_t MaxWholeDecodePixels = 100'000'000;

// One colour channel c with straight (not premultiplied) alpha a laid over the paper's channel p beneath it,
// rounded to nearest: a = 255 gives c, a = 0 gives p.
constexpr uint8_t BlendOverPaper(uint8_t c, uint8_t a, uint8_t p) {
  return static_cast<uint8_t>((c * a + p * (255 - a) + 127) / 255);
}
// The pixel (r, g, b, a) laid over paper, channel by channel.
constexpr Pixel BlendOverPaper(uint8_t r, uint8_t g, uint8_t b, uint8_t a, Pixel paper) {
  return MakePixel(BlendOverPaper(r, a, RedOf(paper)), BlendOverPaper(g, a, GreenOf(paper)),
                   BlendOverPaper(b, a, BlueOf(paper)));
}

// Decodes the JPEG file at path, the whole image at full size in 24-bit colour, turns it upright by its EXIF
// orientation (1–8; none, an unknown value or a damaged EXIF block count as 1, the picture as stored) and draws
// it stretched (nearest neighbour) into ScaleRect(FitPictureRect(W, H), scale) of target, opaque; W × H is the
// upright size, the stored one with width and height swapped for orientations 5–8. scale is the number of
// device pixels per design pixel (DeviceScale, whole or not): the fit's edges are scaled and rounded each on
// its own, and the picture is sampled at the device density, so a 1600-pixel picture at scale 2 shows 800 of
// its own columns; scale 1 is the plain fit.
// Decodes in full only the rows the fit samples and passes over the others with libjpeg's skipping, which
// still reads all the picture data; the drawn pixels equal those of DrawJpegPictureDecodingEveryRow.
// Memory: decodes scanline by scanline and writes each sampled row straight into the target pixels that take
// it (a target row, or for a turned picture a target column), so besides the target it holds one decoded row
// (4 × stored width bytes), two index tables of at most scale.Edge(400) entries, the EXIF block (≤ 64 kB) and
// libjpeg's own row buffers (a few rows of the stored width), whatever the picture's size and orientation.
// Progressive files are the exception: libjpeg keeps their coefficients, capped at 1 GiB.
// Preconditions: scale ≥ 1; target is at least scale.Edge(400) square. Throws PictureError; target may then
// hold part of the picture.
void DrawJpegPicture(const std::string& path, Surface& target, DeviceScale scale = 1);
// The same from a file opened beforehand (a file that could not be opened throws the same error as above).
// stillWanted is asked between rows, and between runs of skipped rows: a single-scan file stops within one
// row; a progressive file reads all its scans before the first row and can stop only after them.
void DrawJpegPicture(PictureFile& file, Surface& target, DeviceScale scale = 1, const StillWantedFn& stillWanted = {});

// The same drawing from a decode of every row, the reference the skipping is held against in tests and
// benchmarks. Same preconditions and errors.
void DrawJpegPictureDecodingEveryRow(const std::string& path, Surface& target, DeviceScale scale = 1);

// Loads the BMP file at path ("BM" signature; 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or
// bit-field coded, bottom-up or top-down) and draws it like DrawJpegPicture, scale included (BMP has no
// orientation tag). A header claiming more than MaxWholeDecodePixels is refused before decoding.
// Preconditions as there. Throws PictureError.
void DrawBmpPicture(const std::string& path, Surface& target, DeviceScale scale = 1);
// The same from a file opened beforehand. stb_image reads the whole picture at once, so stillWanted is asked
// only after it, before the drawing.
void DrawBmpPicture(PictureFile& file, Surface& target, DeviceScale scale = 1, const StillWantedFn& stillWanted = {});

// The PNG, WebP and HEIF loaders draw like DrawJpegPicture, scale included, and lay transparent pixels over
// what target holds beneath them (BlendOverPaper). Preconditions as there. Throw PictureError.
// PNG (libpng): every colour type and bit depth, palettes and tRNS transparency, Adam7 interlacing; 16-bit
// samples rounded to 8 bits; gamma, colour profiles and every other ancillary chunk ignored. Width and height
// up to 1,000,000 each.
// Memory: streams row by row and lays each sampled pixel straight onto the target, interlaced pictures pass by
// pass, so besides the target it holds one row as drawn (4 × width bytes), libpng's two rows as stored (at most
// 8 × width bytes each), three index tables of at most scale.Edge(400) entries and zlib's 32 kB window, whatever the
// height. A header that claims more pixels than the file's bytes can inflate to is refused before any row is
// allocated. Every row is read, so damage and an early end anywhere in the file are found.
void DrawPngPicture(const std::string& path, Surface& target, DeviceScale scale = 1);
// The same from a file opened beforehand. stillWanted is asked before every row, of every Adam7 pass.
void DrawPngPicture(PictureFile& file, Surface& target, DeviceScale scale = 1, const StillWantedFn& stillWanted = {});
// WebP (libwebp): lossy, lossless, with or without alpha. An animation draws its first frame as libwebpdemux's
// animation decoder composes it on the canvas, transparent around the frame. The size in the header (an
// animation's canvas) is checked first: more than MaxWholeDecodePixels is refused before decoding.
// Memory: the file's bytes (as many as its RIFF header claims) and the whole decoded picture, 3 bytes a pixel,
// 4 with alpha; an animation, libwebp's two canvases of 4 bytes a pixel.
void DrawWebpPicture(const std::string& path, Surface& target, DeviceScale scale = 1);
// The same from a file opened beforehand. libwebp decodes in one call: stillWanted is asked once, before it.
void DrawWebpPicture(PictureFile& file, Surface& target, DeviceScale scale = 1, const StillWantedFn& stillWanted = {});
// HEIF/HEIC (libheif): the primary image, turned and mirrored by the container's irot and imir boxes (and
// cut by clap) as libheif does by default; an EXIF orientation in the file is not applied. Deeper samples
// keep their top 8 bits; premultiplied alpha is made straight before the blend. HEVC-coded images only (an
// AV1-coded one is refused). Before decoding, every size the file claims is checked: the primary image's
// (shown and ispe), each grid's and overlay's output and each HEVC stream's coded size; more than
// MaxWholeDecodePixels is refused.
// Memory: libheif's decode of the whole picture (the HEVC planes, then RGB planes and alpha, a byte a sample
// or two for deeper ones; a grid's tiles one at a time into the whole picture's planes) and the file's meta
// box: about 64 MB above idle for a 12 MP phone photo (4032 × 3024) in one HEVC image, more for a grid.
void DrawHeifPicture(const std::string& path, Surface& target, DeviceScale scale = 1);
// The same from a file opened beforehand; libheif reads that descriptor. libheif 1.15 cannot be stopped
// halfway: stillWanted is asked once, after the container check and before the decode.
void DrawHeifPicture(PictureFile& file, Surface& target, DeviceScale scale = 1, const StillWantedFn& stillWanted = {});

// A loader drawing a file opened beforehand, as the Draw…Picture(PictureFile&, …) functions above.
using PictureLoaderFn = void (*)(PictureFile&, Surface&, DeviceScale, const StillWantedFn&);

// One picture format a puzzle can use: a file extension (the dot included, lower case) and its loader.
struct PictureFormat {
  std::string_view Extension;
  PictureLoaderFn Load;
};

// Every picture format, the one list the folder scan and the loader choice read: the extension alone decides.
inline constexpr PictureFormat PictureFormats[] = {
    {".jpg", DrawJpegPicture},  {".jpeg", DrawJpegPicture}, {".bmp", DrawBmpPicture},   {".png", DrawPngPicture},
    {".webp", DrawWebpPicture}, {".heic", DrawHeifPicture}, {".heif", DrawHeifPicture},
};

// The loader of a lower-cased extension (PictureExtension), or null when no format has it.
constexpr PictureLoaderFn LoaderFor(std::string_view extension) {
  for (const PictureFormat& format : PictureFormats) {
    if (format.Extension == extension) return format.Load;
  }
  return nullptr;
}

// Decodes a whole BMP held in memory into a surface of its own size; name is used in error messages.
// Throws PictureError.
Surface DecodeBmp(const uint8_t* data, size_t size, const std::string& name);

}  // namespace kobaltix
