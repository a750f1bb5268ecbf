// The main window's frame on the screens: kept where it was stored while a screen shows a reachable piece of
// its title bar, else centred on the primary screen.
#include <gtest/gtest.h>

#include <QList>
#include <QRect>

#include "WindowPlacement.h"

namespace kobaltix::testing {
namespace {

struct PlacementCase {
  const char* Name;
  QList<QRect> Areas;  // primary first
  QPoint Stored;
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

TEST_P(FramePlacement, KeepsAReachablePositionElseCentresOnThePrimaryScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(FramePositionOnScreens(c.Areas, Frame, c.Stored), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacement,
    ::testing::Values(
        PlacementCase{"Inside", {Primary, Right}, {300, 100}, {300, 100}},
        PlacementCase{"OnTheSecondScreen", {Primary, Right}, {2500, 500}, {2500, 500}},
        // Exactly 40 × 20 of the title bar shown: at the right edge, the bottom edge, the left edge.
        PlacementCase{"FortyPixelsAtTheRight", {Primary}, {1920 - 40, 300}, {1920 - 40, 300}},
        PlacementCase{"TwentyPixelsAboveTheBottom", {Primary}, {300, 1080 - 20}, {300, 1080 - 20}},
        PlacementCase{"FortyPixelsAtTheLeft", {Primary}, {40 - 536, 300}, {40 - 536, 300}},
        PlacementCase{"ThirtyNinePixelsAtTheRight", {Primary}, {1920 - 39, 300}, PrimaryMiddle},
        PlacementCase{"NineteenPixelsAboveTheBottom", {Primary}, {300, 1080 - 19}, PrimaryMiddle},
        PlacementCase{"ThirtyNinePixelsAtTheLeft", {Primary}, {39 - 536, 300}, PrimaryMiddle},
        // The title bar under a panel or above the top edge cannot be taken; the rest of the frame is shown.
        PlacementCase{"TitleBarUnderThePanel", {Primary}, {300, 15}, PrimaryMiddle},
        PlacementCase{"TitleBarAboveTheScreen", {Primary}, {300, -10}, PrimaryMiddle},
        // The second screen unplugged: a position kept for it opens on the primary screen.
        PlacementCase{"OnAScreenUnplugged", {Primary}, {2500, 500}, PrimaryMiddle},
        // Straddling two screens: the piece on the second one is enough.
        PlacementCase{"AcrossTheSeam", {Primary, Right}, {1920 - 20, 300}, {1920 - 20, 300}},
        PlacementCase{"FarAway", {Primary, Right}, {-30000, 30000}, PrimaryMiddle},
        // The primary screen is the first area, wherever it lies.
        PlacementCase{"PrimaryOnTheRight", {Right, Primary}, {5000, 5000}, {1920 + (1280 - 536) / 2, (1024 - 451) / 2}},
        // A frame larger than the screen keeps its top-left corner on it.
        PlacementCase{"ScreenSmallerThanTheFrame", {QRect(0, 0, 400, 300)}, {900, 900}, {0, 0}},
        PlacementCase{"NoScreen", {}, {-500, -500}, {-500, -500}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kobaltix::testing
