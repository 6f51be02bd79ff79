// Drawing a logo raster onto the canvas: position, clipping and the blend arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayTestPictures.h"
#include "imaging/overlay/BlendLogo.h"

namespace brixel {
namespace {

// One row of the blend table: the mode, master alpha, logo and canvas ARGB values, and the single
// pixel expected after drawing. The name field becomes the test's suffix through the lambda passed
// to INSTANTIATE_TEST_SUITE_P.
struct BlendCase {
  std::string name;
  LogoMode mode;
  // Values above 255 must act exactly like 255, as the MasterAbove255CountsAs255 case expects.
  std::uint32_t master_alpha;
  std::uint32_t logo_pixel;
  std::uint32_t canvas_pixel;
  std::uint32_t expected;
};

class BlendPixelTest : public testing::TestWithParam<BlendCase> {};

// Each case draws a 1 x 1 logo onto a 1 x 1 canvas at the origin, so exactly one pixel goes
// through the blend arithmetic. A mismatch prints in hex, which makes the ARGB channels readable.
TEST_P(BlendPixelTest, MixesAsSourceOver) {
  const BlendCase& c = GetParam();
  Raster canvas = test::MakeRaster(1, 1, [&](int, int) { return c.canvas_pixel; });
  const Raster logo = test::MakeRaster(1, 1, [&](int, int) { return c.logo_pixel; });
  DrawLogoAt(canvas, logo, 0, 0, c.mode, c.master_alpha);
  EXPECT_EQ(canvas.pixels[0], c.expected) << std::hex << canvas.pixels[0];
}

// Weight w = round(a x m / 255); channel = round((logo x w + canvas x (255 - w)) / 255).
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendPixelTest,
    testing::Values(BlendCase{"OpaqueFullMaster", LogoMode::Blend, 255, 0xFFC86432, 0xFF102030, 0xFFC86432},
                    BlendCase{"MasterZeroInvisible", LogoMode::Blend, 0, 0xFFC86432, 0xFF102030, 0xFF102030},
                    BlendCase{"PixelAlphaZeroInvisible", LogoMode::Blend, 255, 0x00C86432, 0xFF102030, 0xFF102030},
                    // w = 128: red (200*128 + 16*127) / 255 = 108.4 -> 108
                    BlendCase{"HalfMaster", LogoMode::Blend, 128, 0xFFC86432, 0xFF102030, 0xFF6C4231},
                    // w = round(128*128/255) = 64: red (200*64 + 16*191) / 255 = 62.18 -> 62
                    BlendCase{"AlphaTimesMaster", LogoMode::Blend, 128, 0x80C86432, 0xFF102030, 0xFF3E3131},
                    BlendCase{"MasterAbove255CountsAs255", LogoMode::Blend, 1000, 0xFFC86432, 0xFF102030, 0xFFC86432},
                    BlendCase{"OpaqueModeIgnoresMaster", LogoMode::Opaque, 100, 0x00C86432, 0xFF102030, 0xFFC86432}),
    [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// Pixels of the canvas that differ between two rasters, as a bounding box.
struct Box {
  // The minimums start huge and the maximums at -1, so the first changed pixel sets all four
  // edges. With no change at all the box stays inverted and count stays 0.
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  int count = 0;
};
// Walks only before's width and height, so both rasters must have the same size. count lets a
// caller check that every pixel inside the box changed, not just its corners.
Box ChangedBox(const Raster& before, const Raster& after) {
  Box box;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      box.min_x = std::min(box.min_x, x);
      box.min_y = std::min(box.min_y, y);
      box.max_x = std::max(box.max_x, x);
      box.max_y = std::max(box.max_y, y);
      ++box.count;
    }
  }
  return box;
}

// Expected edges: left 800 - 200 - 10 = 590, right 590 + 199 = 789, top 600 - 100 - 10 = 490,
// bottom 490 + 99 = 589. MakePhoto's red never exceeds 199, so opaque white changes every covered
// pixel and count must be 200 * 100.
TEST(LogoPlacementTest, LogoSitsTenPixelsInFromBottomRight) {
  const Raster before = test::MakePhoto(800, 600);
  Raster canvas = before;
  const Raster logo = test::MakeRaster(200, 100, [](int, int) { return 0xFFFFFFFFu; });
  DrawLogoBottomRight(canvas, logo, LogoMode::Blend, 255);
  const Box box = ChangedBox(before, canvas);
  EXPECT_EQ(box.min_x, 590);
  EXPECT_EQ(box.max_x, 789);
  EXPECT_EQ(box.min_y, 490);
  EXPECT_EQ(box.max_y, 589);
  EXPECT_EQ(box.count, 200 * 100);
}

TEST(LogoPlacementTest, LogoLargerThanCanvasIsCutAtLeftAndTop) {
  // Canvas 100 x 80, logo 150 x 120: X = 100 - 150 - 10 = -60, Y = 80 - 120 - 10 = -50.
  const Raster before = test::MakePhoto(100, 80);
  Raster canvas = before;
  // Red carries the logo column and green carries the row (x is at most 149, so it fits a byte). A
  // wrong clipping offset therefore shows up as a wrong colour.
  const Raster logo = test::MakeRaster(150, 120, [](int x, int y) {
    return MakeArgb(255, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255);
  });
  DrawLogoBottomRight(canvas, logo, LogoMode::Opaque, 255);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The logo ends at -60 + 150 = 90 across and -50 + 120 = 70 down, so canvas pixel (x, y)
      // shows logo pixel (x + 60, y + 50).
      const bool covered = x < 90 && y < 70;
      const std::uint32_t want = covered ? logo.At(x + 60, y + 50) : before.At(x, y);
      ASSERT_EQ(canvas.At(x, y), want) << "at " << x << "," << y;
    }
  }
}

// Four draws must all leave the canvas untouched: an empty logo, positions far off the canvas on
// both sides, and x = 50, which is the first column just past a 50-wide canvas.
TEST(LogoPlacementTest, EmptyLogoOrFarOffPositionDrawsNothing) {
  const Raster before = test::MakePhoto(50, 40);
  Raster canvas = before;
  const Raster logo = test::MakeRaster(10, 10, [](int, int) { return 0xFFFFFFFFu; });
  DrawLogoBottomRight(canvas, Raster(), LogoMode::Opaque, 255);
  DrawLogoAt(canvas, logo, -2'000'000'000, 5, LogoMode::Opaque, 255);
  DrawLogoAt(canvas, logo, 2'000'000'000, 2'000'000'000, LogoMode::Opaque, 255);
  DrawLogoAt(canvas, logo, 50, 0, LogoMode::Opaque, 255);
  EXPECT_EQ(canvas.pixels, before.pixels);
}

}  // namespace
}  // namespace brixel
