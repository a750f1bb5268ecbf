// WebP pictures made in the test: the drawing equals libwebp's own full decode fitted and laid over the
// paper, an animation shows its first frame as composed, and bad files are refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Geometry.h"
#include "HeifFiles.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "PuzzleImages.h"
#include "RefusedPicture.h"
#include "RgbaPicture.h"
#include "WebpFiles.h"
#include "WholePicture.h"

namespace kobaltix {
namespace {

using test::RgbaPicture;
using test::TempFolder;
using test::WebpOptions;

Surface Drawn(const std::string& path, int32_t scale = 1) {
  Surface target = test::VaryingPaper(scale);
  DrawWebpPicture(path, target, scale);
  return target;
}

TEST(DrawWebpPictureTest, EqualsLibwebpsFullDecodeFittedOverThePaper) {
  struct Case {
    const char* Name;
    int32_t W, H;
    WebpOptions Options;
    int32_t Scale = 1;
  };
  const Case cases[] = {
      {"lossy, 1 : 1", 300, 200, {}},
      {"lossy, sampled", 800, 600, {.Quality = 75}},
      {"lossy, sampled at scale 3", 1600, 1200, {}, 3},
      {"lossless, odd size", 37, 23, {.Lossless = true}},
      {"lossless, sampled", 1000, 333, {.Lossless = true}},
      {"lossy with alpha, barely sampled", 401, 399, {.Alpha = true}},
      {"lossless with alpha, 1 : 1", 300, 200, {.Lossless = true, .Alpha = true}},
      {"lossless with alpha, tall at scale 2", 333, 1000, {.Lossless = true, .Alpha = true}, 2},
      {"lossy with alpha, each pixel 2 × 2", 150, 100, {.Quality = 60, .Alpha = true}, 2},
  };
  TempFolder folder;
  const std::string path = folder.File("p.webp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<uint8_t> bytes = test::WebpBytes(test::PatternPicture(c.W, c.H, true), c.Options);
    test::WriteBytes(path, bytes);
    const RgbaPicture whole = test::DecodeWebpWhole(bytes);
    ASSERT_EQ(whole.Width, c.W);
    ASSERT_EQ(whole.HasTransparency(), c.Options.Alpha);
    EXPECT_EQ(Drawn(path, c.Scale), test::DrawnOver(whole, test::VaryingPaper(c.Scale), c.Scale));
  }
}

// Lossless keeps every colour whose alpha is not 0, so the blend can be checked against values worked out
// by hand: (c·a + p·(255 − a) + 127) / 255, the paper showing through a fully transparent pixel.
TEST(DrawWebpPictureTest, TransparentPixelsAreLaidOverThePaperBeneath) {
  RgbaPicture picture(4, 1);
  const uint8_t pixels[4][4] = {{200, 100, 0, 128}, {10, 20, 30, 0}, {200, 100, 0, 255}, {255, 255, 255, 1}};
  for (int32_t x = 0; x < 4; ++x)
    for (int32_t c = 0; c < 4; ++c) picture.At(x, 0)[c] = pixels[x][c];
  TempFolder folder;
  test::WriteWebp(folder.File("p.webp"), picture, {.Lossless = true, .Alpha = true});
  const Pixel paper = MakePixel(0, 0, 255);
  Surface target(400, 400, paper);
  DrawWebpPicture(folder.File("p.webp"), target);
  const Rect fit = FitPictureRect(4, 1);
  EXPECT_EQ(target.At(fit.Left + 0, fit.Top), MakePixel(100, 50, 127));
  EXPECT_EQ(target.At(fit.Left + 1, fit.Top), paper);
  EXPECT_EQ(target.At(fit.Left + 2, fit.Top), MakePixel(200, 100, 0));
  EXPECT_EQ(target.At(fit.Left + 3, fit.Top), MakePixel(1, 1, 255));
  EXPECT_EQ(target.At(fit.Left - 1, fit.Top), paper);
}

// The first frame lies at an offset on a larger transparent canvas; the second covers the whole canvas and
// must not show. Around the first frame the paper shows through the canvas.
TEST(DrawWebpPictureTest, AnAnimationShowsItsFirstFrameAsComposedOnTheCanvas) {
  struct Case {
    const char* Name;
    int32_t CanvasW, CanvasH;
    test::WebpFrame First;
    int32_t Scale = 1;
  };
  const Case cases[] = {
      {"lossless frame, 1 : 1", 200, 150, {.Picture = test::PatternPicture(120, 80, true), .X = 40, .Y = 30}},
      {"lossy frame, sampled canvas",
       900,
       700,
       {.Picture = test::PatternPicture(500, 400, false), .X = 100, .Y = 50, .Options = {.Quality = 80}}},
      {"lossy frame with alpha, no blending, scale 2",
       640,
       480,
       {.Picture = test::PatternPicture(300, 300, true),
        .X = 320,
        .Y = 2,
        .Options = {.Alpha = true},
        .Blend = false,
        .DisposeToBackground = true},
       2},
  };
  TempFolder folder;
  const std::string path = folder.File("a.webp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RgbaPicture second(c.CanvasW, c.CanvasH);
    for (size_t i = 0; i < second.Rgba.size(); ++i) second.Rgba[i] = i % 4 == 3 ? 255 : 90;
    const std::vector<uint8_t> bytes = test::AnimatedWebpBytes(c.CanvasW, c.CanvasH, {c.First, {.Picture = second}});
    test::WriteBytes(path, bytes);
    const RgbaPicture canvas = test::DecodeWebpFirstFrame(bytes);
    ASSERT_EQ(canvas.Width, c.CanvasW);
    ASSERT_EQ(canvas.At(0, c.CanvasH - 1)[3], 0);  // outside the first frame: transparent
    const Surface drawn = Drawn(path, c.Scale);
    EXPECT_EQ(drawn, test::DrawnOver(canvas, test::VaryingPaper(c.Scale), c.Scale));
    const Rect fit = ScaleRect(FitPictureRect(c.CanvasW, c.CanvasH), c.Scale);
    EXPECT_EQ(drawn.At(fit.Left, fit.Bottom - 1), test::VaryingPaper(c.Scale).At(fit.Left, fit.Bottom - 1));
  }
}

// RIFF container around the given chunks (fourcc and payload), each padded to an even size.
std::vector<uint8_t> Riff(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks) {
  std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
  for (const auto& [name, payload] : chunks) {
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.resize(bytes.size() + 4);
    test::Put32(bytes, bytes.size() - 4, static_cast<uint32_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0) bytes.push_back(0);
  }
  test::Put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
  return bytes;
}

// Headers claiming 16384 × 16384 (lossless), 16383 × 16383 (lossy) and a 20000 × 20000 animation canvas,
// followed by a few bytes of data.
std::vector<uint8_t> HugeLossless() {
  std::vector<uint8_t> payload = {0x2F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const uint32_t bits = 16383u | (16383u << 14);
  for (size_t i = 0; i < 4; ++i) payload[1 + i] = static_cast<uint8_t>(bits >> (8 * i));
  return Riff({{"VP8L", payload}});
}
std::vector<uint8_t> HugeLossy() {
  // Key frame, version 0, shown, first partition of 0 bytes; start code; 14-bit sizes without scaling.
  std::vector<uint8_t> payload = {0x10, 0, 0, 0x9D, 0x01, 0x2A, 0xFF, 0x3F, 0xFF, 0x3F, 0, 0, 0, 0, 0, 0};
  return Riff({{"VP8 ", payload}});
}
std::vector<uint8_t> HugeAnimationCanvas() {
  std::vector<uint8_t> vp8x = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // animation flag
  for (size_t i = 0; i < 3; ++i) {
    vp8x[4 + i] = static_cast<uint8_t>(19999u >> (8 * i));
    vp8x[7 + i] = static_cast<uint8_t>(19999u >> (8 * i));
  }
  return Riff({{"VP8X", vp8x}, {"ANIM", {0, 0, 0, 0, 0, 0}}});
}

TEST(DrawWebpPictureTest, BadFilesAreRefusedWithTheirNameAndReason) {
  TempFolder folder;
  const std::vector<uint8_t> lossy = test::WebpBytes(test::PatternPicture(64, 48, false));
  const std::vector<uint8_t> lossless =
      test::WebpBytes(test::PatternPicture(64, 48, true), {.Lossless = true, .Alpha = true});
  const std::vector<uint8_t> animation = test::AnimatedWebpBytes(
      64, 48, {{.Picture = test::PatternPicture(64, 48, true)}, {.Picture = test::PatternPicture(32, 24, true)}});
  auto firstPart = [](const std::vector<uint8_t>& bytes, size_t keep) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep));
  };
  test::WriteJpeg(folder.File("jpeg.jpg"), 32, 32, test::TestPattern);
  std::vector<uint8_t> damaged = lossy;
  for (size_t i = 40; i < damaged.size(); i += 3) damaged[i] ^= 0x5A;

  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"jpeg", test::ReadBytes(folder.File("jpeg.jpg")), "not a WebP file"},
      {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, "not a WebP file"},
      {"lossy, half", firstPart(lossy, lossy.size() / 2), "truncated"},
      {"lossy, header only", firstPart(lossy, 20), "truncated"},
      {"lossless, half", firstPart(lossless, lossless.size() / 2), "truncated"},
      {"animation, half", firstPart(animation, animation.size() / 2), "truncated"},
      {"animation, first frame cut", firstPart(animation, 80), "truncated"},
      {"damaged lossy data", damaged, "damaged"},
      {"huge lossless", HugeLossless(), "too large"},
      {"huge lossy", HugeLossy(), "too large"},
      {"huge animation canvas", HugeAnimationCanvas(), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(std::string(c.Name) + ".webp");
    test::WriteBytes(path, c.Bytes);
    Surface target = test::VaryingPaper(1);
    test::ExpectRefused(path, c.Reason, [&](const std::string& p) { DrawWebpPicture(p, target); });
  }
}

// The game's limit holds until a fuzz target lowers it; a lowered one refuses a still picture or an animation
// canvas above it, by the same path as the game's, and accepts one at it.
TEST(DrawWebpPictureTest, ALoweredPixelLimitRefusesWhatIsAboveIt) {
  EXPECT_EQ(WholeDecodePixelLimit(), MaxWholeDecodePixels);
  struct RestoreLimit {
    ~RestoreLimit() { SetWholeDecodePixelLimit(MaxWholeDecodePixels); }
  } restore;
  TempFolder folder;
  const std::string still = folder.File("still.webp");
  test::WriteWebp(still, test::PatternPicture(64, 48, false));
  const std::string animation = folder.File("animation.webp");
  test::WriteBytes(animation, test::AnimatedWebpBytes(64, 48, {{.Picture = test::PatternPicture(32, 24, true)}}));
  for (const std::string& path : {still, animation}) {
    SCOPED_TRACE(path);
    Surface target = test::VaryingPaper(1);
    SetWholeDecodePixelLimit(64 * 48 - 1);
    try {
      DrawWebpPicture(path, target);
      ADD_FAILURE() << "drawn above the limit";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find("too large (64 × 48 pixels; at most 3071)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(target, test::VaryingPaper(1));
    SetWholeDecodePixelLimit(64 * 48);
    EXPECT_NO_THROW(DrawWebpPicture(path, target));
  }
}

// The game's own limit of a whole decode, held at its edge for the three formats that decode whole: a claim of one
// row more than 100 megapixels is refused as too large before anything is decoded; a claim of exactly 100
// megapixels passes that check and fails only on the data that is not there.
TEST(DrawWebpPictureTest, AWholeDecodeTakesAtMostOneHundredMegapixels) {
  TempFolder folder;
  const std::vector<uint8_t> webp = test::WebpBytes(test::PatternPicture(64, 48, false));
  const std::vector<uint8_t> heic = test::HeifBytes(test::PatternPicture(64, 48, false));
  // A BMP's header with another size; the rows stay those of 4 × 4, so one taken fails as too short.
  const auto bmpClaiming = [](int32_t width, int32_t height) {
    std::vector<uint8_t> bmp = test::BmpBytes(4, 4, 24, false, [](int32_t, int32_t) { return MakePixel(1, 2, 3); });
    for (int i = 0; i < 4; ++i) {
      bmp[static_cast<size_t>(18 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (8 * i));
      bmp[static_cast<size_t>(22 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
    }
    return bmp;
  };
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Refused;  // as too large
  };
  const Case cases[] = {
      {"above.webp", test::WebpClaimingSize(webp, 10001, 10000), true},
      {"at.webp", test::WebpClaimingSize(webp, 10000, 10000), false},
      {"above.heic", test::HeifClaimingSize(heic, 10001, 10000), true},
      {"at.heic", test::HeifClaimingSize(heic, 10000, 10000), false},
      {"above.bmp", bmpClaiming(10001, 10000), true},
      {"at.bmp", bmpClaiming(10000, 10000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(c.Name);
    test::WriteBytes(path, c.Bytes);
    Surface target(ImageSize, ImageSize);
    std::string message;
    try {
      DrawFittedPicture(path, PuzzleImages::SkinSheet(), target, 1);
    } catch (const PictureError& e) {
      message = e.what();
    }
    EXPECT_EQ(message.find("too large (10001 × 10000 pixels; at most 100000000)") != std::string::npos, c.Refused)
        << message;
    if (!c.Refused) {
      EXPECT_EQ(message.find("too large"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace kobaltix
