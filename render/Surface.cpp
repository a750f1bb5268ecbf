// Rectangle copy between surfaces: row copies for the plain 1 : 1 case, byte-wise AND/OR, nearest-neighbour and
// area-average scaling.
#include "Surface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kobaltix {

Surface::Surface(int32_t width, int32_t height, Pixel fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

namespace {

bool Inside(const Rect& r, const Surface& s) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= s.Width && r.Bottom <= s.Height;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")–(" + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

// The pixel words keep 0xFF in their top byte, so word-wise AND and OR act on each colour byte and keep it.
template <CopyMode Mode>
inline void Combine(Pixel* d, const Pixel* s, int32_t count) {
  if constexpr (Mode == CopyMode::Plain) {
    std::memmove(d, s, static_cast<size_t>(count) * sizeof(Pixel));
  } else if constexpr (Mode == CopyMode::And) {
    for (int32_t i = 0; i < count; ++i) d[i] &= s[i];
  } else {
    for (int32_t i = 0; i < count; ++i) d[i] |= s[i];
  }
}

template <CopyMode Mode>
void CopySameSize(Surface& dst, const Rect& d, const Surface& src, const Rect& s) {
  const int32_t width = d.Width();
  for (int32_t y = 0; y < d.Height(); ++y) {
    Combine<Mode>(dst.Row(d.Top + y) + d.Left, src.Row(s.Top + y) + s.Left, width);
  }
}

template <CopyMode Mode>
void CopyScaled(Surface& dst, const Rect& d, const Surface& src, const Rect& s) {
  const int32_t dw = d.Width();
  const int32_t dh = d.Height();
  const int32_t sw = s.Width();
  const int32_t sh = s.Height();
  std::vector<int32_t> columns(static_cast<size_t>(dw));
  for (int32_t x = 0; x < dw; ++x) columns[static_cast<size_t>(x)] = s.Left + NearestSource(x, dw, sw);
  for (int32_t y = 0; y < dh; ++y) {
    const Pixel* srcRow = src.Row(s.Top + NearestSource(y, dh, sh));
    Pixel* dstRow = dst.Row(d.Top + y) + d.Left;
    for (int32_t x = 0; x < dw; ++x) {
      const Pixel p = srcRow[columns[static_cast<size_t>(x)]];
      if constexpr (Mode == CopyMode::Plain) {
        dstRow[x] = p;
      } else if constexpr (Mode == CopyMode::And) {
        dstRow[x] &= p;
      } else {
        dstRow[x] |= p;
      }
    }
  }
}

// An enlargement by a whole factor k in both directions (what composing at a device scale does): each
// source row is widened once and laid down k times. Same pixels as CopyScaled, since NearestSource(i, k·n, n)
// is i / k.
template <CopyMode Mode>
void CopyEnlarged(Surface& dst, const Rect& d, const Surface& src, const Rect& s, int32_t k) {
  const int32_t sw = s.Width();
  std::vector<Pixel> wide(static_cast<size_t>(d.Width()));
  for (int32_t y = 0; y < s.Height(); ++y) {
    const Pixel* srcRow = src.Row(s.Top + y) + s.Left;
    for (int32_t x = 0; x < sw; ++x) std::fill_n(wide.begin() + static_cast<ptrdiff_t>(x) * k, k, srcRow[x]);
    for (int32_t r = 0; r < k; ++r) Combine<Mode>(dst.Row(d.Top + y * k + r) + d.Left, wide.data(), d.Width());
  }
}

template <CopyMode Mode>
void CopyIn(Surface& dst, const Rect& d, const Surface& src, const Rect& s) {
  const int32_t k = d.Width() / s.Width();
  if (d.Width() == s.Width() && d.Height() == s.Height()) {
    CopySameSize<Mode>(dst, d, src, s);
  } else if (k > 1 && d.Width() == k * s.Width() && d.Height() == k * s.Height()) {
    CopyEnlarged<Mode>(dst, d, src, s, k);
  } else {
    CopyScaled<Mode>(dst, d, src, s);
  }
}

// Along one axis, what each of dstLength new pixels takes of srcLength old ones: new pixel i spans
// [i · srcLength, (i + 1) · srcLength) and old pixel k spans [k · dstLength, (k + 1) · dstLength), both in
// dstLength-ths of an old pixel; the overlap is old pixel k's weight, and each new pixel's weights add up to
// srcLength.
struct AxisShare {
  int32_t First = 0;  // the first old pixel it covers
  std::vector<int64_t> Weights;
};

std::vector<AxisShare> AxisShares(int32_t dstLength, int32_t srcLength) {
  std::vector<AxisShare> shares(static_cast<size_t>(dstLength));
  for (int32_t i = 0; i < dstLength; ++i) {
    const int64_t lo = int64_t{i} * srcLength;
    const int64_t hi = lo + srcLength;
    AxisShare& share = shares[static_cast<size_t>(i)];
    share.First = static_cast<int32_t>(lo / dstLength);
    for (int64_t k = share.First; k * dstLength < hi; ++k) {
      share.Weights.push_back(std::min(hi, (k + 1) * dstLength) - std::max(lo, k * dstLength));
    }
  }
  return shares;
}

void CheckInside(const Surface& src, const Rect& s) {
  if (s.IsEmpty() || !Inside(s, src)) {
    throw std::out_of_range("SmoothlyScaled: rectangle " + Describe(s) + " empty or outside its surface");
  }
}

}  // namespace

Surface SmoothlyScaled(const Surface& src, const Rect& s, int32_t width, int32_t height) {
  CheckInside(src, s);
  Surface out(width, height);
  const std::vector<AxisShare> across = AxisShares(width, s.Width());
  const std::vector<AxisShare> down = AxisShares(height, s.Height());
  // Across first, into sums of colour × weight (at most 255 · s.Width() each), then down.
  std::vector<int64_t> sums(static_cast<size_t>(width) * static_cast<size_t>(s.Height()) * 3);
  for (int32_t y = 0; y < s.Height(); ++y) {
    const Pixel* row = src.Row(s.Top + y) + s.Left;
    int64_t* sum = sums.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    for (const AxisShare& share : across) {
      int64_t r = 0, g = 0, b = 0;
      for (size_t k = 0; k < share.Weights.size(); ++k) {
        const Pixel p = row[share.First + static_cast<int32_t>(k)];
        r += RedOf(p) * share.Weights[k];
        g += GreenOf(p) * share.Weights[k];
        b += BlueOf(p) * share.Weights[k];
      }
      *sum++ = r;
      *sum++ = g;
      *sum++ = b;
    }
  }
  const int64_t total = int64_t{s.Width()} * s.Height();
  const auto colour = [total](int64_t value) { return static_cast<uint8_t>((2 * value + total) / (2 * total)); };
  for (int32_t y = 0; y < height; ++y) {
    const AxisShare& share = down[static_cast<size_t>(y)];
    Pixel* row = out.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      int64_t r = 0, g = 0, b = 0;
      for (size_t k = 0; k < share.Weights.size(); ++k) {
        const int64_t* sum = sums.data() + (static_cast<size_t>(share.First) + k) * static_cast<size_t>(width) * 3 +
                             static_cast<size_t>(x) * 3;
        r += sum[0] * share.Weights[k];
        g += sum[1] * share.Weights[k];
        b += sum[2] * share.Weights[k];
      }
      row[x] = MakePixel(colour(r), colour(g), colour(b));
    }
  }
  return out;
}

void CopyRectSmoothly(Surface& dst, const Rect& d, const Surface& src, const Rect& s) {
  if (d.IsEmpty() || s.IsEmpty()) return;
  if (d.Width() == s.Width() && d.Height() == s.Height()) {
    CopyRect(dst, d, src, s);
    return;
  }
  if (!Inside(d, dst) || !Inside(s, src)) {
    throw std::out_of_range("CopyRectSmoothly: rectangle " + Describe(s) + " → " + Describe(d) +
                            " outside its surface");
  }
  const Surface scaled = SmoothlyScaled(src, s, d.Width(), d.Height());
  CopyRect(dst, d, scaled, scaled.Bounds());
}

void CopyRect(Surface& dst, const Rect& d, const Surface& src, const Rect& s, CopyMode mode) {
  if (d.IsEmpty() || s.IsEmpty()) return;
  if (!Inside(d, dst) || !Inside(s, src)) {
    throw std::out_of_range("CopyRect: rectangle " + Describe(s) + " → " + Describe(d) + " outside its surface");
  }
  switch (mode) {
    case CopyMode::Plain: CopyIn<CopyMode::Plain>(dst, d, src, s); break;
    case CopyMode::And: CopyIn<CopyMode::And>(dst, d, src, s); break;
    case CopyMode::Or: CopyIn<CopyMode::Or>(dst, d, src, s); break;
  }
}

}  // namespace kobaltix
