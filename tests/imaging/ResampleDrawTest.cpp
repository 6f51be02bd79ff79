// Drawing a streamed picture scaled into a clipped rectangle: copies, flat colours,
// enlargement, background placement and agreement with a direct evaluation of the filter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/Raster.h"
#include "imaging/resample/DrawScaled.h"
#include "imaging/resample/LanczosWeights.h"
#include "imaging/resample/ResampleKernels.h"

namespace brixel::resample {
namespace {

// Serves a raster's rows top to bottom like a real decoder; can fail at a chosen row.
class RasterDecoder : public ImageDecoder {
 public:
  // Keeps only a reference to the picture, so the raster must outlive the decoder. The default of
  // -1 never equals a row index, so no row fails. It also sets the inherited width_ and height_
  // from the picture.
  explicit RasterDecoder(const Raster& picture, int fail_at_row = -1) : picture_(picture), fail_at_(fail_at_row) {
    width_ = picture.width;
    height_ = picture.height;
  }
  // stride counts uint32_t pixels, not bytes, because it is added to a uint32_t pointer. Each call
  // continues from the row where the previous call stopped.
  void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override {
    for (int i = 0; i < count; ++i, ++next_) {
      // Either throw leaves next_ at the offending row, because the loop's increment never runs
      // for it; that row is not counted as read.
      if (next_ >= height_) throw Error(ErrorCode::CorruptPicture, "read past the last row");
      if (next_ == fail_at_) throw Error(ErrorCode::CorruptPicture, "damaged row");
      std::memcpy(dst + i * stride, picture_.Row(next_), sizeof(std::uint32_t) * width_);
    }
  }
  // Counts the rows handed out so far. Draw compares this with the picture height to prove the
  // whole picture was decoded, even when only part of it lands on the canvas.
  int RowsRead() const { return next_; }

 private:
  const Raster& picture_;
  int fail_at_;
  int next_ = 0;
};

Raster RandomPicture(int width, int height, std::uint32_t seed, bool random_alpha = false) {
  std::mt19937 random(seed);
  Raster picture(width, height);
  // mt19937 yields 32-bit values, so every byte of the pixel is random. The OR forces alpha to 255
  // unless random_alpha asks for random alpha as well.
  for (auto& p : picture.pixels) p = random() | (random_alpha ? 0u : 0xFF000000u);
  return picture;
}

Raster Flat(int width, int height, std::uint32_t color) {
  Raster picture(width, height);
  std::fill(picture.pixels.begin(), picture.pixels.end(), color);
  return picture;
}

// Draws the picture through DrawScaled onto a freshly filled canvas. It also checks that every
// source row was read, whether or not that row is shown.
Raster Draw(const Raster& picture, int canvas_width, int canvas_height, DestRect rect, std::uint32_t background) {
  RasterDecoder decoder(picture);
  Raster canvas(canvas_width, canvas_height);
  // Any pixel DrawScaled leaves unwritten keeps this value, so it fails the picture or background
  // expectations of every test.
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0x12345678u);  // not a value any test draws
  DrawScaled(decoder, rect, background, canvas);
  EXPECT_EQ(decoder.RowsRead(), picture.height) << "every source row is decoded";
  return canvas;
}

// The rectangle is half-open: right and bottom are outside. For example, {6, 0, 43, 23} covers
// columns 6 to 42.
bool Inside(const DestRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Pixels are compared as eight-digit hex text, so a failure prints readable ARGB instead of a
// decimal number.
std::string Hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

constexpr std::uint32_t kBackground = 0xFF00FF00u;

// Holds the canvas size and a rectangle for a 1:1 draw. The test builds the picture exactly as
// large as the rectangle.
struct CopyCase {
  const char* name;
  int canvas_width, canvas_height;
  DestRect rect;  // the source's own size
};

class ExactCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ExactCopyTest, SameSizeCopiesEveryPixel) {
  const CopyCase& c = GetParam();
  // Uses random alpha on purpose, because the copy must still come out fully opaque.
  const Raster picture = RandomPicture(c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, 7, true);
  const Raster canvas = Draw(picture, c.canvas_width, c.canvas_height, c.rect, kBackground);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const std::uint32_t expected =
          Inside(c.rect, x, y) ? picture.At(x - c.rect.left, y - c.rect.top) | 0xFF000000u : kBackground;
      ASSERT_EQ(Hex(canvas.At(x, y)), Hex(expected)) << "at " << x << "," << y;
    }
  }
}

// In the last case, the 37 x 29 rectangle sticks out 5, 3, 2 and 6 pixels past the left, top,
// right and bottom of the 30 x 20 canvas.
INSTANTIATE_TEST_SUITE_P(Rects, ExactCopyTest,
                         ::testing::Values(CopyCase{"WholeCanvas", 37, 23, {0, 0, 37, 23}},
                                           CopyCase{"CentredWithBackground", 50, 23, {6, 0, 43, 23}},
                                           CopyCase{"OverflowingEveryEdge", 30, 20, {-5, -3, 32, 26}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlatCase {
  const char* name;
  int source_width, source_height;
  DestRect rect;
  std::uint32_t color;
};

class FlatColourTest : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatColourTest, StaysExactlyThatColour) {
  const FlatCase& c = GetParam();
  // The canvas is exactly the rectangle, placed at the origin, so every pixel lies inside it and
  // none may show the background.
  const Raster canvas = Draw(Flat(c.source_width, c.source_height, c.color), c.rect.right - c.rect.left,
                             c.rect.bottom - c.rect.top, {0, 0, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top},
                             kBackground);
  // No ringing at the borders, no overflow of 255 or underflow of 0.
  for (std::uint32_t p : canvas.pixels) ASSERT_EQ(Hex(p), Hex(c.color | 0xFF000000u));
}

// Shrinks go down by nearly ten times and enlargements go up by as much as thirteen, including a
// one-pixel source. White and black sit at the two ends of the channel range, where any overshoot
// would wrap or clip.
INSTANTIATE_TEST_SUITE_P(Sizes, FlatColourTest,
                         ::testing::Values(FlatCase{"ShrinkWhite", 97, 61, {0, 0, 10, 7}, 0xFFFFFFFFu},
                                           FlatCase{"ShrinkBlack", 97, 61, {0, 0, 10, 7}, 0xFF000000u},
                                           FlatCase{"ShrinkMixed", 1203, 17, {0, 0, 130, 3}, 0xFF10FE80u},
                                           FlatCase{"EnlargeWhite", 5, 4, {0, 0, 40, 30}, 0xFFFFFFFFu},
                                           FlatCase{"EnlargeColour", 3, 7, {0, 0, 31, 9}, 0xFFC86401u},
                                           FlatCase{"OnePixel", 1, 1, {0, 0, 13, 9}, 0xFF7F8081u}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawScaledTest, EnlargedRampStaysARamp) {
  // A linear ramp is reproduced by Lanczos-3 away from the borders.
  Raster ramp(16, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      // x runs from 0 to 15, so v climbs from 8 to 233 and never wraps a byte.
      const auto v = static_cast<std::uint8_t>(8 + 15 * x);
      ramp.At(x, y) = MakeArgb(255, v, v, v);
    }
  }
  // The ramp is enlarged four times in each direction. Every row is identical, so the vertical
  // pass changes nothing and row 8 stands for all rows.
  const Raster canvas = Draw(ramp, 64, 16, {0, 0, 64, 16}, kBackground);
  for (int u = 12; u < 52; ++u) {
    // Output column u is centred at source index (u + 0.5) / 4 - 0.5, so u = 12 gives 2.625 and an
    // expected value of 47.375. For u from 12 to 51, every tap within 3 pixels of the centre lies
    // inside the 16 columns, so no dropped tap bends the ramp.
    const double expected = 8 + 15 * ((u + 0.5) / 4.0 - 0.5);
    EXPECT_NEAR(RedOf(canvas.At(u, 8)), expected, 1.5) << "column " << u;
    // Grey input must stay grey, with red and blue equal.
    EXPECT_EQ(RedOf(canvas.At(u, 8)), BlueOf(canvas.At(u, 8)));
  }
}

TEST(DrawScaledTest, TransparentSourceGetsNoBackgroundInsideTheRectangle) {
  // Opaque transfer: the source's colour replaces the canvas whatever its alpha; only the
  // area outside the rectangle shows the background.
  const Raster clear = Flat(30, 40, MakeArgb(0, 10, 20, 30));
  // The rectangle is the picture's own 30 x 40 size, so this first pass is a straight copy.
  const DestRect rect{15, 0, 45, 40};
  const Raster canvas = Draw(clear, 60, 40, rect, 0xFFFF0000u);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      ASSERT_EQ(Hex(canvas.At(x, y)), Hex(Inside(rect, x, y) ? MakeArgb(255, 10, 20, 30) : 0xFFFF0000u))
          << x << "," << y;
    }
  }
  // Scaled rather than copied, the same holds.
  const DestRect wide{10, 5, 50, 35};
  // A 40 x 30 rectangle from a 30 x 40 source is enlarged across and shrunk down, so both filter
  // directions run over the transparent pixels.
  const Raster scaled = Draw(clear, 60, 40, wide, 0xFFFF0000u);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      ASSERT_EQ(Hex(scaled.At(x, y)), Hex(Inside(wide, x, y) ? MakeArgb(255, 10, 20, 30) : 0xFFFF0000u))
          << x << "," << y;
    }
  }
}

TEST(DrawScaledTest, RectangleOffTheCanvasLeavesBackgroundOnly) {
  const Raster picture = RandomPicture(20, 10, 3);
  // The left edge equals the canvas width of 16, so no column falls inside the rectangle. Draw
  // still checks that all 10 rows were read.
  const Raster canvas = Draw(picture, 16, 8, {16, 0, 40, 8}, kBackground);
  for (std::uint32_t p : canvas.pixels) ASSERT_EQ(p, kBackground);
}

// Direct evaluation: every canvas pixel as the separable Lanczos-3 sum over the whole
// source in double precision, taps outside the source dropped and the rest renormalised.
struct Tap {
  int index;
  double weight;
};

// Computes the weights of output i along one axis. The kernel is stretched by the shrink factor
// (unit 1 when enlarging) and centred at (i + 0.5) * scale, then compared with source pixel
// centres at x + 0.5. For 90 to 13, scale is about 6.92: output 0 is centred at 3.46 and reaches
// about 20.8 source pixels each way.
std::vector<Tap> ReferenceTaps(int source, int dest, int i) {
  const double scale = static_cast<double>(source) / dest;
  const double unit = std::max(1.0, scale);
  const double centre = (i + 0.5) * scale;
  std::vector<Tap> taps;
  double sum = 0;
  // Looping only over 0 to source - 1 is what drops the taps beyond the edges. Dividing by the sum
  // of the remaining weights then brings their total back to 1.
  for (int x = 0; x < source; ++x) {
    const double w = Lanczos3((x + 0.5 - centre) / unit);
    if (w != 0.0) taps.push_back({x, w});
    sum += w;
  }
  for (Tap& t : taps) t.weight /= sum;
  return taps;
}

// Evaluates only the pixels inside the rectangle, using their position relative to its left and
// top. Pixels outside stay as Raster creates them, and the test never compares them.
Raster Reference(const Raster& picture, int canvas_width, int canvas_height, const DestRect& rect) {
  const int dest_width = rect.right - rect.left, dest_height = rect.bottom - rect.top;
  Raster out(canvas_width, canvas_height);
  for (int y = 0; y < canvas_height; ++y) {
    if (y < rect.top || y >= rect.bottom) continue;
    const std::vector<Tap> wy = ReferenceTaps(picture.height, dest_height, y - rect.top);
    for (int x = 0; x < canvas_width; ++x) {
      if (!Inside(rect, x, y)) continue;
      const std::vector<Tap> wx = ReferenceTaps(picture.width, dest_width, x - rect.left);
      double channel[3] = {};
      for (const Tap& ty : wy) {
        for (const Tap& tx : wx) {
          const std::uint32_t p = picture.At(tx.index, ty.index);
          const double w = tx.weight * ty.weight;
          channel[0] += w * RedOf(p);
          channel[1] += w * GreenOf(p);
          channel[2] += w * BlueOf(p);
        }
      }
      // Clamps before rounding, because the negative lobes can push a sum below 0 or above 255.
      auto c = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
      out.At(x, y) = MakeArgb(255, c(channel[0]), c(channel[1]), c(channel[2]));
    }
  }
  return out;
}

struct ReferenceCase {
  const char* name;
  int source_width, source_height;
  int canvas_width, canvas_height;
  DestRect rect;
};

class DrawReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(DrawReferenceTest, MatchesDirectEvaluation) {
  const ReferenceCase& c = GetParam();
  const Raster picture = RandomPicture(c.source_width, c.source_height, 11);
  const Raster canvas = Draw(picture, c.canvas_width, c.canvas_height, c.rect, kBackground);
  const Raster expected = Reference(picture, c.canvas_width, c.canvas_height, c.rect);
  for (int y = 0; y < c.canvas_height; ++y) {
    for (int x = 0; x < c.canvas_width; ++x) {
      const std::uint32_t got = canvas.At(x, y);
      if (!Inside(c.rect, x, y)) {
        ASSERT_EQ(got, kBackground) << x << "," << y;
        continue;
      }
      const std::uint32_t want = expected.At(x, y);
      // One step per channel is allowed, because DrawScaled works in fixed point while the
      // reference works in double.
      ASSERT_EQ(AlphaOf(got), 255);
      ASSERT_NEAR(RedOf(got), RedOf(want), 1) << x << "," << y;
      ASSERT_NEAR(GreenOf(got), GreenOf(want), 1) << x << "," << y;
      ASSERT_NEAR(BlueOf(got), BlueOf(want), 1) << x << "," << y;
    }
  }
}

// The cases cover shrinking, enlarging, changing one axis only, rectangles centred on background,
// and rectangles overflowing every canvas edge.
INSTANTIATE_TEST_SUITE_P(
    Rects, DrawReferenceTest,
    ::testing::Values(ReferenceCase{"ShrinkWhole", 90, 60, 13, 9, {0, 0, 13, 9}},
                      ReferenceCase{"ShrinkDeep", 300, 200, 11, 7, {0, 0, 11, 7}},
                      ReferenceCase{"ShrinkCentredOnBackground", 80, 100, 30, 20, {7, 0, 23, 20}},
                      ReferenceCase{"ShrinkOverflowingAllSides", 120, 90, 20, 15, {-7, -3, 33, 27}},
                      ReferenceCase{"Enlarge", 7, 5, 30, 22, {1, 2, 29, 22}},
                      ReferenceCase{"EnlargeOverflowing", 6, 9, 20, 20, {-10, -4, 30, 26}},
                      ReferenceCase{"OnlyWidthChanges", 40, 12, 25, 12, {0, 0, 25, 12}},
                      ReferenceCase{"OnlyHeightChanges", 12, 40, 12, 25, {0, 0, 12, 25}},
                      // Wide enough for the vector blocks and their leftover channels.
                      ReferenceCase{"WideRows", 203, 30, 67, 10, {0, 0, 67, 10}},
                      // Rows wider than one strip of channels, and many groups of output rows.
                      ReferenceCase{"ManyStripsAndGroups", 1100, 90, 50, 20, {0, 0, 50, 20}},
                      ReferenceCase{"ManyGroupsEnlarged", 9, 12, 10, 45, {0, 0, 10, 45}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DrawReferenceTest, PlainLoopsGiveTheSameBits) {
  // The vector loops this processor runs and the plain ones of any other processor must
  // agree exactly, so a batch converts identically everywhere.
  const ReferenceCase& c = GetParam();
  const Raster picture = RandomPicture(c.source_width, c.source_height, 17);
  const Raster fastest = Draw(picture, c.canvas_width, c.canvas_height, c.rect, kBackground);
  // UseKernels switches a process-wide choice, so the fastest result is drawn first, before the
  // switch.
  UseKernels(KernelSet::Plain);
  const Raster plain = Draw(picture, c.canvas_width, c.canvas_height, c.rect, kBackground);
  // The default is restored before the comparison, so a mismatch does not leave the plain loops
  // selected for later tests.
  UseKernels(KernelSet::Fastest);
  EXPECT_EQ(plain.pixels, fastest.pixels);
}

TEST(DrawScaledTest, DamagedRowBelowTheShownPartStillFails) {
  // Only the top of this picture is shown, but its last row is damaged: the photo is an
  // error rather than a conversion that depends on how much of it the box shows.
  const Raster picture = RandomPicture(40, 100, 5);
  // Row 99 is the last of the picture's 100 rows.
  RasterDecoder decoder(picture, 99);
  Raster canvas(20, 10);
  // Only the top 10 rows of the 50-high rectangle fit on the canvas, covering about the top 20
  // source rows. Decoding must still go on to row 99 and throw there.
  EXPECT_THROW(DrawScaled(decoder, {0, 0, 20, 50}, kBackground, canvas), Error);
}

}  // namespace
}  // namespace brixel::resample
