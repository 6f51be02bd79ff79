// Shrink-on-load: the reduction chosen for a size and a box, and the fast conversion's quality.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "DecodeTestImages.h"
#include "imaging/Raster.h"
#include "imaging/ResizeImage.h"
#include "imaging/decode/ShrinkOnLoad.h"

namespace brixel {
namespace {

using decode_test::Bytes;

struct ReductionCase {
  int width, height, min_width, min_height;
  int denominator;
};

class ShrinkDenominatorTest : public testing::TestWithParam<ReductionCase> {};

TEST_P(ShrinkDenominatorTest, LargestReductionThatKeepsTheBox) {
  const ReductionCase& c = GetParam();
  EXPECT_EQ(decode::ShrinkDenominator(c.width, c.height, c.min_width, c.min_height), c.denominator);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShrinkDenominatorTest,
    testing::Values(
        // A 650 wide box needs 780 (6/5 of it): 1/8 leaves 780 of 6240 and of 6233 (sides
        // round up), 779 of 6232.
        ReductionCase{6240, 4000, 650, 0, 8}, ReductionCase{6233, 4000, 650, 0, 8},
        ReductionCase{6232, 4000, 650, 0, 4},
        // The same edge at 1/4 and 1/2.
        ReductionCase{3117, 1000, 650, 0, 4}, ReductionCase{3116, 1000, 650, 0, 2},
        ReductionCase{1559, 1000, 650, 0, 2}, ReductionCase{1558, 1000, 650, 0, 1},
        // Exactly the box is not enough room: 5200 / 8 = 650.
        ReductionCase{5200, 3900, 650, 0, 4},
        // Both directions must keep their side: the height decides here.
        ReductionCase{8000, 1200, 650, 125, 8}, ReductionCase{8000, 1200, 650, 126, 4},
        ReductionCase{8000, 1200, 650, 300, 2},
        // Nothing to reduce: the box is as large as the picture or nearly.
        ReductionCase{640, 480, 640, 480, 1}, ReductionCase{640, 480, 800, 600, 1},
        ReductionCase{640, 480, 320, 240, 1},
        // Tiny pictures and boxes: 1/8 of 9 pixels is 2, 1/4 is 3, 1/2 is 5.
        ReductionCase{9, 9, 1, 1, 8}, ReductionCase{9, 9, 2, 2, 4}, ReductionCase{9, 9, 3, 2, 2},
        // A side of 0 asks nothing of that direction; an empty picture is never reduced.
        ReductionCase{4000, 3000, 0, 0, 8}, ReductionCase{0, 3000, 10, 10, 1}));

// A photo-like picture: smooth light, a few edges and fine texture.
Raster PhotoLike(int width, int height) {
  Raster r(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double fx = static_cast<double>(x) / width, fy = static_cast<double>(y) / height;
      const double texture = 18 * std::sin(x * 0.21) * std::cos(y * 0.17);
      const double edge = (x - 2 * y) % 97 < 30 ? 40 : 0;
      auto clamp = [](double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, v)))); };
      r.At(x, y) = MakeArgb(0xFF, clamp(60 + 150 * fx + texture + edge), clamp(90 + 100 * fy + texture),
                            clamp(200 - 120 * fx * fy + edge));
    }
  }
  return r;
}

double Psnr(const Raster& a, const Raster& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const int dr = RedOf(a.pixels[i]) - RedOf(b.pixels[i]), dg = GreenOf(a.pixels[i]) - GreenOf(b.pixels[i]),
              db = BlueOf(a.pixels[i]) - BlueOf(b.pixels[i]);
    sum += dr * dr + dg * dg + db * db;
  }
  const double mse = sum / (3.0 * static_cast<double>(a.pixels.size()));
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

Bytes ProgressivePhoto(const Raster& photo) {
  decode_test::JpegSpec spec;
  spec.width = photo.width;
  spec.height = photo.height;
  spec.progressive = true;
  spec.quality = 92;
  spec.sample = [&photo](int x, int y) {
    const std::uint32_t p = photo.pixels[static_cast<std::size_t>(y) * photo.width + x];
    return std::array<std::uint8_t, 4>{RedOf(p), GreenOf(p), BlueOf(p), 0};
  };
  return decode_test::MakeJpeg(spec);
}

// The fast mode reduces while decoding (1/2 for 400 wide: 1600 / 4 = 400 leaves no room;
// 1/4 for 300, 1/8 for 120, where a progressive photo also leaves out scans) and still
// lands close to the exact conversion, on the same canvas.
TEST(FastConversion, CloseToTheExactOne) {
  const Raster picture = PhotoLike(1600, 1200);
  const Bytes baseline = EncodeJpeg(picture, 92);
  const Bytes progressive = ProgressivePhoto(picture);
  struct Case {
    const char* what;
    const Bytes& photo;
    int width, height;
  } cases[] = {{"baseline", baseline, 400, 0},       {"baseline", baseline, 420, 300},
               {"progressive", progressive, 400, 0}, {"progressive", progressive, 300, 0},
               {"progressive", progressive, 120, 0}};
  for (const Case& c : cases) {
    const Raster exact = RenderFittedCanvas(c.photo, c.width, c.height, 0x00FFFFFF);
    const Raster fast = RenderFittedCanvas(c.photo, c.width, c.height, 0x00FFFFFF, {}, true);
    ASSERT_EQ(fast.width, exact.width);
    ASSERT_EQ(fast.height, exact.height);
    EXPECT_NE(fast.pixels, exact.pixels) << c.what << ": the fast mode did not reduce while decoding";
    EXPECT_GE(Psnr(fast, exact), 35.0) << c.what << " " << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace brixel
