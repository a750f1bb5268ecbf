// The main window's frame on the screens: kept on the screen that shows a reachable piece of its title bar,
// moved the least distance to lie wholly on it, else centred on the primary screen.
#include <gtest/gtest.h>

#include <optional>

#include <QList>
#include <QRect>

#include "WindowPlacement.h"

namespace kobaltix::testing {
namespace {

struct PlacementCase {
  const char* Name;
  QList<QRect> Areas;  // primary first
  std::optional<QPoint> Stored;
  QPoint Expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }

// A 536 × 451 frame (the window with openbox's 1-pixel borders and 20-pixel title bar).
const QSize Frame(536, 451);
// The primary screen 1920 × 1080 with a 30-pixel panel at the top; a second 1280 × 1024 screen to its right.
const QRect Primary(0, 30, 1920, 1050);
const QRect Right(1920, 0, 1280, 1024);
const QPoint PrimaryMiddle(0 + (1920 - 536) / 2, 30 + (1050 - 451) / 2);

class FramePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FramePlacement, KeepsTheFrameOnTheScreenThatShowsItElseCentresOnThePrimaryScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(FramePositionOnScreens(c.Areas, Frame, c.Stored), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacement,
    ::testing::Values(
        PlacementCase{"Inside", {Primary, Right}, QPoint{300, 100}, {300, 100}},
        PlacementCase{"OnTheSecondScreen", {Primary, Right}, QPoint{2500, 500}, {2500, 500}},
        // Exactly 40 × 20 of the title bar shown, at the right edge, the bottom edge, the left edge: the frame
        // moves in along that axis alone, just far enough.
        PlacementCase{"FortyPixelsAtTheRight", {Primary}, QPoint{1920 - 40, 300}, {1920 - 536, 300}},
        PlacementCase{"TwentyPixelsAboveTheBottom", {Primary}, QPoint{300, 1080 - 20}, {300, 1080 - 451}},
        PlacementCase{"FortyPixelsAtTheLeft", {Primary}, QPoint{40 - 536, 300}, {0, 300}},
        PlacementCase{"IntoTheCorner", {Primary}, QPoint{1920 - 100, 1080 - 20}, {1920 - 536, 1080 - 451}},
        // A position stored for a larger screen (or a smaller scale) that leaves much of the frame off this one:
        // moved back whole.
        PlacementCase{"HalfOffASmallScreen", {QRect(0, 0, 1280, 1024)}, QPoint{1000, 700}, {1280 - 536, 1024 - 451}},
        PlacementCase{"ThirtyNinePixelsAtTheRight", {Primary}, QPoint{1920 - 39, 300}, PrimaryMiddle},
        PlacementCase{"NineteenPixelsAboveTheBottom", {Primary}, QPoint{300, 1080 - 19}, PrimaryMiddle},
        PlacementCase{"ThirtyNinePixelsAtTheLeft", {Primary}, QPoint{39 - 536, 300}, PrimaryMiddle},
        // The title bar under a panel or above the top edge cannot be taken; the rest of the frame is shown.
        PlacementCase{"TitleBarUnderThePanel", {Primary}, QPoint{300, 15}, PrimaryMiddle},
        PlacementCase{"TitleBarAboveTheScreen", {Primary}, QPoint{300, -10}, PrimaryMiddle},
        // The second screen unplugged: a position kept for it opens on the primary screen.
        PlacementCase{"OnAScreenUnplugged", {Primary}, QPoint{2500, 500}, PrimaryMiddle},
        // Straddling two screens: the piece on the second one is enough, and the frame goes wholly onto it; where
        // both show a piece, onto the one that shows more of the frame.
        PlacementCase{"AcrossTheSeam", {Primary, Right}, QPoint{1920 - 20, 300}, {1920, 300}},
        PlacementCase{"MostlyOnTheFirst", {Primary, Right}, QPoint{1920 - 300, 300}, {1920 - 536, 300}},
        PlacementCase{"MostlyOnTheSecond", {Primary, Right}, QPoint{1920 - 200, 300}, {1920, 300}},
        PlacementCase{"FarAway", {Primary, Right}, QPoint{-30000, 30000}, PrimaryMiddle},
        // The primary screen is the first area, wherever it lies.
        PlacementCase{
            "PrimaryOnTheRight", {Right, Primary}, QPoint{5000, 5000}, {1920 + (1280 - 536) / 2, (1024 - 451) / 2}},
        // A frame larger than the screen that shows it stays where it was; centred, it keeps its top-left corner
        // on the screen.
        PlacementCase{"LargerThanTheScreenThatShowsIt", {QRect(0, 0, 400, 300)}, QPoint{100, 50}, {100, 50}},
        PlacementCase{"ScreenSmallerThanTheFrame", {QRect(0, 0, 400, 300)}, QPoint{900, 900}, {0, 0}},
        // A first run: nothing stored.
        PlacementCase{"NothingStored", {Primary, Right}, std::nullopt, PrimaryMiddle},
        PlacementCase{"NoScreen", {}, QPoint{-500, -500}, {-500, -500}},
        PlacementCase{"NoScreenNothingStored", {}, std::nullopt, {0, 0}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kobaltix::testing
