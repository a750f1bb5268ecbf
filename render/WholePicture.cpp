// Size check, picture memory and sampled drawing for the loaders that decode a whole picture.
#include "WholePicture.h"

#include <sys/mman.h>

#include <cstdlib>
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

void FailPicture(const std::string& name, const std::string& what) {
  throw PictureError("Cannot load the picture \"" + name + "\": " + what);
}

void CheckWholeDecodeSize(const std::string& name, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) FailPicture(name, "the picture has no size");
  // Either side alone may be past the limit (and the product past 64 bits).
  if (width > MaxWholeDecodePixels || height > MaxWholeDecodePixels || width * height > MaxWholeDecodePixels) {
    FailPicture(name, "the picture is too large (" + std::to_string(width) + " × " + std::to_string(height) +
                          " pixels; at most " + std::to_string(MaxWholeDecodePixels) + ")");
  }
}

PictureMemory::PictureMemory(size_t bytes, const std::string& name) : size_(bytes) {
#if defined(KOBALTIX_HEAP_PICTURE_MEMORY)
  // Under AddressSanitizer a heap block, so that a read past the picture is caught.
  data_ = static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1));
  if (data_ == nullptr) FailPicture(name, "not enough memory to decode the picture");
#else
  constexpr size_t HugePage = size_t{2} << 20;
  mappingSize_ = bytes + HugePage;  // room to align the start to a huge page
  void* mapping = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) FailPicture(name, "not enough memory to decode the picture");
  mapping_ = mapping;
  const auto start = (reinterpret_cast<uintptr_t>(mapping) + HugePage - 1) & ~(uintptr_t{HugePage} - 1);
  data_ = reinterpret_cast<uint8_t*>(start);
  // Advice only: without huge pages (switched off, or another system) the memory is the same, in small pages.
  madvise(data_, bytes, MADV_HUGEPAGE);
#endif
}

PictureMemory::~PictureMemory() {
#if defined(KOBALTIX_HEAP_PICTURE_MEMORY)
  std::free(data_);
#else
  munmap(mapping_, mappingSize_);
#endif
}

void DrawDecodedRows(const DecodedRows& picture, Surface& target, int32_t scale) {
  const Rect fit = ScaleRect(FitPictureRect(picture.Width, picture.Height), scale);
  const int32_t w = fit.Width();
  const int32_t h = fit.Height();
  const size_t bytesPerPixel = picture.Alpha ? 4 : 3;
  std::vector<size_t> columnOffset(static_cast<size_t>(w));
  for (int32_t x = 0; x < w; ++x) {
    columnOffset[static_cast<size_t>(x)] = static_cast<size_t>(NearestSource(x, w, picture.Width)) * bytesPerPixel;
  }
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = picture.First + static_cast<size_t>(NearestSource(y, h, picture.Height)) * picture.Stride;
    Pixel* out = target.Row(fit.Top + y) + fit.Left;
    if (picture.Premultiplied) {
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* p = row + columnOffset[static_cast<size_t>(x)];
        out[x] = BlendOverPaper(StraightChannel(p[0], p[3]), StraightChannel(p[1], p[3]), StraightChannel(p[2], p[3]),
                                p[3], out[x]);
      }
    } else if (picture.Alpha) {
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* p = row + columnOffset[static_cast<size_t>(x)];
        out[x] = BlendOverPaper(p[0], p[1], p[2], p[3], out[x]);
      }
    } else {
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* p = row + columnOffset[static_cast<size_t>(x)];
        out[x] = MakePixel(p[0], p[1], p[2]);
      }
    }
  }
}

}  // namespace kobaltix
