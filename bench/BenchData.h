// Benchmark inputs made on first use and kept between runs: photo-like JPEG, BMP, PNG, WebP and HEIC
// pictures, large folders.
#pragma once

#include <cstdint>
#include <string>

namespace kobaltix::bench {

// Folder holding the generated inputs: $KOBALTIX_BENCH_DATA, else the build folder's bench-data/.
// Created when missing.
std::string DataFolder();

// Dimensions of a picture of about megapixels million pixels in the 4 : 3 shape of a phone camera
// (0.3 MP gives 640 × 480, 12 MP 4000 × 3000, 24 MP 5664 × 4248, 48 MP 8000 × 6000).
struct PictureSize {
  int32_t Width;
  int32_t Height;
};
PictureSize PhoneCameraSize(double megapixels);

// A photo-like baseline JPEG (4:2:0, quality 90, as a phone or libjpeg's defaults write it) of the given
// size in DataFolder(); written on first use. Returns its path.
std::string PhotoJpeg(PictureSize size, int32_t quality = 90);

// The same content as an uncompressed 24-bit bottom-up BMP. Returns its path.
std::string PhotoBmp(PictureSize size);

// The same content as a PNG, 8-bit RGB, written as most programs save one (zlib level 6, libpng's choice of
// filter for each row), Adam7-interlaced when asked. Returns its path.
std::string PhotoPng(PictureSize size, bool interlaced = false);

// The size a phone camera writes for about megapixels million pixels: 12 MP 4032 × 3024, 48 MP 8064 × 6048
// (below 1 MP, 640 × 480).
PictureSize PhonePhotoSize(double megapixels);

// The same content as a lossy WebP (quality 90, libwebp's defaults), as a picture saved from the web.
// Returns its path.
std::string PhotoWebp(PictureSize size);

// The same content as a HEIC as a phone writes it: HEVC, 4:2:0, 8 bits, x265's "fast" preset; libheif's
// quality 50 gives about 2 bits a pixel, the size of a phone's own (2–3 MB at 12 MP). A 48 MP picture takes
// minutes to encode, once: the file is kept. Returns its path.
std::string PhotoHeic(PictureSize size, int32_t quality = 50);

// A folder of entries empty files, one in ten named like a picture (the seven extensions in turn, some in
// capitals), the rest other names (".txt", ".gif", ".jpe", no extension …). Made on first use. Returns the
// path, ending with "/".
std::string ScanFolder(int32_t entries);

// An empty folder (the bare listing's fixed cost). Returns the path, ending with "/".
std::string EmptyFolder();

}  // namespace kobaltix::bench
