// The editor's pixel arithmetic and crop, checked against worked examples.
#include "review/PhotoAdjust.h"

#include <gtest/gtest.h>

#include <random>

#include "common/Error.h"

namespace brixel {
namespace {

// Builds a 1 x 1 raster so one pixel's bytes can be run through an adjustment and read back;
// MakeArgb takes alpha first, then red, green and blue.
Raster OnePixel(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Raster raster(1, 1);
  raster.At(0, 0) = MakeArgb(a, r, g, b);
  return raster;
}

// Picks which of the two byte rules a ByteCase exercises, so both rules share one parameterised
// table.
enum class Op { Contrast, Brightness };

// One worked example: applying op with amount v to a colour byte of value in must give out.
struct ByteCase {
  Op op;
  int v;
  int in;
  int out;
};

class ByteArithmeticTest : public testing::TestWithParam<ByteCase> {};

// Every colour byte follows the same rule; alpha is left alone.
TEST_P(ByteArithmeticTest, EachColourByte) {
  const ByteCase& c = GetParam();
  const auto in = static_cast<std::uint8_t>(c.in);
  // All three colour bytes get the same input and alpha is 0x80. The checks below therefore prove
  // that red, green and blue follow one rule, and that an alpha that is neither 0 nor 255 passes
  // through untouched.
  Raster raster = OnePixel(0x80, in, in, in);
  if (c.op == Op::Contrast) {
    ApplyContrast(raster, c.v);
  } else {
    ApplyBrightness(raster, c.v);
  }
  const std::uint32_t p = raster.At(0, 0);
  EXPECT_EQ(RedOf(p), c.out);
  EXPECT_EQ(GreenOf(p), c.out);
  EXPECT_EQ(BlueOf(p), c.out);
  EXPECT_EQ(AlphaOf(p), 0x80);
}

// Contrast pivots on 127: amount 100 leaves 127 at 127, raises 200 to 228 and lowers 50 to 20, all
// three -255 rows give 127, and 0 changes nothing. Brightness lifts dark bytes most: 100 turns 0
// into 100 but 200 only into 221, -255 still leaves 255 at 255, and the ±1000 rows stay within
// 0..255.
INSTANTIATE_TEST_SUITE_P(
    Examples, ByteArithmeticTest,
    testing::Values(ByteCase{Op::Contrast, 100, 200, 228}, ByteCase{Op::Contrast, 100, 100, 90},
                    ByteCase{Op::Contrast, 100, 50, 20}, ByteCase{Op::Contrast, 100, 127, 127},
                    ByteCase{Op::Contrast, -100, 200, 172}, ByteCase{Op::Contrast, -100, 0, 49},
                    ByteCase{Op::Contrast, -100, 255, 205}, ByteCase{Op::Contrast, 255, 200, 255},
                    ByteCase{Op::Contrast, 255, 128, 129}, ByteCase{Op::Contrast, 255, 100, 73},
                    ByteCase{Op::Contrast, 255, 50, 0}, ByteCase{Op::Contrast, -255, 0, 127},
                    ByteCase{Op::Contrast, -255, 200, 127}, ByteCase{Op::Contrast, -255, 255, 127},
                    ByteCase{Op::Contrast, 0, 42, 42},
                    ByteCase{Op::Brightness, 100, 0, 100}, ByteCase{Op::Brightness, 100, 100, 160},
                    ByteCase{Op::Brightness, 100, 200, 221}, ByteCase{Op::Brightness, -100, 100, 40},
                    ByteCase{Op::Brightness, -100, 200, 179}, ByteCase{Op::Brightness, -100, 0, 0},
                    ByteCase{Op::Brightness, 255, 0, 255}, ByteCase{Op::Brightness, 255, 128, 255},
                    ByteCase{Op::Brightness, -255, 200, 145}, ByteCase{Op::Brightness, -255, 127, 0},
                    ByteCase{Op::Brightness, -255, 50, 0}, ByteCase{Op::Brightness, -255, 255, 255},
                    ByteCase{Op::Brightness, -1000, 255, 255}, ByteCase{Op::Brightness, 1000, 1, 255}));

TEST(PhotoAdjust, ClampByte) {
  EXPECT_EQ(ClampByte(-1), 0);
  EXPECT_EQ(ClampByte(0), 0);
  EXPECT_EQ(ClampByte(200), 200);
  EXPECT_EQ(ClampByte(255), 255);
  EXPECT_EQ(ClampByte(256), 255);
}

TEST(PhotoAdjust, ContrastThenBrightnessOnOnePixel) {
  const Raster work = OnePixel(0xFF, 200, 100, 50);
  // Red 200, green 100 and blue 50 reuse the contrast-100 rows of the table, giving 228, 90 and
  // 20; brightness 100 then lifts these to 238, 154 and 112.
  EXPECT_EQ(RebuildAdjusted(work, 100, 0).At(0, 0), MakeArgb(0xFF, 228, 90, 20));
  EXPECT_EQ(RebuildAdjusted(work, 100, 100).At(0, 0), MakeArgb(0xFF, 238, 154, 112));
  EXPECT_EQ(work.At(0, 0), MakeArgb(0xFF, 200, 100, 50)) << "the work picture is never changed";
}

// The single combined pass must give exactly the bytes of the two passes in order.
TEST(PhotoAdjust, RebuildEqualsContrastThenBrightness) {
  Raster work(64, 16);
  // The fixed seed 7 makes the random pixels, alpha included, the same on every run, so a failure
  // reproduces.
  std::mt19937 rng(7);
  for (std::uint32_t& p : work.pixels) p = static_cast<std::uint32_t>(rng());
  for (const auto& [contrast, brightness] :
       std::vector<std::pair<int, int>>{{0, 0}, {100, 100}, {-255, 255}, {255, -255}, {37, -180}, {-90, 12}}) {
    // The expected bytes come from running the two separate passes on a copy, contrast first.
    Raster expected = work;
    ApplyContrast(expected, contrast);
    ApplyBrightness(expected, brightness);
    EXPECT_EQ(RebuildAdjusted(work, contrast, brightness).pixels, expected.pixels)
        << contrast << ", " << brightness;
  }
}

// A shown picture of another size (after a crop) is brought back to the work size.
TEST(PhotoAdjust, RebuildIntoReusesTheShownPicture) {
  Raster work(8, 3);
  for (std::size_t i = 0; i < work.pixels.size(); ++i) work.pixels[i] = MakeArgb(0xFF, 200, 100, static_cast<std::uint8_t>(i));
  // The 2 x 2 shown raster stands in for a picture left at another size by a crop. After the call
  // it must take the work raster's 8 x 3 size and hold the same bytes as RebuildAdjusted.
  Raster shown(2, 2);
  RebuildAdjustedInto(work, 100, 100, shown);
  EXPECT_EQ(shown.width, 8);
  EXPECT_EQ(shown.height, 3);
  EXPECT_EQ(shown.pixels, RebuildAdjusted(work, 100, 100).pixels);
}

TEST(PhotoAdjust, MakeGreyWeightsAndKeepsAlpha) {
  struct Case {
    std::uint32_t in;
    std::uint8_t grey;
  };
  // Pure red, green and blue give 76, 149 and 28, so each colour byte has its own weight. White
  // with alpha 0x10 stays 255 and keeps that alpha.
  for (const Case& c : {Case{MakeArgb(0xFF, 255, 0, 0), 76}, Case{MakeArgb(0xFF, 0, 255, 0), 149},
                        Case{MakeArgb(0xFF, 0, 0, 255), 28}, Case{MakeArgb(0x10, 255, 255, 255), 255},
                        Case{MakeArgb(0xFF, 0, 0, 0), 0}}) {
    Raster raster(1, 1);
    raster.At(0, 0) = c.in;
    MakeGrey(raster);
    EXPECT_EQ(raster.At(0, 0), MakeArgb(AlphaOf(c.in), c.grey, c.grey, c.grey)) << std::hex << c.in;
  }
}

// A rectangle counts as set only when none of its four coordinates is zero; a negative coordinate,
// as from a drag past the edge, still counts as set.
TEST(PhotoAdjust, CropRectIsSetNeedsFourNonZeroCoordinates) {
  EXPECT_FALSE(CropRectIsSet(CropRect{}));
  EXPECT_FALSE(CropRectIsSet(CropRect{0, 5, 10, 10}));
  EXPECT_FALSE(CropRectIsSet(CropRect{5, 0, 10, 10}));
  EXPECT_FALSE(CropRectIsSet(CropRect{5, 5, 0, 10}));
  EXPECT_FALSE(CropRectIsSet(CropRect{5, 5, 10, 0}));
  EXPECT_TRUE(CropRectIsSet(CropRect{5, 5, 10, 10}));
  EXPECT_TRUE(CropRectIsSet(CropRect{-3, 5, 10, 10}));
}

// Pixel value encodes its position so every copied pixel can be traced back.
Raster Numbered(int w, int h) {
  Raster raster(w, h);
  for (int y = 0; y < h; ++y) {
    // Coordinates above 255 would wrap in the cast; the rasters built here are at most 10 wide and
    // 8 high.
    for (int x = 0; x < w; ++x) raster.At(x, y) = MakeArgb(0xFF, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1);
  }
  return raster;
}

TEST(PhotoAdjust, CropFromAnyCornerGivesTheSameBlock) {
  const Raster source = Numbered(10, 8);
  // Corners (2,3) and (6,7) give a 4 x 4 block whose pixel (x, y) is source pixel (2 + x, 3 + y).
  const Raster expected = CropRaster(source, CropRect{2, 3, 6, 7});
  ASSERT_EQ(expected.width, 4);
  ASSERT_EQ(expected.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(expected.At(x, y), source.At(2 + x, 3 + y));
  }
  // The same two corners given in the other three orders must give the same block, so the crop
  // orders the corners itself.
  for (const CropRect& r : {CropRect{6, 7, 2, 3}, CropRect{2, 7, 6, 3}, CropRect{6, 3, 2, 7}}) {
    EXPECT_EQ(CropRaster(source, r).pixels, expected.pixels);
  }
}

TEST(PhotoAdjust, CropBeyondThePictureIsOpaqueWhite) {
  const Raster source = Numbered(4, 4);
  // Past the right and bottom edge of a small picture.
  const Raster out = CropRaster(source, CropRect{2, 2, 7, 6});
  ASSERT_EQ(out.width, 5);
  ASSERT_EQ(out.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = 2 + x < 4 && 2 + y < 4;
      EXPECT_EQ(out.At(x, y), inside ? source.At(2 + x, 2 + y) : kCropOutsideColor) << x << "," << y;
    }
  }
  // A drag that left the picture on the left and top.
  const Raster left = CropRaster(source, CropRect{-2, -1, 2, 1});
  ASSERT_EQ(left.width, 4);
  ASSERT_EQ(left.height, 2);
  EXPECT_EQ(left.At(0, 0), kCropOutsideColor);
  EXPECT_EQ(left.At(3, 0), kCropOutsideColor);
  EXPECT_EQ(left.At(1, 1), kCropOutsideColor);
  EXPECT_EQ(left.At(2, 1), source.At(0, 0));
  EXPECT_EQ(left.At(3, 1), source.At(1, 0));
  // Entirely off the picture.
  const Raster off = CropRaster(source, CropRect{10, 10, 12, 12});
  EXPECT_EQ(off.pixels, std::vector<std::uint32_t>(4, kCropOutsideColor));
}

TEST(PhotoAdjust, CropOfZeroWidthIsEmptyAndHugeBlockIsRefused) {
  // Equal left and right (3 and 3) give width 0, and the result is an empty raster rather than an
  // error.
  EXPECT_TRUE(CropRaster(Numbered(4, 4), CropRect{3, 1, 3, 3}).Empty());
  try {
    // These corners span 1,999,999,999 by 2,000,000,001 pixels, and the crop must refuse them with
    // TooLarge.
    CropRaster(Numbered(4, 4), CropRect{1, 1, 2'000'000'000, -2'000'000'000});
    FAIL() << "expected TooLarge";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::TooLarge);
  }
}

TEST(PhotoAdjust, NormalizeCropRect) {
  // From corners (30,40) and (10,5), the block starts at the smaller coordinates (10,5) and spans
  // their differences, 20 by 35.
  const CropBlock b = NormalizeCropRect(30, 40, 10, 5);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.width, 20);
  EXPECT_EQ(b.height, 35);
}

}  // namespace
}  // namespace brixel
