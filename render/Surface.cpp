// Rectangle copy between surfaces: row copies for the plain 1 : 1 case, byte-wise AND/OR, nearest-neighbour scaling.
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

}  // namespace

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
