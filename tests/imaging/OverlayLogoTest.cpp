// The overlay on a canvas: logos of every kind, the master alpha, text under the logo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayTestPictures.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/overlay/ApplyOverlay.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::PngColor;
using test::PngPicture;

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
// Where a 200 x 100 logo lands on an 800 x 600 canvas.
constexpr int kLogoLeft = 590;
constexpr int kLogoTop = 490;

// Each test writes logo bytes into a temporary directory and stamps them onto a copy of the fixed
// photo with only the logo option set. It then checks every canvas pixel against an expectation
// function.
class OverlayLogoTest : public testing::Test {
 protected:
  // The file name is chosen by the test, so its extension can disagree with the content.
  // UnknownContentMeansNoLogoAndNoError relies on that.
  std::string Logo(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    test::WriteFile(path, bytes);
    return path;
  }
  // The canvas after stamping only the logo at `path` with `master_alpha`.
  Raster Stamp(const std::string& path, std::uint32_t master_alpha) {
    // Stamps a copy, so photo_ stays the unchanged reference that ExpectLogo compares against.
    Raster canvas = photo_;
    // Only the logo fields are set; add_text keeps its default value.
    OverlayOptions overlay;
    overlay.add_logo = true;
    overlay.logo_path = path;
    overlay.master_alpha = master_alpha;
    ApplyOverlay(canvas, overlay);
    return canvas;
  }
  // Checks every canvas pixel: inside the logo rectangle want(logo_x, logo_y, photo pixel),
  // outside it the untouched photo.
  template <typename Want>
  void ExpectLogo(const Raster& canvas, int logo_width, int logo_height, Want want) {
    // Bottom-right placement with a 10-pixel margin. For example, a 200 x 100 logo gives left 590
    // and top 490.
    const int left = kCanvasWidth - logo_width - 10, top = kCanvasHeight - logo_height - 10;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        const bool inside = x >= left && x < left + logo_width && y >= top && y < top + logo_height;
        const std::uint32_t expected = inside ? want(x - left, y - top, photo_.At(x, y)) : photo_.At(x, y);
        // The alpha byte is masked off, so only the red, green and blue channels must match.
        ASSERT_EQ(canvas.At(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << "at " << x << "," << y << std::hex
                                                                   << " got " << canvas.At(x, y) << " want "
                                                                   << expected;
      }
    }
  }

  test::TempDir dir_;
  const Raster photo_ = test::MakePhoto(kCanvasWidth, kCanvasHeight);
};

// Adds 127 before dividing by 255 to round to nearest. For example, over 200, under 16, weight
// 128: (25600 + 2032 + 127) / 255 = 108.
std::uint8_t Mix(std::uint8_t over, std::uint8_t under, unsigned weight) {
  return static_cast<std::uint8_t>((over * weight + under * (255 - weight) + 127) / 255);
}
// The expected opaque result for a logo pixel whose effective weight (pixel alpha times master
// alpha) is weight.
std::uint32_t Blend(std::uint32_t over, std::uint32_t under, unsigned weight) {
  return MakeArgb(255, Mix(RedOf(over), RedOf(under), weight), Mix(GreenOf(over), GreenOf(under), weight),
                  Mix(BlueOf(over), BlueOf(under), weight));
}

// A 200 x 100 truecolour PNG in two colours: left half red, right half blue.
PngPicture TwoColourPng() {
  // Colour type 2 is truecolour without alpha, and no transparency is declared.
  PngPicture png{.width = 200, .height = 100, .color_type = 2};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (x < 100) png.samples.insert(png.samples.end(), {255, 0, 0});
      else png.samples.insert(png.samples.end(), {0, 0, 255});
    }
  }
  return png;
}

// JPEG is lossy, so the expectations use the decoded JPEG rather than source. JPEG has no alpha,
// so the weight equals the master alpha: 0 leaves the photo, 255 copies the logo, and 100 blends
// at weight 100.
TEST_F(OverlayLogoTest, JpegLogoFollowsTheMasterAlpha) {
  const Raster source = test::MakeRaster(200, 100, [](int x, int y) {
    return MakeArgb(255, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2), 128);
  });
  const std::string path = Logo("logo.jpg", EncodeJpeg(source, 90));
  const Raster decoded = DecodeImageFile(path);

  EXPECT_EQ(Stamp(path, 0).pixels, photo_.pixels);
  ExpectLogo(Stamp(path, 255), 200, 100, [&](int x, int y, std::uint32_t) { return decoded.At(x, y); });
  ExpectLogo(Stamp(path, 100), 200, 100,
             [&](int x, int y, std::uint32_t under) { return Blend(decoded.At(x, y), under, 100); });
}

// Even at master alpha 100 the pure colours must appear, so a PNG without transparency is drawn
// opaque, unlike the JPEG above.
TEST_F(OverlayLogoTest, PngWithoutTransparencyIsOpaqueWhateverTheMasterAlpha) {
  const std::string path = Logo("plain.png", test::EncodePng(TwoColourPng()));
  ExpectLogo(Stamp(path, 100), 200, 100,
             [](int x, int, std::uint32_t) { return x < 100 ? 0xFFFF0000u : 0xFF0000FFu; });
}

// Colour type 6 carries an alpha sample per pixel. At master alpha 255, column 150 blends at
// weight 128 and the left half shows only the photo.
TEST_F(OverlayLogoTest, PngAlphaChannelLeavesThePhotoWhereTransparent) {
  // Left half fully transparent, right half opaque green, one column half transparent.
  PngPicture png{.width = 200, .height = 100, .color_type = 6};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint16_t alpha = x < 100 ? 0 : (x == 150 ? 128 : 255);
      png.samples.insert(png.samples.end(), {0, 255, 0, alpha});
    }
  }
  const std::string path = Logo("alpha.png", test::EncodePng(png));
  ExpectLogo(Stamp(path, 255), 200, 100, [](int x, int, std::uint32_t under) {
    if (x < 100) return under;
    return x == 150 ? Blend(0xFF00FF00u, under, 128) : 0xFF00FF00u;
  });
}

// Sample index 200 * 100 - 1 is pixel (199, 99), so the transparent colour must be matched right
// up to the final pixel.
TEST_F(OverlayLogoTest, PngTransparentColourIsClearedUpToTheLastPixel) {
  // All red except the very last pixel, which has the transparent colour (1, 2, 3).
  PngPicture png{.width = 200, .height = 100, .color_type = 2, .trns_rgb = std::vector<std::uint16_t>{1, 2, 3}};
  for (int i = 0; i < 200 * 100; ++i) {
    if (i == 200 * 100 - 1) png.samples.insert(png.samples.end(), {1, 2, 3});
    else png.samples.insert(png.samples.end(), {255, 0, 0});
  }
  const std::string path = Logo("trns.png", test::EncodePng(png));
  ExpectLogo(Stamp(path, 255), 200, 100, [](int x, int y, std::uint32_t under) {
    return x == 199 && y == 99 ? under : 0xFFFF0000u;
  });
}

// Entry x % 3 cycles the palette: entry 0 is fully transparent, black blends at 64 and red at 200.
// With more than one partial alpha, each value is kept as a weight.
TEST_F(OverlayLogoTest, PalettePngWithSeveralPartialAlphasBlendsEach) {
  PngPicture png{.width = 200,
                 .height = 100,
                 .color_type = 3,
                 .palette = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}},
                 .palette_alpha = {0, 64, 200}};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) png.samples.push_back(static_cast<std::uint16_t>(x % 3));
  }
  const std::string path = Logo("palette.png", test::EncodePng(png));
  ExpectLogo(Stamp(path, 255), 200, 100, [](int x, int, std::uint32_t under) {
    switch (x % 3) {
      case 0: return under;
      case 1: return Blend(0xFF000000u, under, 64);
      default: return Blend(0xFFFF0000u, under, 200);
    }
  });
}

// Indices alternate between the two colours every 7 pixels, and index 0 is declared transparent.
// The expectation still shows every pixel opaque, so the GIF's transparency is not applied.
TEST_F(OverlayLogoTest, GifTransparentColourIsDrawnAsAFullRectangle) {
  std::vector<std::uint8_t> indices(200 * 100);
  // Alternates the two palette entries in runs of 7 pixels.
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>((i / 7) % 2);
  const std::vector<PngColor> palette = {{12, 34, 56}, {250, 200, 0}};
  const std::string path = Logo("logo.gif", test::EncodeGif(200, 100, palette, indices, 0));
  ExpectLogo(Stamp(path, 255), 200, 100, [&](int x, int y, std::uint32_t) {
    const PngColor& c = palette[indices[static_cast<std::size_t>(y) * 200 + x]];
    return MakeArgb(255, c.red, c.green, c.blue);
  });
}

// Columns 0-49 have alpha 0, 50-99 have alpha 128 and the rest 255. The fourth BMP byte must act
// as alpha: photo, then a blend at weight 128, then solid blue.
TEST_F(OverlayLogoTest, Bmp32KeepsItsFourthByteAsAlpha) {
  const Raster logo = test::MakeRaster(200, 100, [](int x, int) {
    const std::uint8_t alpha = x < 50 ? 0 : (x < 100 ? 128 : 255);
    return MakeArgb(alpha, 0, 0, 255);
  });
  const std::string path = Logo("logo.bmp", test::EncodeBmp32(logo));
  ExpectLogo(Stamp(path, 255), 200, 100, [](int x, int, std::uint32_t under) {
    if (x < 50) return under;
    return x < 100 ? Blend(0xFF0000FFu, under, 128) : 0xFF0000FFu;
  });
}

// Every fourth byte is 0 here, and the expectation is solid blue. A BMP whose fourth bytes are all
// zero is therefore drawn opaque rather than invisible.
TEST_F(OverlayLogoTest, Bmp32WithAnUnusedFourthByteIsOpaque) {
  const Raster logo = test::MakeRaster(200, 100, [](int, int) { return MakeArgb(0, 0, 0, 255); });
  const std::string path = Logo("noalpha.bmp", test::EncodeBmp32(logo));
  ExpectLogo(Stamp(path, 255), 200, 100, [](int, int, std::uint32_t) { return 0xFF0000FFu; });
}

// Bytes that are no picture give an unchanged canvas and no exception.
TEST_F(OverlayLogoTest, UnknownContentMeansNoLogoAndNoError) {
  const std::string path = Logo("logo.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  EXPECT_EQ(Stamp(path, 255).pixels, photo_.pixels);
}

// Both a missing file and a PNG cut in half must throw an Error whose message contains the full
// path.
TEST_F(OverlayLogoTest, MissingOrDamagedLogoFailsNamingIt) {
  std::vector<std::uint8_t> damaged = test::EncodePng(TwoColourPng());
  damaged.resize(damaged.size() / 2);
  const std::string damaged_path = Logo("damaged.png", damaged);
  const std::string missing_path = (dir_ / "missing.png").string();
  for (const std::string& path : {missing_path, damaged_path}) {
    try {
      Stamp(path, 255);
      FAIL() << "no error for " << path;
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

// On a small output a large logo covers the text where both meet.
TEST(OverlayOrderTest, LogoLiesOnTopOfTheText) {
  // A 60 x 50 logo on a 100 x 80 canvas. text_only is the reference: outside the logo, both must
  // equal it exactly, and inside it both must be the logo's red 200. text_under_logo makes the
  // test fail if the text never reaches the logo area, in which case the order would go unchecked.
  test::TempDir dir;
  const std::string path = (dir / "logo.png").string();
  PngPicture png{.width = 60, .height = 50, .color_type = 2};
  for (int i = 0; i < 60 * 50; ++i) png.samples.insert(png.samples.end(), {200, 0, 0});
  test::WriteFile(path, test::EncodePng(png));

  const Raster photo = test::MakePhoto(100, 80);
  OverlayOptions overlay;
  overlay.add_text = true;
  overlay.text = "WWWWWW";
  overlay.font_size = 22;
  Raster text_only = photo;
  ApplyOverlay(text_only, overlay);

  overlay.add_logo = true;
  overlay.logo_path = path;
  Raster both = photo;
  ApplyOverlay(both, overlay);

  // The logo covers x 30..89, y 20..69; the text reaches into it.
  bool text_under_logo = false;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool in_logo = x >= 30 && x < 90 && y >= 20 && y < 70;
      if (in_logo) {
        text_under_logo |= text_only.At(x, y) != photo.At(x, y);
        ASSERT_EQ(both.At(x, y) & 0xFFFFFF, 0xC80000u) << x << "," << y;
      } else {
        ASSERT_EQ(both.At(x, y), text_only.At(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(text_under_logo);
}

// Sizes 0 and -12 must leave the photo unchanged. 100000 must throw InvalidArgument, and the
// message must contain the refused value.
TEST(OverlayTextOptionTest, FontSizeBelowOneDrawsNoTextAndAbsurdSizeIsRefused) {
  const Raster photo = test::MakePhoto(100, 50);
  OverlayOptions overlay;
  overlay.add_text = true;
  overlay.text = "Brixel";
  for (int points : {0, -12}) {
    overlay.font_size = points;
    Raster canvas = photo;
    ApplyOverlay(canvas, overlay);
    EXPECT_EQ(canvas.pixels, photo.pixels) << points;
  }
  overlay.font_size = 100000;
  Raster canvas = photo;
  try {
    ApplyOverlay(canvas, overlay);
    FAIL() << "a 100000-point text was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::InvalidArgument);
    EXPECT_NE(std::string(error.what()).find("100000"), std::string::npos);
  }
}

}  // namespace
}  // namespace brixel
