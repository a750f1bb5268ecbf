// Composing a puzzle: picture phase (fit, toning, failures) and board phase (frames, black cell, hint views).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "Fixtures.h"
#include "Geometry.h"
#include "PictureLoader.h"
#include "PuzzleImages.h"
#include "SkinSheet.h"

namespace kobaltix {
namespace {

using test::TempFolder;

const Pixel Light = MakePixel(192, 192, 192);
const Pixel Dark = MakePixel(0, 0, 1);
const Pixel Black = MakePixel(0, 0, 0);

// Cell (x, y) in the solved half of BufferImage.
Rect SolvedCell(int32_t x, int32_t y, int32_t t) {
  const Rect c = CellRect(x, y, t);
  return {c.Left, c.Top + 400, c.Right, c.Bottom + 400};
}

Surface Background() { return test::Crop(EmbeddedSkinSheet(), BackgroundRect); }

class PuzzleImagesTest : public ::testing::Test {
 protected:
  // A lossless 400 × 400 picture: it covers the whole image, margin included.
  void SetUp() override { test::WriteBmp(Picture(), 400, 400, 24, false, test::TestPattern); }
  std::string Picture() const { return folder_.File("full.bmp"); }

  TempFolder folder_;
  PuzzleImages images_;
};

TEST_F(PuzzleImagesTest, PictureInItsOwnColoursAndTonedCopy) {
  images_.ComposePicture(Picture(), true);
  Surface toned = images_.CompleteImage;
  ApplySepia(toned, images_.Sepia);
  EXPECT_EQ(images_.CompleteImage.At(0, 0), test::TestPattern(0, 0));  // drawn 1 : 1 over the margin too
  EXPECT_EQ(images_.CompleteImage.At(399, 399), test::TestPattern(399, 399));
  EXPECT_EQ(test::DifferingPixels(images_.BufferImage, ImageRect, toned, ImageRect), 0);

  images_.ComposePicture(Picture(), false);  // Free Mode, "Sepia" unchecked
  EXPECT_EQ(test::DifferingPixels(images_.BufferImage, ImageRect, images_.CompleteImage, ImageRect), 0);
}

TEST_F(PuzzleImagesTest, SmallPictureIsCentredOnTheBackground) {
  const Surface stored = test::WriteBmp(folder_.File("small.bmp"), 300, 200, 24, false, test::TestPattern);
  images_.ComposePicture(folder_.File("small.bmp"), false);
  Surface expected = Background();
  CopyRect(expected, {50, 100, 350, 300}, stored, stored.Bounds());
  EXPECT_EQ(images_.CompleteImage, expected);
}

TEST_F(PuzzleImagesTest, NoPictureGivesTheTonedBackground) {
  std::filesystem::create_directory(folder_.Path() / "old.jpg");
  test::WriteBytes(folder_.File("deleted.jpg"), {});
  std::filesystem::remove(folder_.File("deleted.jpg"));
  test::WriteBmp(folder_.File("other.tif"), 10, 10, 24, false, test::TestPattern);
  Surface toned = Background();
  ApplySepia(toned, images_.Sepia);
  for (const std::string& path : {folder_.File("old.jpg"), folder_.File("deleted.jpg"), folder_.File("other.tif")}) {
    images_.ComposePicture(Picture(), false);  // something else first
    EXPECT_NO_THROW(images_.ComposePicture(path, true)) << path;
    EXPECT_EQ(images_.CompleteImage, Background()) << path;
    EXPECT_EQ(test::DifferingPixels(images_.BufferImage, ImageRect, toned, ImageRect), 0) << path;
  }
}

TEST_F(PuzzleImagesTest, LoadErrorLeavesTheBackgroundAndTheOtherImagesAlone) {
  images_.ComposePicture(Picture(), true);
  images_.ComposeBoard(test::SolvedBoard(4));
  const Surface buffer = images_.BufferImage;
  const Surface main = images_.MainImage;
  // A JPEG cut in half fails after its upper rows have been decoded.
  test::WriteJpeg(folder_.File("whole.jpg"), 400, 400, test::TestPattern);
  const std::vector<uint8_t> bytes = test::ReadBytes(folder_.File("whole.jpg"));
  test::WriteBytes(folder_.File("cut.jpg"), {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)});
  test::WriteBytes(folder_.File("bmp.jpg"), test::ReadBytes(Picture()));
  for (const char* name : {"cut.jpg", "bmp.jpg"}) {
    EXPECT_THROW(images_.ComposePicture(folder_.File(name), true), PictureError) << name;
    EXPECT_EQ(images_.CompleteImage, Background()) << name;
    EXPECT_EQ(images_.BufferImage, buffer) << name;
    EXPECT_EQ(images_.MainImage, main) << name;
  }
}

// ".jpeg" in any letter case is a JPEG as ".jpg" is: the same bytes draw the same pixels, turned upright by
// their EXIF orientation and sampled from skipped rows, and the same bytes cut short are refused.
TEST_F(PuzzleImagesTest, JpegNamesInAnyCaseDrawLikeJpg) {
  test::WriteJpeg(folder_.File("photo.jpg"), 1200, 900, test::TestPattern, {.ExifOrientation = 6});
  const std::vector<uint8_t> bytes = test::ReadBytes(folder_.File("photo.jpg"));
  images_.ComposePicture(folder_.File("photo.jpg"), true);
  Surface expected = Background();
  test::DrawFittedUpright(test::ReadJpegWhole(folder_.File("photo.jpg")), 6, 1, expected);
  ASSERT_EQ(images_.CompleteImage, expected);
  const Surface buffer = images_.BufferImage;
  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
  for (const char* name : {"photo.jpeg", "photo.JPEG", "photo.Jpeg"}) {
    test::WriteBytes(folder_.File(name), bytes);
    images_.ComposePicture(Picture(), false);  // something else first
    images_.ComposePicture(folder_.File(name), true);
    EXPECT_EQ(images_.CompleteImage, expected) << name;
    EXPECT_EQ(images_.BufferImage, buffer) << name;
    test::WriteBytes(folder_.File(name), cut);
    try {
      images_.ComposePicture(folder_.File(name), true);
      ADD_FAILURE() << name << " cut short was drawn";
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find("truncated"), std::string::npos) << error.what();
    }
  }
}

TEST_F(PuzzleImagesTest, ComposePuzzleImagesTakesTheNextPictureOfTheFolder) {
  PictureFolderState state;
  state.PictureFolder = folder_.Slash();
  state.ScanPictureFolder();
  ASSERT_EQ(state.PictureCount, 1);
  images_.ComposePuzzleImages(state, test::SolvedBoard(3), false);
  EXPECT_EQ(images_.CompleteImage.At(5, 5), test::TestPattern(5, 5));
  EXPECT_EQ(state.NextPicture, 0);
}

// Frame colours at the corners and edges of every tile of the solved view, and the black cell.
TEST_F(PuzzleImagesTest, SolvedViewFramesEveryTileAndBlacksTheLastCell) {
  for (int32_t n : {3, 4, 5}) {
    const int32_t t = 360 / n;
    images_.ComposePicture(Picture(), true);
    const Surface toned = images_.BufferImage;
    images_.ComposeBoard(test::SolvedBoard(n));
    images_.ShowSolvedView();
    const Surface& view = images_.MainImage;
    for (int32_t x = 0; x < n; ++x) {
      for (int32_t y = 0; y < n; ++y) {
        const Rect c = CellRect(x, y, t);
        if (x == n - 1 && y == n - 1) {
          EXPECT_TRUE(test::AllPixels(view, c, Black)) << n;
          continue;
        }
        EXPECT_EQ(view.At(c.Left, c.Top), Light);
        EXPECT_EQ(view.At(c.Right - 1, c.Top), Light);
        EXPECT_EQ(view.At(c.Left, c.Bottom - 1), Dark);
        EXPECT_EQ(view.At(c.Right - 1, c.Bottom - 1), Dark);
        EXPECT_EQ(view.At(c.Left, c.Top + t / 2), Light);
        EXPECT_EQ(view.At(c.Right - 1, c.Top + t / 2), Dark);
        const Rect inside{c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
        EXPECT_EQ(test::DifferingPixels(view, inside, toned, inside), 0) << n << ": " << x << "," << y;
      }
    }
    EXPECT_EQ(view.At(20, 20), Light);
    if (n == 4) {
      EXPECT_EQ(view.At(109, 109), Dark);
      EXPECT_TRUE(test::AllPixels(view, {290, 290, 380, 380}, Black));
    }
    // The margin is the toned picture, untouched by frames.
    EXPECT_EQ(test::Margin(view), test::Margin(toned)) << n;
  }
}

TEST_F(PuzzleImagesTest, ScrambledBoardShowsEachPieceFromTheSolvedView) {
  const PuzzleBoard board = test::ParseBoard("6 2 16 13 / 1 7 3 14 / 5 10 11 15 / 9 12 8 4");
  images_.ComposePicture(Picture(), true);
  images_.ComposeBoard(board);
  for (int32_t x = 0; x < 4; ++x) {
    for (int32_t y = 0; y < 4; ++y) {
      const Cell& cell = board.Board[x][y];
      EXPECT_EQ(test::DifferingPixels(images_.MainImage, CellRect(x, y, 90), images_.BufferImage,
                                      SolvedCell(cell.SrcX, cell.SrcY, 90)),
                0)
          << x << "," << y;
    }
  }
  EXPECT_TRUE(test::AllPixels(images_.MainImage, CellRect(2, 0, 90), Black));  // piece 16 sits at (2, 0)
  EXPECT_EQ(test::DifferingPixels(images_.BufferImage, ImageRect, images_.MainImage, ImageRect), 0);
}

TEST_F(PuzzleImagesTest, HintDownShowsTheSolvedPictureAndHintUpRestoresTheBoard) {
  const PuzzleBoard scrambled = test::ParseBoard("4 1 7 / 9 5 8 / 2 3 6");
  images_.ComposePicture(Picture(), true);
  images_.ComposeBoard(scrambled);
  const Surface board = images_.MainImage;

  PuzzleImages solved;
  solved.ComposePicture(Picture(), true);
  solved.ComposeBoard(test::SolvedBoard(3));

  images_.ShowSolvedView();
  EXPECT_EQ(images_.MainImage, solved.MainImage);  // every tile at home, the black cell bottom right
  EXPECT_EQ(test::Margin(images_.MainImage), test::Margin(board));
  images_.ShowBoardView();
  EXPECT_EQ(images_.MainImage, board);
}

// At a device scale of 2 the frames, the black cell and both halves of BufferImage sit on the device pixels
// of their logical rectangles: a picture drawn 1 : 1 at scale 1 composes to the scale-1 board enlarged.
TEST_F(PuzzleImagesTest, AtScaleTwoTheBoardIsTheLogicalBoardOnTwiceThePixels) {
  for (int32_t n : {3, 4, 5}) {
    SCOPED_TRACE(n);
    const PuzzleBoard board = test::ParseBoard(n == 3   ? "1 4 7 / 2 . 8 / 3 5 6"
                                               : n == 4 ? "1 5 9 13 / 2 6 10 14 / 3 7 . 15 / 4 8 11 12"
                                                        : "1 6 11 16 21 / 2 7 12 17 22 / 3 8 13 18 23 / "
                                                          "4 9 14 . 24 / 5 10 15 19 20");
    PuzzleImages single(1);
    PuzzleImages twice(2);
    ASSERT_EQ(twice.MainImage.Width, 800);
    ASSERT_EQ(twice.BufferImage.Height, 1600);
    for (PuzzleImages* images : {&single, &twice}) {
      images->ComposePicture(Picture(), true);
      images->ComposeBoard(board);
    }
    EXPECT_EQ(twice.CompleteImage, test::Enlarged(single.CompleteImage, 2));
    EXPECT_EQ(twice.BufferImage, test::Enlarged(single.BufferImage, 2));
    EXPECT_EQ(twice.MainImage, test::Enlarged(single.MainImage, 2));
    single.ShowSolvedView();
    twice.ShowSolvedView();
    EXPECT_EQ(twice.MainImage, test::Enlarged(single.MainImage, 2));
  }
}

TEST_F(PuzzleImagesTest, AtScaleTwoFramesSitOnTheirDevicePixels) {
  PuzzleImages images(2);
  images.ComposePicture(folder_.File("missing.bmp"), true);
  images.ComposeBoard(test::SolvedBoard(4));
  const Surface& solved = images.MainImage;
  // The top-left tile's frame: logical (20, 20)–(110, 110), one logical pixel wide, two device pixels.
  EXPECT_TRUE(test::AllPixels(solved, {40, 40, 220, 42}, Light));   // top row, both corners
  EXPECT_TRUE(test::AllPixels(solved, {40, 42, 42, 218}, Light));   // left column
  EXPECT_TRUE(test::AllPixels(solved, {40, 218, 220, 220}, Dark));  // bottom row
  EXPECT_TRUE(test::AllPixels(solved, {218, 42, 220, 218}, Dark));  // right column
  EXPECT_NE(solved.At(42, 42), Light);                              // the picture starts inside
  EXPECT_NE(solved.At(217, 217), Dark);
  EXPECT_TRUE(test::AllPixels(solved, {580, 580, 760, 760}, Black));  // the empty cell (290, 290)–(380, 380)
  EXPECT_NE(solved.At(579, 579), Black);
}

// The picture phase samples the picture at the device density: stripes two source pixels wide, in a
// 1600 × 1600 picture fitted to 400 × 400 logical pixels, vanish at scale 1 (every fourth source column is
// sampled) and show at scale 2 (every second one: one device pixel per stripe).
TEST_F(PuzzleImagesTest, AtScaleTwoThePictureIsSampledAtTwiceTheDensity) {
  const Pixel white = MakePixel(255, 255, 255);
  const Pixel ink = MakePixel(20, 40, 200);
  test::WriteBmp(folder_.File("stripes.bmp"), 1600, 1600, 24, false,
                 [&](int32_t x, int32_t) { return (x / 2) % 2 == 0 ? white : ink; });
  PuzzleImages single(1);
  PuzzleImages twice(2);
  single.ComposePicture(folder_.File("stripes.bmp"), false);
  twice.ComposePicture(folder_.File("stripes.bmp"), false);
  const Pixel first = single.CompleteImage.At(0, 0);
  EXPECT_TRUE(test::AllPixels(single.CompleteImage, ImageRect, first));
  int32_t wrong = 0;
  for (int32_t y : {0, 300, 799})
    for (int32_t x = 0; x < 800; ++x) wrong += twice.CompleteImage.At(x, y) != (x % 2 == 0 ? white : ink);
  EXPECT_EQ(wrong, 0);
}

// The board at 200 % (scale 2) of a 1600 × 1600 picture: inside each tile's frame, the picture sampled at
// 800 pixels a side, each of its own pixels once, never the 400-pixel fit doubled.
TEST_F(PuzzleImagesTest, AtTwoHundredPerCentEachTileShowsThePictureSampledAt800Pixels) {
  const std::string path = folder_.File("large.bmp");
  const Surface stored = test::WriteBmp(path, 1600, 1600, 24, false, test::TestPattern);
  Surface sampled(800, 800);
  CopyRect(sampled, sampled.Bounds(), stored, stored.Bounds());
  ASSERT_EQ(sampled.At(10, 3), stored.At(21, 7));  // NearestSource: (2i + 1) · 1600 / 1600
  PuzzleImages images(2);
  const PuzzleBoard board = test::ParseBoard("6 2 16 13 / 1 7 3 14 / 5 10 11 15 / 9 12 8 4");
  images.ComposePicture(path, false);
  images.ComposeBoard(board);
  for (int32_t x = 0; x < 4; ++x) {
    for (int32_t y = 0; y < 4; ++y) {
      const Cell& cell = board.Board[x][y];
      if (cell.SrcX == 3 && cell.SrcY == 3) continue;  // the black cell
      // One design pixel of frame all round: two device pixels.
      const auto inside = [](Rect r) { return Rect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}; };
      EXPECT_EQ(test::DifferingPixels(images.MainImage, inside(images.Device(CellRect(x, y, 90))), sampled,
                                      inside(images.Device(CellRect(cell.SrcX, cell.SrcY, 90)))),
                0)
          << x << "," << y;
    }
  }
}

// At a scale that is not whole the frames are enlarged smoothly: at 1.5 the one-pixel bevel is a pixel and a
// half, the second device pixel half bevel and half picture; at 1.25 (4 × 4 tiles of 112.5 pixels) every
// tile still begins with its light edge and ends with its dark one, so no picture shows between tiles.
TEST_F(PuzzleImagesTest, AtAFractionalScaleTheBevelsAreSmoothAndTheTilesMeet) {
  const Pixel grey = MakePixel(100, 100, 100);
  test::WriteBmp(folder_.File("grey.bmp"), 400, 400, 24, false, [&](int32_t, int32_t) { return grey; });
  PuzzleImages half(DeviceScale::InTenThousandths(15000));
  ASSERT_EQ(half.MainImage.Width, 600);
  half.ComposePicture(folder_.File("grey.bmp"), false);
  half.ComposeBoard(test::SolvedBoard(3));
  const Surface& board = half.MainImage;
  // Cell (0, 0) is device (30, 30)–(210, 210).
  EXPECT_EQ(board.At(30, 100), Light);
  EXPECT_EQ(board.At(31, 100), MakePixel(146, 146, 146));  // 100 · 128 / 255 kept, 192 / 2 added
  EXPECT_EQ(board.At(32, 100), grey);
  EXPECT_EQ(board.At(100, 31), MakePixel(146, 146, 146));
  EXPECT_EQ(board.At(208, 100), MakePixel(50, 50, 51));  // half picture, half the dark (0, 0, 1) edge
  EXPECT_EQ(board.At(209, 100), Dark);
  EXPECT_EQ(board.At(210, 100), Light);  // the next tile begins at once
  EXPECT_EQ(board.At(100, 100), grey);
  EXPECT_TRUE(test::AllPixels(board, half.Device(CellRect(2, 2, 120)), Black));

  PuzzleImages quarter(DeviceScale::InTenThousandths(12500));
  quarter.ComposePicture(folder_.File("grey.bmp"), false);
  quarter.ComposeBoard(test::SolvedBoard(4));
  for (int32_t x = 0; x < 4; ++x) {
    for (int32_t y = 0; y < 4; ++y) {
      if (x == 3 && y == 3) continue;
      const Rect cell = quarter.Device(CellRect(x, y, 90));
      const int32_t middle = (cell.Top + cell.Bottom) / 2;
      EXPECT_EQ(quarter.MainImage.At(cell.Left, middle), Light) << x << "," << y;
      EXPECT_EQ(quarter.MainImage.At(cell.Right - 1, middle), Dark) << x << "," << y;
      EXPECT_EQ(quarter.MainImage.At(cell.Left + 2, middle), grey) << x << "," << y;
    }
  }
  // The picture's own background shows around the play area, smoothly enlarged from the sheet.
  Surface background(500, 500);
  CopyRectSmoothly(background, background.Bounds(), EmbeddedSkinSheet(), BackgroundRect);
  PuzzleImages none(DeviceScale::InTenThousandths(12500));
  none.ComposePicture(folder_.File("missing.bmp"), false);
  EXPECT_EQ(none.CompleteImage, background);
}

TEST(DeviceScaleTest, ZoomTimesTheScreensRatioWithinOneToEight) {
  struct Case {
    double Ratio;
    int32_t Zoom;
    int32_t TenThousandths;
  };
  const Case cases[] = {
      {1.0, 100, 10000}, {0.5, 100, 10000},  {0.0, 100, 10000},   {-3.0, 100, 10000}, {1.25, 100, 12500},
      {1.5, 100, 15000}, {2.0, 100, 20000},  {3.0, 100, 30000},   {1.0, 125, 12500},  {1.25, 125, 15625},
      {2.0, 175, 35000}, {1.0, 400, 40000},  {2.0, 400, 80000},   {3.0, 400, 80000},  {12.0, 100, 80000},
      {1.0, 50, 10000},  {1.0, 1000, 40000}, {1e300, 100, 80000}, {1.1, 101, 11110},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoardDeviceScale(c.Ratio, c.Zoom).TenThousandths(), c.TenThousandths) << c.Ratio << " at " << c.Zoom;
  }
  EXPECT_EQ(BoardDeviceScale(std::nan("")), DeviceScale(1));
  EXPECT_EQ(BoardDeviceScale(std::numeric_limits<double>::infinity()), DeviceScale(MaxDeviceScale));
}

TEST(DeviceScaleTest, SetScaleGivesSurfacesOfThatSizeOnlyWhenItChanges) {
  PuzzleImages images;
  EXPECT_EQ(images.Scale(), 1);
  images.MainImage.At(0, 0) = MakePixel(1, 2, 3);
  images.SetScale(1);
  EXPECT_EQ(images.MainImage.At(0, 0), MakePixel(1, 2, 3));
  images.SetScale(3);
  EXPECT_EQ(images.Scale(), 3);
  EXPECT_EQ(images.MainImage.Width, 1200);
  EXPECT_EQ(images.BufferImage.Height, 2400);
  EXPECT_EQ(images.CompleteImage.Height, 1200);
  images.SetScale(99);  // held at the largest scale
  EXPECT_EQ(images.Scale(), MaxDeviceScale);
  EXPECT_EQ(images.MainImage.Width, 3200);
  // A fractional scale: round(400 · 1.125) = 450 a side, the solved half a whole board below.
  images.SetScale(DeviceScale::InTenThousandths(11250));
  EXPECT_EQ(images.MainImage.Width, 450);
  EXPECT_EQ(images.BufferImage.Height, 900);
  EXPECT_EQ(images.SolvedHalf(), (Rect{0, 450, 450, 900}));

  PuzzleImages later(PuzzleImages::WithoutSurfaces{});
  EXPECT_FALSE(later.HasSurfaces());
  later.SetScale(1);
  EXPECT_TRUE(later.HasSurfaces());
  EXPECT_EQ(later.MainImage.Width, 400);
}

}  // namespace
}  // namespace kobaltix
