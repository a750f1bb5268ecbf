// Generating the benchmark inputs: a photo-like pattern (soft shapes, textured and smooth regions, hard
// edges, sensor noise) written through libjpeg, libpng, libwebp, libheif or as a BMP, and folders of many
// small files.
#include "BenchData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "HeifFiles.h"
#include "PictureFiles.h"
#include "PngFiles.h"
#include "WebpFiles.h"

#ifndef KOBALTIX_BENCH_DATA_DEFAULT
#define KOBALTIX_BENCH_DATA_DEFAULT "/tmp/kobaltix-bench-data"
#endif

namespace kobaltix::bench {

namespace {

namespace fs = std::filesystem;

// Bump when the pattern changes, so old files are not mistaken for new ones.
constexpr int PatternVersion = 3;

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

double Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0; }

// Smooth value noise in 0 … 1 with one lattice cell every `cell` pixels.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
  const double fx = x / cell;
  const double fy = y / cell;
  const auto ix = static_cast<int32_t>(std::floor(fx));
  const auto iy = static_cast<int32_t>(std::floor(fy));
  double tx = fx - ix;
  double ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Lattice(ix, iy, seed);
  const double b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed);
  const double d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

uint8_t Clamp(double v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One row of the photo-like picture as RGB bytes. Scales with the picture, so every size shows the same
// scene: large soft shapes, a few hard-edged objects, foliage-like texture in some regions and smooth
// sky-like regions in others, and a little per-pixel noise as a camera sensor leaves it.
void PhotoRow(int32_t y, int32_t width, int32_t height, uint8_t* rgb) {
  const double scale = width / 1000.0;
  for (int32_t x = 0; x < width; ++x) {
    const double large = ValueNoise(x, y, 180 * scale, 1);
    const double hue1 = ValueNoise(x, y, 260 * scale, 2) - 0.5;
    const double hue2 = ValueNoise(x, y, 220 * scale, 3) - 0.5;
    const double object = ValueNoise(x, y, 90 * scale, 4);
    const double textureAmount = ValueNoise(x, y, 120 * scale, 5);
    const double detail = ValueNoise(x, y, 6 * scale, 6) - 0.5;
    const double fine = ValueNoise(x, y, 1.7 * scale, 7) - 0.5;
    double luma = 40 + 170 * large + 0.25 * y * 60 / height;
    double r = 0;
    double b = 0;
    if (object > 0.62) {  // hard-edged objects of their own colour
      luma = luma * 0.55 + 70;
      r = 45;
      b = -35;
    }
    const double texture = textureAmount > 0.2 ? (textureAmount - 0.2) * 1.6 : 0.0;
    luma += texture * (80 * detail + 70 * fine);
    const uint32_t n = Hash(x, y, 99);
    const double noise = static_cast<double>(n & 0xFF) / 255.0 - 0.5;
    const double chromaNoise = static_cast<double>((n >> 8) & 0xFF) / 255.0 - 0.5;
    luma += 20 * noise;
    r += 60 * hue1 + 3 * chromaNoise;
    b += 60 * hue2 - 3 * chromaNoise;
    rgb[3 * x + 0] = Clamp(luma + r);
    rgb[3 * x + 1] = Clamp(luma - 0.3 * r - 0.2 * b);
    rgb[3 * x + 2] = Clamp(luma + b);
  }
}

std::string Name(const char* kind, PictureSize size, const char* ext, int extra = 0) {
  return DataFolder() + kind + "-" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + "-v" +
         std::to_string(PatternVersion) + (extra ? "-q" + std::to_string(extra) : std::string()) + ext;
}

// Writes through a temporary name and renames, so an interrupted run never leaves half a file behind. The name
// is the process's own: benchmarks started side by side may make the same picture, and each renames a whole one.
std::string TemporaryName(const std::string& path) { return path + "." + std::to_string(getpid()) + ".part"; }
void Publish(const std::string& temp, const std::string& path) { fs::rename(temp, path); }

// The photo-like picture of this size at path, made on first use: write(temp, row) writes it to temp from
// rows made by row, then it is published under path.
template <typename Write>
std::string PhotoFile(const std::string& path, PictureSize size, Write&& write) {
  if (fs::exists(path)) return path;
  const std::string temp = TemporaryName(path);
  write(temp, [&size](int32_t y, uint8_t* rgb) { PhotoRow(y, size.Width, size.Height, rgb); });
  Publish(temp, path);
  return path;
}

}  // namespace

std::string DataFolder() {
  const char* env = std::getenv("KOBALTIX_BENCH_DATA");
  std::string folder = env != nullptr && *env != '\0' ? env : KOBALTIX_BENCH_DATA_DEFAULT;
  if (folder.back() != '/') folder += '/';
  fs::create_directories(folder);
  return folder;
}

PictureSize PhoneCameraSize(double megapixels) {
  if (megapixels < 1) return {640, 480};
  if (megapixels < 20) return {4000, 3000};
  if (megapixels < 40) return {5664, 4248};
  return {8000, 6000};
}

std::string PhotoJpeg(PictureSize size, int32_t quality) {
  return PhotoFile(Name("photo", size, ".jpg", quality), size, [&](const std::string& temp, const test::RgbRowFn& row) {
    test::WriteJpegRows(temp, size.Width, size.Height, row, {.Quality = quality});
  });
}

std::string PhotoBmp(PictureSize size) {
  return PhotoFile(Name("photo", size, ".bmp"), size, [&](const std::string& temp, const test::RgbRowFn& row) {
    test::WriteBmpRows(temp, size.Width, size.Height, row);
  });
}

std::string PhotoPng(PictureSize size, bool interlaced) {
  const std::string path = Name(interlaced ? "photo-adam7" : "photo", size, ".png");
  return PhotoFile(path, size, [&](const std::string& temp, const test::RgbRowFn& row) {
    test::WritePngRows(temp, size.Width, size.Height, row, {.Interlaced = interlaced});
  });
}

PictureSize PhonePhotoSize(double megapixels) {
  if (megapixels < 1) return {640, 480};
  if (megapixels < 30) return {4032, 3024};
  return {8064, 6048};
}

std::string PhotoWebp(PictureSize size) {
  return PhotoFile(Name("photo", size, ".webp", 90), size, [&](const std::string& temp, const test::RgbRowFn& row) {
    test::RgbaPicture picture(size.Width, size.Height);
    std::vector<uint8_t> rgb(static_cast<size_t>(size.Width) * 3);
    for (int32_t y = 0; y < size.Height; ++y) {
      row(y, rgb.data());
      for (int32_t x = 0; x < size.Width; ++x) {
        std::copy_n(&rgb[static_cast<size_t>(x) * 3], 3, picture.At(x, y));
        picture.At(x, y)[3] = 255;
      }
    }
    test::WriteWebp(temp, picture, {.Quality = 90});
  });
}

std::string PhotoHeic(PictureSize size, int32_t quality) {
  return PhotoFile(Name("photo", size, ".heic", quality), size,
                   [&](const std::string& temp, const test::RgbRowFn& row) {
                     test::WriteHeifRows(temp, size.Width, size.Height, row, {.Quality = quality, .Preset = "fast"});
                   });
}

std::string ScanFolder(int32_t entries) {
  const std::string folder = DataFolder() + "scan-mixed-" + std::to_string(entries) + "/";
  const std::string done = DataFolder() + "scan-mixed-" + std::to_string(entries) + ".done";
  if (fs::exists(done)) return folder;
  fs::remove_all(folder);
  fs::create_directories(folder);
  static const char* const pictures[] = {".jpg", ".BMP", ".jpeg", ".Png", ".webp", ".HEIC", ".heif"};
  static const char* const others[] = {".txt", ".gif", ".jpe", "", ".jpg.txt", ".xmp", ".mov", ".heics", ".db"};
  for (int32_t i = 0; i < entries; ++i) {
    char name[64];
    if (i % 10 == 0) {
      std::snprintf(name, sizeof name, "IMG_%06d%s", i, pictures[(i / 10) % 7]);
    } else {
      std::snprintf(name, sizeof name, "file_%06d%s", i, others[i % 9]);
    }
    const int fd = open((folder + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create files in " + folder);
    close(fd);
  }
  std::FILE* marker = std::fopen(done.c_str(), "w");
  if (marker != nullptr) std::fclose(marker);
  return folder;
}

std::string EmptyFolder() {
  const std::string folder = DataFolder() + "scan-empty/";
  fs::create_directories(folder);
  return folder;
}

}  // namespace kobaltix::bench
