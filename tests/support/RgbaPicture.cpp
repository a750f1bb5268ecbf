// Pictures with alpha made for tests, and their expected drawing over the paper, worked out channel by channel.
#include "RgbaPicture.h"

#include "Geometry.h"
#include "PictureFiles.h"

namespace kobaltix::test {

// Looks at every fourth byte from the first alpha on; an empty picture counts as opaque.
bool RgbaPicture::HasTransparency() const {
  for (size_t i = 3; i < Rgba.size(); i += 4)
    if (Rgba[i] != 255) return true;
  return false;
}

RgbaPicture PatternPicture(int32_t width, int32_t height, bool alpha) {
  RgbaPicture picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Pixel p = TestPattern(x, y);
      uint8_t* out = picture.At(x, y);
      out[0] = RedOf(p);
      out[1] = GreenOf(p);
      out[2] = BlueOf(p);
      uint8_t a = 255;
      if (alpha) {
        // A width of 80 gives columns 0 to 9 transparent and 70 to 79 opaque, with varying alpha
        // between. Below 8 pixels the bands have no width and every column varies.
        if (x < width / 8) {
          a = 0;
        } else if (x < width - width / 8) {
          // A triangle wave with period 511: it climbs to 255, then falls, so a remainder of 300
          // gives 510 - 300 = 210.
          a = static_cast<uint8_t>((x * 5 + y * 3) % 511 > 255 ? 510 - (x * 5 + y * 3) % 511 : (x * 5 + y * 3) % 511);
        }
      }
      out[3] = a;
    }
  }
  return picture;
}

Surface VaryingPaper(int32_t scale) {
  Surface paper(400 * scale, 400 * scale);
  for (int32_t y = 0; y < paper.Height; ++y)
    for (int32_t x = 0; x < paper.Width; ++x)
      paper.At(x, y) = MakePixel(static_cast<uint8_t>(x * 3 + y), static_cast<uint8_t>(200 - y % 150),
                                 static_cast<uint8_t>((x / 5 + y / 7) % 2 ? 240 : 30));
  return paper;
}

Surface DrawnOver(const RgbaPicture& picture, const Surface& paper, int32_t scale) {
  // Starts from a copy, so the paper outside the fitted rectangle stays as it was.
  Surface out = paper;
  const Rect fit = ScaleRect(FitPictureRect(picture.Width, picture.Height), scale);
  for (int32_t y = 0; y < fit.Height(); ++y) {
    for (int32_t x = 0; x < fit.Width(); ++x) {
      const uint8_t* c =
          picture.At(NearestSource(x, fit.Width(), picture.Width), NearestSource(y, fit.Height(), picture.Height));
      Pixel& p = out.At(fit.Left + x, fit.Top + y);
      const int a = c[3];
      auto over = [a](int channel, int under) {
        // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 is 38427 / 255 = 150.
        // Alpha 255 gives exactly the picture, 0 exactly the paper.
        return static_cast<uint8_t>((channel * a + under * (255 - a) + 127) / 255);
      };
      p = MakePixel(over(c[0], RedOf(p)), over(c[1], GreenOf(p)), over(c[2], BlueOf(p)));
    }
  }
  return out;
}

}  // namespace kobaltix::test
