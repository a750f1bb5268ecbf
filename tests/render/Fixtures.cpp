// Surface checks for the render tests: pictures turned upright, crops, pixel counts, uniform areas, the margin.
#include "Fixtures.h"

#include "Geometry.h"

namespace kobaltix::test {

// Takes x and y in the upright picture and gives the stored pixel that lands there. For o from 5
// to 8 the axes swap, so x must stay below stored.Height and y below stored.Width. With a 4 × 3
// picture and o = 6, upright (0, 0) reads stored (0, 2), the bottom-left corner. Values outside
// 2–8 read the picture as stored.
Pixel UprightAt(const Surface& stored, int o, int32_t x, int32_t y) {
  const int32_t W = stored.Width;
  const int32_t H = stored.Height;
  switch (o) {
    case 2: return stored.At(W - 1 - x, y);
    case 3: return stored.At(W - 1 - x, H - 1 - y);
    case 4: return stored.At(x, H - 1 - y);
    case 5: return stored.At(y, x);
    case 6: return stored.At(y, H - 1 - x);
    case 7: return stored.At(W - 1 - y, H - 1 - x);
    case 8: return stored.At(W - 1 - y, x);
    default: return stored.At(x, y);
  }
}

Surface Upright(const Surface& stored, int o) {
  Surface shown(o >= 5 ? stored.Height : stored.Width, o >= 5 ? stored.Width : stored.Height);
  for (int32_t y = 0; y < shown.Height; ++y)
    for (int32_t x = 0; x < shown.Width; ++x) shown.At(x, y) = UprightAt(stored, o, x, y);
  return shown;
}

// Sampling positions are chosen along the upright axes and only then mapped back to the stored
// picture, so rounding follows the shown picture. The fit is found at scale 1 and multiplied
// afterwards. Pixels of target outside the fit keep their values.
void DrawFittedUpright(const Surface& stored, int o, int32_t scale, Surface& target) {
  const int32_t shownWidth = o >= 5 ? stored.Height : stored.Width;
  const int32_t shownHeight = o >= 5 ? stored.Width : stored.Height;
  const Rect fit = ScaleRect(FitPictureRect(shownWidth, shownHeight), scale);
  for (int32_t y = 0; y < fit.Height(); ++y) {
    for (int32_t x = 0; x < fit.Width(); ++x) {
      target.At(fit.Left + x, fit.Top + y) =
          UprightAt(stored, o, NearestSource(x, fit.Width(), shownWidth), NearestSource(y, fit.Height(), shownHeight));
    }
  }
}

Surface Crop(const Surface& s, const Rect& r) {
  Surface out(r.Width(), r.Height());
  CopyRect(out, out.Bounds(), s, r);
  return out;
}

Surface Enlarged(const Surface& s, int32_t scale) {
  Surface out(s.Width * scale, s.Height * scale);
  for (int32_t y = 0; y < out.Height; ++y)
    for (int32_t x = 0; x < out.Width; ++x) out.At(x, y) = s.At(x / scale, y / scale);
  return out;
}

// Only a's size drives the loops, so b must be at least as large.
int64_t DifferingPixels(const Surface& s, const Rect& a, const Surface& t, const Rect& b) {
  int64_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (s.At(a.Left + x, a.Top + y) != t.At(b.Left + x, b.Top + y)) ++count;
  return count;
}

// Right and Bottom are exclusive, and an empty rectangle gives true.
bool AllPixels(const Surface& s, const Rect& r, Pixel p) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if (s.At(x, y) != p) return false;
  return true;
}

// top shifts only the rows read, not the area test, so a 400-row band lower in a taller surface
// can be checked too.
std::vector<Pixel> Margin(const Surface& s, int32_t top) {
  auto inArea = [](int32_t v) { return PlayAreaStart <= v && v < PlayAreaStart + PlayAreaSize; };
  std::vector<Pixel> out;
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 400; ++x)
      if (!inArea(x) || !inArea(y)) out.push_back(s.At(x, top + y));
  return out;
}

}  // namespace kobaltix::test
