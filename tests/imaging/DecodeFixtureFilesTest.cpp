// Pictures written by another encoder (ImageMagick), so our reading is not only checked
// against our own test writers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DecodeTestImages.h"
#include "imaging/ImageDecoder.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

// Every fixture is 16 x 16: the left half (220, 30, 40), the right half (20, 60, 200).
struct FixturePixel {
  const char* file;
  int x, y;
  std::uint32_t expected;
  int tolerance;  // per channel, for lossy files
};

class DecodeFixtureFilesTest : public testing::TestWithParam<FixturePixel> {};

TEST_P(DecodeFixtureFilesTest, PixelAsTheWriterStoredIt) {
  const FixturePixel& c = GetParam();
  const Raster raster = DecodeImageFile(test::FixturePath(std::string("decode/") + c.file));
  ASSERT_EQ(raster.width, 16);
  ASSERT_EQ(raster.height, 16);
  const std::uint32_t actual = raster.At(c.x, c.y);
  auto near = [&](int shift) {
    return std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                    static_cast<int>((c.expected >> shift) & 0xFF)) <= c.tolerance;
  };
  EXPECT_TRUE(near(24) && near(16) && near(8) && near(0))
      << c.file << " at " << c.x << "," << c.y << ": " << decode_test::ArgbText(actual) << " instead of "
      << decode_test::ArgbText(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeFixtureFilesTest,
    testing::Values(FixturePixel{"cmyk-adobe.jpg", 2, 3, 0xFFDC1E27, 3},  // Adobe CMYK, stored inverted
                    FixturePixel{"cmyk-adobe.jpg", 13, 12, 0xFF143CC8, 4},
                    FixturePixel{"progressive.jpg", 2, 3, 0xFFDC1E28, 2},
                    FixturePixel{"progressive.jpg", 13, 12, 0xFF153CC8, 2},
                    FixturePixel{"rle8.bmp", 2, 3, 0xFFDC1E28, 0},
                    FixturePixel{"rle8.bmp", 13, 12, 0xFF143CC8, 0},
                    FixturePixel{"v5-alpha.bmp", 2, 3, 0x20DC1E28, 0},  // alpha mask in a V5 header
                    FixturePixel{"v5-alpha.bmp", 13, 12, 0xCF143CC8, 0},
                    FixturePixel{"interlaced.gif", 2, 3, 0xFFDC1E28, 0},
                    FixturePixel{"interlaced.gif", 13, 12, 0xFF143CC8, 0},
                    FixturePixel{"palette-trns.png", 2, 3, 0xFFDC1E28, 0},
                    FixturePixel{"palette-trns.png", 13, 12, 0x00143CC8,
                                 0},  // transparent entry keeps its colour
                    FixturePixel{"grey16-interlaced.png", 2, 3, 0xFF474747, 1},
                    FixturePixel{"grey16-interlaced.png", 13, 12, 0xFF3E3E3E, 1}));

}  // namespace
}  // namespace brixel
