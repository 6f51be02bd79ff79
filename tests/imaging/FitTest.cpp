// Canvas size and placement of a picture fitted into a box, and the rounding of both.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "imaging/ResizeImage.h"

namespace brixel {
namespace {

struct FitCase {
  const char* name;
  int box_width, box_height;
  int source_width, source_height;
  FitResult expected;  // canvas w, h, left, top, right, bottom
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, CanvasAndPlacement) {
  const FitCase& c = GetParam();
  const FitResult fit = ComputeFit(c.source_width, c.source_height, c.box_width, c.box_height);
  EXPECT_EQ(fit.canvas_width, c.expected.canvas_width);
  EXPECT_EQ(fit.canvas_height, c.expected.canvas_height);
  EXPECT_EQ(fit.left, c.expected.left);
  EXPECT_EQ(fit.top, c.expected.top);
  EXPECT_EQ(fit.right, c.expected.right);
  EXPECT_EQ(fit.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FitTest,
    ::testing::Values(
        // A box wider than tall fits every photo to its height.
        FitCase{"PortraitInWideBox", 800, 600, 3000, 4000, {800, 600, 175, 0, 625, 600}},
        FitCase{"PanoramaInWideBoxLosesItsEnds", 800, 600, 4000, 1000, {800, 600, -800, 0, 1600, 600}},
        FitCase{"SquareBoxFitsTheHeight", 600, 600, 3000, 4000, {600, 600, 75, 0, 525, 600}},
        // A box taller than wide fits every photo to its width.
        FitCase{"LandscapeInTallBox", 600, 800, 4000, 3000, {600, 800, 0, 175, 600, 625}},
        FitCase{"TallPhotoInTallBoxLosesTopAndBottom", 600, 800, 1000, 4000, {600, 800, 0, -800, 600, 1600}},
        // One side 0: that side follows, and halves of the product go to the even neighbour.
        FitCase{"HalfRoundsDownToEven", 800, 0, 1600, 1201, {800, 600, 0, 0, 800, 600}},
        FitCase{"HalfRoundsUpToEven", 800, 0, 1600, 1203, {800, 602, 0, 0, 800, 602}},
        FitCase{"WidthFollowsHeight", 0, 480, 1201, 1600, {360, 480, 0, 0, 360, 480}},
        // The two halves of the centring are rounded separately: 400 - round(225.5),
        // 400 - round(226.5) and 400 - round(225).
        FitCase{"FittedWidth451", 800, 600, 451, 600, {800, 600, 174, 0, 625, 600}},
        FitCase{"FittedWidth453", 800, 600, 453, 600, {800, 600, 174, 0, 627, 600}},
        FitCase{"FittedWidth450", 800, 600, 450, 600, {800, 600, 175, 0, 625, 600}},
        FitCase{"FittedHeight451", 600, 800, 600, 451, {600, 800, 0, 174, 600, 625}},
        FitCase{"OddBoxHalfRounds", 801, 600, 450, 600, {801, 600, 175, 0, 625, 600}},
        // Smaller photos are enlarged.
        FitCase{"EnlargedToTheBox", 800, 600, 40, 30, {800, 600, 0, 0, 800, 600}},
        FitCase{"ExactBoxSize", 640, 480, 640, 480, {640, 480, 0, 0, 640, 480}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct BadBox {
  int box_width, box_height;
  int source_width, source_height;
  ErrorCode code;
  const char* message_part;
};

class FitErrorTest : public ::testing::TestWithParam<BadBox> {};

TEST_P(FitErrorTest, IsRefusedWithTheValueNamed) {
  const BadBox& c = GetParam();
  try {
    ComputeFit(c.source_width, c.source_height, c.box_width, c.box_height);
    FAIL() << "no error for box " << c.box_width << " x " << c.box_height;
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), c.code);
    EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FitErrorTest,
                         ::testing::Values(BadBox{-5, 0, 100, 100, ErrorCode::InvalidArgument, "-5 x 0"},
                                           BadBox{0, -480, 100, 100, ErrorCode::InvalidArgument, "0 x -480"},
                                           BadBox{800, -1, 100, 100, ErrorCode::InvalidArgument, "800 x -1"},
                                           BadBox{0, 0, 100, 100, ErrorCode::InvalidArgument, "0 x 0"},
                                           BadBox{800, 600, 0, 100, ErrorCode::InvalidArgument, "0 x 100"},
                                           // The free side rounds to nothing.
                                           BadBox{800, 0, 10000, 1, ErrorCode::InvalidArgument, "800 x 0"},
                                           // A canvas beyond the pixel limit is refused before allocation.
                                           BadBox{100000, 0, 100, 100, ErrorCode::TooLarge, "100000"}));

}  // namespace
}  // namespace brixel
