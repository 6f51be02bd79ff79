// Our own 24-bit BMP writer: the format is simple enough that no library is needed.
#include "imaging/encode/BmpEncoder.h"

#include <cstddef>
#include <limits>

#include "common/Error.h"

namespace brixel {
namespace {

// A BITMAPFILEHEADER is 14 bytes and a BITMAPINFOHEADER is 40, so the pixels start at byte 54.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// 96 dots per inch divided by 0.0254 metres per inch is about 3779.5, rounded to 3780.
constexpr std::uint32_t kPixelsPerMetreAt96Dpi = 3780;

// BMP header fields are little-endian whatever the machine's byte order, so they are written byte
// by byte.
void PutLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Raster& raster) {
  if (raster.Empty()) throw Error(ErrorCode::InvalidArgument, "Cannot write an empty picture as BMP");

  // Every row is padded to a multiple of four bytes.
  const std::size_t stride = (static_cast<std::size_t>(raster.width) * 3 + 3) & ~std::size_t{3};
  // For example, a width of 5 gives 15 bytes per row, padded to 16; 16 times the height gives the
  // pixel bytes.
  const std::size_t image_size = stride * static_cast<std::size_t>(raster.height);
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
  // The file size field is 32 bits, so header plus pixels must fit in a uint32_t. The check
  // subtracts the offset first, so the sum itself cannot overflow.
  if (image_size > std::numeric_limits<std::uint32_t>::max() - offset) {
    throw Error(ErrorCode::TooLarge, "Picture is too large for a BMP file",
                {"brixel::BmpEncoder", BRIXEL_TR_NOOP("brixel::BmpEncoder", "De foto is te groot voor een BMP-bestand")});
  }

  // The buffer starts zero-filled, so the row padding and the header fields not written below
  // (reserved, colours used, important colours) are zero.
  std::vector<std::uint8_t> out(offset + image_size, 0);
  std::uint8_t* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  // Bytes 2 to 5 hold the whole file size and bytes 10 to 13 the offset of the pixels.
  PutLe32(h + 2, static_cast<std::uint32_t>(out.size()));
  PutLe32(h + 10, static_cast<std::uint32_t>(offset));
  std::uint8_t* info = h + kFileHeaderSize;
  PutLe32(info + 0, kInfoHeaderSize);
  PutLe32(info + 4, static_cast<std::uint32_t>(raster.width));
  PutLe32(info + 8, static_cast<std::uint32_t>(raster.height));  // positive: bottom-up
  PutLe16(info + 12, 1);                                          // planes
  PutLe16(info + 14, 24);                                         // bits per pixel
  // 0 means the pixels are uncompressed.
  PutLe32(info + 16, 0);                                          // BI_RGB
  PutLe32(info + 20, static_cast<std::uint32_t>(image_size));
  PutLe32(info + 24, kPixelsPerMetreAt96Dpi);
  PutLe32(info + 28, kPixelsPerMetreAt96Dpi);

  // Bottom-up: the file's first row is the picture's last.
  for (int y = 0; y < raster.height; ++y) {
    // The picture's row y goes to file row height-1-y. With 3 rows, row 0 is written last in the
    // file.
    std::uint8_t* dst = out.data() + offset + stride * static_cast<std::size_t>(raster.height - 1 - y);
    const std::uint32_t* src = raster.Row(y);
    for (int x = 0; x < raster.width; ++x) {
      const std::uint32_t p = src[x];
      // Each pixel is stored as B, G, R; alpha is not written.
      dst[0] = BlueOf(p);
      dst[1] = GreenOf(p);
      dst[2] = RedOf(p);
      dst += 3;
    }
  }
  return out;
}

}  // namespace brixel
