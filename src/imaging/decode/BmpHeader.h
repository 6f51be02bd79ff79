// Reading and validating the headers of a Windows or OS/2 bitmap file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brixel::decode {

enum class BmpEncoding {
  Indexed,    // 1, 4 or 8 bits per pixel through the palette
  BitFields,  // 16 or 32 bits per pixel split by channel masks
  Bgr24,      // 24 bits per pixel, blue first
  Rle8,
  Rle4,
};

struct BmpHeader {
  int width = 0;
  int height = 0;         // always positive; see top_down
  bool top_down = false;  // a negative height in the file: first stored row is the top
  int bits_per_pixel = 0;
  BmpEncoding encoding = BmpEncoding::Indexed;
  // Indexed and RLE pictures; entries the file does not have are opaque black, so an
  // index beyond the palette gives black instead of reading past it.
  std::array<std::uint32_t, 256> palette{};
  // BitFields pictures: masks as found (or the defaults of a plain 16/32-bit file).
  std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0, alpha_mask = 0;
  // A plain (BI_RGB) 32-bit file, whose fourth byte many writers leave at zero.
  bool alpha_is_reserved_byte = false;
  std::size_t pixel_offset = 0;  // of the first stored row
  std::size_t row_bytes = 0;     // stored row length, padded to 4 bytes (not for RLE)
};

// Reads the file header, the information header in any of its sizes, the masks and
// the palette, and checks everything before any pixel memory exists: sizes against
// the pixel limit, bit depth against compression, and that the uncompressed pixel
// rows lie inside the data. Throws CorruptPicture or TooLarge.
BmpHeader ReadBmpHeader(std::span<const std::uint8_t> data);

}  // namespace brixel::decode
