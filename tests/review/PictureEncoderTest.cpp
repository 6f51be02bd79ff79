// The PNG and BMP writers used for rotation and saving, read back independently.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "common/Error.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"

namespace brixel {
namespace {

Raster Pattern(int w, int h, bool with_alpha) {
  Raster raster(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Alpha, when asked for, is (x * 37 + y * 11) % 256. That is 0 at (0,0), so such a raster
      // always has a transparent pixel.
      const auto a = static_cast<std::uint8_t>(with_alpha ? (x * 37 + y * 11) % 256 : 255);
      // Red x * 17 and green y * 29 wrap modulo 256 through the cast, and blue is x ^ y, so
      // neighbouring pixels differ.
      raster.At(x, y) = MakeArgb(a, static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 29),
                                 static_cast<std::uint8_t>(x ^ y));
    }
  }
  return raster;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Reads a little-endian 32-bit field. The top byte is cast to uint32 first because shifting an
  // int-promoted byte of 128 or more left by 24 would leave int's range.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Reads a PNG with libpng's simplified API into ARGB pixels (alpha 255 when absent).
Raster ReadPngWithLibpng(const std::vector<std::uint8_t>& data, png_uint_32* format_out) {
  // Zero-initialised, as libpng's simplified API expects, with only the version set before
  // reading.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  *format_out = image.format;
  image.format = PNG_FORMAT_BGRA;
  Raster out(static_cast<int>(image.width), static_cast<int>(image.height));
  // PNG_IMAGE_SIZE reads image.format, so the buffer is sized only after BGRA was chosen, giving
  // four bytes per pixel.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for tightly packed rows; no background colour or colormap is supplied.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const std::uint8_t* p = bytes.data() + 4 * i;
    // In BGRA memory order byte 3 is alpha and byte 0 is blue, rebuilt here into ARGB.
    out.pixels[i] = MakeArgb(p[3], p[2], p[1], p[0]);
  }
  return out;
}

TEST(PngEncoder, RgbaKeepsEveryPixelAndAlpha) {
  const Raster source = Pattern(13, 7, true);
  ASSERT_TRUE(HasTransparentPixel(source));
  const std::vector<std::uint8_t> png = EncodePng(source, true);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  png_uint_32 format = 0;
  const Raster back = ReadPngWithLibpng(png, &format);
  // The file itself must carry an alpha channel, not only pixels that read back with alpha after
  // conversion.
  EXPECT_TRUE(format & PNG_FORMAT_FLAG_ALPHA);
  EXPECT_EQ(back.width, 13);
  EXPECT_EQ(back.height, 7);
  EXPECT_EQ(back.pixels, source.pixels);
}

TEST(PngEncoder, RgbWithoutAlphaIsOpaque) {
  Raster source = Pattern(5, 9, false);
  EXPECT_FALSE(HasTransparentPixel(source));
  png_uint_32 format = 0;
  const Raster back = ReadPngWithLibpng(EncodePng(source, false), &format);
  // With alpha off the file holds no alpha channel; the pattern's alpha is 255 everywhere, so the
  // read-back pixels still match exactly.
  EXPECT_FALSE(format & PNG_FORMAT_FLAG_ALPHA);
  EXPECT_EQ(back.pixels, source.pixels);
}

TEST(PngEncoder, EmptyRasterIsRefused) {
  EXPECT_THROW(EncodePng(Raster{}, false), Error);
  // Both writers throw when given a raster with no pixels.
  EXPECT_THROW(EncodeBmp(Raster{}), Error);
}

// Widths 1..5 cover every row padding (3, 6, 9, 12, 15 bytes of pixels).
TEST(BmpEncoder, BottomUpTwentyFourBitWithPaddedRows) {
  for (int w = 1; w <= 5; ++w) {
    const int h = 3;
    const Raster source = Pattern(w, h, true);
    const std::vector<std::uint8_t> bmp = EncodeBmp(source);
    // Rows round up to a multiple of four bytes, so widths 1 to 5 give strides of 4, 8, 12, 12 and
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    // 54 bytes of headers, a 14-byte file header plus a 40-byte info header, come before the pixel
    // rows.
    ASSERT_EQ(bmp.size(), 54 + stride * h) << w;
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 2 holds the total file size, 10 the pixel data offset, 14 the info header size, 18
    // and 22 width and height, 28 bits per pixel, and 30 the compression, where 0 means none.
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14), 40u);
    EXPECT_EQ(Le32(bmp, 18), static_cast<std::uint32_t>(w));
    // A positive height marks bottom-up row order.
    EXPECT_EQ(Le32(bmp, 22), static_cast<std::uint32_t>(h));
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(Le32(bmp, 30), 0u);
    for (int y = 0; y < h; ++y) {
      // Bottom-up order puts source row y at stored row h - 1 - y.
      const std::uint8_t* row = bmp.data() + 54 + stride * static_cast<std::size_t>(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = source.At(x, y);
        // Each pixel is stored blue, green, red, and the pattern's alpha is dropped.
        EXPECT_EQ(row[3 * x + 0], BlueOf(p));
        EXPECT_EQ(row[3 * x + 1], GreenOf(p));
        EXPECT_EQ(row[3 * x + 2], RedOf(p));
      }
      // The padding bytes after each row's pixels must be zero.
      for (std::size_t pad = static_cast<std::size_t>(w) * 3; pad < stride; ++pad) EXPECT_EQ(row[pad], 0);
    }
  }
}

}  // namespace
}  // namespace brixel
