// Size check, picture memory and sampled drawing for the loaders that decode a whole picture.
#include "WholePicture.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Geometry.h"
#include "PictureLoader.h"

#if defined(__SANITIZE_ADDRESS__)
#define KOBALTIX_HEAP_PICTURE_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOBALTIX_HEAP_PICTURE_MEMORY 1
#endif
#endif

namespace kobaltix {

namespace {
std::atomic<int64_t> pixelLimit{MaxWholeDecodePixels};
}  // namespace

int64_t WholeDecodePixelLimit() { return pixelLimit.load(std::memory_order_relaxed); }

void SetWholeDecodePixelLimit(int64_t pixels) { pixelLimit.store(pixels, std::memory_order_relaxed); }

void CheckWholeDecodeSize(const std::string& name, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) FailPicture(name, "the picture has no size");
  // Either side alone may be past the limit (and the product past 64 bits).
  const int64_t limit = WholeDecodePixelLimit();
  if (width > limit || height > limit || width * height > limit) {
    FailPicture(name, "the picture is too large (" + std::to_string(width) + " × " + std::to_string(height) +
                          " pixels; at most " + std::to_string(limit) + ")");
  }
}

PictureMemory::PictureMemory(size_t bytes, const std::string& name) : size_(bytes) {
#if defined(KOBALTIX_HEAP_PICTURE_MEMORY)
  // Under AddressSanitizer a heap block, so that a read past the picture is caught.
  data_ = static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1));
  if (data_ == nullptr) FailPicture(name, "not enough memory to decode the picture");
#else
  // Whole huge pages from an aligned start: the kernel backs a range with one only where all of it is mapped.
  constexpr size_t HugePage = size_t{2} << 20;
  mappingSize_ = (bytes + HugePage - 1) / HugePage * HugePage + HugePage;
  void* mapping = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) FailPicture(name, "not enough memory to decode the picture");
  mapping_ = mapping;
  const auto start = (reinterpret_cast<uintptr_t>(mapping) + HugePage - 1) & ~(uintptr_t{HugePage} - 1);
  data_ = reinterpret_cast<uint8_t*>(start);
  // Advice only: without huge pages (switched off, or another system) the memory is the same, in small pages.
  madvise(data_, mappingSize_ - HugePage, MADV_HUGEPAGE);
#endif
}

PictureMemory::~PictureMemory() {
#if defined(KOBALTIX_HEAP_PICTURE_MEMORY)
  std::free(data_);
#else
  munmap(mapping_, mappingSize_);
#endif
}

DecodedRows InterleavedRows(const uint8_t* first, size_t stride, int32_t width, int32_t height, bool alpha) {
  DecodedRows rows;
  for (size_t c = 0; c < 4; ++c) {
    rows.Channel[c] = first + c;
    rows.Stride[c] = stride;
    rows.Step[c] = alpha ? 4 : 3;
  }
  rows.Width = width;
  rows.Height = height;
  rows.Alpha = alpha;
  return rows;
}

namespace {

// The top 8 bits of the sample at p, bits deep.
uint8_t Sample(const uint8_t* p, int32_t bits) {
  if (bits <= 8) return *p;
  uint16_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return static_cast<uint8_t>(word >> (bits - 8));
}

}  // namespace

void DrawDecodedRows(const DecodedRows& picture, Surface& target, DeviceScale scale) {
  const Rect fit = ScaleRect(FitPictureRect(picture.Width, picture.Height), scale);
  const int32_t w = fit.Width();
  const int32_t h = fit.Height();
  std::vector<size_t> column(static_cast<size_t>(w));
  for (int32_t x = 0; x < w; ++x)
    column[static_cast<size_t>(x)] = static_cast<size_t>(NearestSource(x, w, picture.Width));
  const size_t channels = picture.Alpha ? 4 : 3;
  for (int32_t y = 0; y < h; ++y) {
    const auto sourceRow = static_cast<size_t>(NearestSource(y, h, picture.Height));
    const uint8_t* row[4] = {};
    for (size_t c = 0; c < channels; ++c) row[c] = picture.Channel[c] + sourceRow * picture.Stride[c];
    Pixel* out = target.Row(fit.Top + y) + fit.Left;
    for (int32_t x = 0; x < w; ++x) {
      const size_t sx = column[static_cast<size_t>(x)];
      uint8_t v[4] = {};
      for (size_t c = 0; c < channels; ++c) v[c] = Sample(row[c] + sx * picture.Step[c], picture.Bits[c]);
      if (!picture.Alpha) {
        out[x] = MakePixel(v[0], v[1], v[2]);
      } else if (picture.Premultiplied) {
        out[x] = BlendOverPaper(StraightChannel(v[0], v[3]), StraightChannel(v[1], v[3]), StraightChannel(v[2], v[3]),
                                v[3], out[x]);
      } else {
        out[x] = BlendOverPaper(v[0], v[1], v[2], v[3], out[x]);
      }
    }
  }
}

}  // namespace kobaltix
