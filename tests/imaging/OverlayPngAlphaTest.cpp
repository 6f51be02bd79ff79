// The PNG logo reader: pixels and alpha for every kind of PNG transparency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayTestPictures.h"
#include "common/Error.h"
#include "imaging/overlay/PngWithAlpha.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::PngColor;
using test::PngPicture;

// expected holds one ARGB value per pixel. has_alpha is the flag the reader must report for the
// file.
struct PngAlphaCase {
  std::string name;
  PngPicture picture;
  std::vector<std::uint32_t> expected;  // ARGB, row by row
  bool has_alpha;
};

// Palette entries 0 and 3 share the same colour, so the cases can check that transparency follows
// the index and not the colour.
std::vector<PngAlphaCase> PngAlphaCases() {
  std::vector<PngAlphaCase> cases;
  const std::vector<PngColor> palette = {{10, 20, 30}, {200, 100, 50}, {0, 0, 255}, {10, 20, 30}};

  // No tRNS chunk: every pixel gets alpha 255 and the flag stays false.
  cases.push_back({"RgbWithoutTrns",
                   {.width = 2, .height = 1, .color_type = 2, .samples = {1, 2, 3, 250, 251, 252}},
                   {0xFF010203, 0xFFFAFBFC},
                   false});
  cases.push_back({"GreyWithoutTrns",
                   {.width = 2, .height = 1, .color_type = 0, .samples = {0, 77}},
                   {0xFF000000, 0xFF4D4D4D},
                   false});
  cases.push_back({"PaletteWithoutTrns",
                   {.width = 3, .height = 1, .color_type = 3, .samples = {0, 1, 2}, .palette = palette},
                   {0xFF0A141E, 0xFFC86432, 0xFF0000FF},
                   false});
  // The transparent colour is the last pixel of the last row; a colour one step away stays.
  cases.push_back({"RgbTrnsColourUpToLastPixel",
                   {.width = 2,
                    .height = 2,
                    .color_type = 2,
                    .samples = {9, 9, 9, 50, 60, 70, 50, 60, 71, 50, 60, 70},
                    .trns_rgb = std::vector<std::uint16_t>{50, 60, 70}},
                   {0xFF090909, 0x00323C46, 0xFF323C47, 0x00323C46},
                   true});
  // 16-bit: only the exact 16-bit colour is transparent, not one that merely shares its
  // high bytes (both become 12 56 9A once cut to 8 bits).
  cases.push_back({"Rgb16TrnsComparedAtFullDepth",
                   {.width = 2,
                    .height = 1,
                    .color_type = 2,
                    .bit_depth = 16,
                    .samples = {0x1234, 0x5678, 0x9ABC, 0x1200, 0x5600, 0x9A00},
                    .trns_rgb = std::vector<std::uint16_t>{0x1234, 0x5678, 0x9ABC}},
                   {0x0012569A, 0xFF12569A},
                   true});
  // 2-bit grey samples widen by a factor of 85 (1 becomes 0x55, 2 becomes 0xAA). Both samples
  // equal to 1 lose their alpha but keep their colour.
  cases.push_back({"Grey2BitTrns",
                   {.width = 4, .height = 1, .color_type = 0, .bit_depth = 2, .samples = {0, 1, 2, 1}, .trns_gray = 1},
                   {0xFF000000, 0x00555555, 0xFFAAAAAA, 0x00555555},
                   true});
  // One palette entry below 255 (even a partial 128) marks its colour fully transparent,
  // also where another entry has the same colour.
  cases.push_back({"PaletteSingleTransparentEntry",
                   {.width = 4,
                    .height = 1,
                    .color_type = 3,
                    .samples = {0, 1, 2, 3},
                    .palette = palette,
                    .palette_alpha = {128, 255}},
                   {0x000A141E, 0xFFC86432, 0xFF0000FF, 0x000A141E},
                   true});
  // Several partial alphas are copied into the alpha byte (100 becomes 0x64, 200 becomes 0xC8).
  cases.push_back({"PaletteSeveralPartialAlphas",
                   {.width = 3,
                    .height = 1,
                    .color_type = 3,
                    .samples = {0, 1, 2},
                    .palette = palette,
                    .palette_alpha = {0, 100, 200}},
                   {0x000A141E, 0x64C86432, 0xC80000FF},
                   true});
  // A tRNS chunk whose alphas are all 255 still counts as no transparency, so the flag is false.
  cases.push_back({"PaletteTrnsAllOpaque",
                   {.width = 2, .height = 1, .color_type = 3, .samples = {0, 1}, .palette = palette,
                    .palette_alpha = {255, 255}},
                   {0xFF0A141E, 0xFFC86432},
                   false});
  cases.push_back({"RgbaAlphaChannel",
                   {.width = 3, .height = 1, .color_type = 6, .samples = {1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255}},
                   {0x00010203, 0x80040506, 0xFF070809},
                   true});
  // 16-bit samples keep their high byte: grey 0x4000 becomes 0x40 and alpha 0x8000 becomes 0x80.
  cases.push_back({"GreyAlpha16",
                   {.width = 2, .height = 1, .color_type = 4, .bit_depth = 16, .samples = {0x4000, 0x0000, 0xFFFF, 0x8000}},
                   {0x00404040, 0x80FFFFFF},
                   true});
  // Interlaced rows arrive in seven passes; the result must be the same picture.
  PngPicture interlaced{.width = 9, .height = 9, .color_type = 6, .interlaced = true};
  std::vector<std::uint32_t> interlaced_expected;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Every sample stays below 256 (a reaches 224, r reaches 160), so the 8-bit expectation is
      // the sample itself.
      const std::uint16_t a = static_cast<std::uint16_t>(x * 28), r = static_cast<std::uint16_t>(y * 20),
                          g = static_cast<std::uint16_t>(x + y), b = 7;
      interlaced.samples.insert(interlaced.samples.end(), {r, g, b, a});
      interlaced_expected.push_back(MakeArgb(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(r),
                                             static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)));
    }
  }
  cases.push_back({"InterlacedRgba", interlaced, interlaced_expected, true});
  return cases;
}

class PngAlphaTest : public testing::TestWithParam<PngAlphaCase> {};

// has_alpha starts at the opposite of the expected value, so a reader that never writes the flag
// fails the check.
TEST_P(PngAlphaTest, GivesPixelsAndAlphaTheFileDeclares) {
  const PngAlphaCase& c = GetParam();
  Raster logo;
  bool has_alpha = !c.has_alpha;
  ReadPngWithAlpha(logo, test::EncodePng(c.picture), has_alpha);
  EXPECT_EQ(has_alpha, c.has_alpha);
  ASSERT_EQ(logo.width, c.picture.width);
  ASSERT_EQ(logo.height, c.picture.height);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(logo.pixels[i], c.expected[i]) << "pixel " << i << std::hex << " got " << logo.pixels[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngAlphaTest, testing::ValuesIn(PngAlphaCases()),
                         [](const testing::TestParamInfo<PngAlphaCase>& info) { return info.param.name; });

TEST(PngAlphaReaderTest, DamagedPngThrowsAndLeavesRasterEmpty) {
  PngPicture picture{.width = 16, .height = 16, .color_type = 2};
  picture.samples.assign(16 * 16 * 3, 99);
  std::vector<std::uint8_t> bytes = test::EncodePng(picture);
  // Removing the last 30 bytes cuts into the image data.
  bytes.resize(bytes.size() - 30);  // cut into the image data
  // The raster starts 3 x 3 and the flag true, so the test shows the reader resets both when it
  // throws CorruptPicture.
  Raster logo(3, 3);
  bool has_alpha = true;
  try {
    ReadPngWithAlpha(logo, bytes, has_alpha);
    FAIL() << "a truncated PNG was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::CorruptPicture);
  }
  EXPECT_TRUE(logo.Empty());
  EXPECT_FALSE(has_alpha);
}

// The good file yields 0x04010203: alpha 4 in the top byte, then red, green and blue. The broken
// file (a PNG signature plus two bytes) and the missing file must leave the raster empty and the
// flag false, without throwing.
TEST(PngAlphaReaderTest, LoadFromFileReadsAndNeverThrows) {
  test::TempDir dir;
  const PngPicture picture{.width = 1, .height = 1, .color_type = 6, .samples = {1, 2, 3, 4}};
  test::WriteFile((dir / "logo.png").string(), test::EncodePng(picture));
  test::WriteFile((dir / "broken.png").string(), {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0});

  Raster logo;
  bool has_alpha = false;
  LoadPngWithAlpha(logo, dir / "logo.png", has_alpha);
  EXPECT_TRUE(has_alpha);
  ASSERT_EQ(logo.pixels.size(), 1u);
  EXPECT_EQ(logo.pixels[0], 0x04010203u);

  // Reuses the raster filled by the good load, so emptiness here shows it was cleared.
  for (const char* name : {"broken.png", "missing.png"}) {
    LoadPngWithAlpha(logo, dir / name, has_alpha);
    EXPECT_TRUE(logo.Empty()) << name;
    EXPECT_FALSE(has_alpha) << name;
  }
}

}  // namespace
}  // namespace brixel
