// Parsing of the BMP file and information headers in their Windows and OS/2 forms.
#include "imaging/decode/BmpHeader.h"

#include <string>

#include "imaging/Raster.h"
#include "imaging/decode/ByteReader.h"
#include "imaging/decode/CheckedSize.h"

namespace brixel::decode {
namespace {

constexpr char kKind[] = "BMP";
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// Information header sizes we understand.
constexpr std::uint32_t kCoreHeader = 12;      // OS/2 1.x BITMAPCOREHEADER
constexpr std::uint32_t kOs2ShortHeader = 16;  // OS/2 2.x, only up to the bit count
constexpr std::uint32_t kOs2Header = 64;       // OS/2 2.x BITMAPINFOHEADER2
constexpr std::uint32_t kInfoHeader = 40;      // BITMAPINFOHEADER
constexpr std::uint32_t kV2Header = 52;        // + RGB masks
constexpr std::uint32_t kV3Header = 56;        // + alpha mask
constexpr std::uint32_t kV4Header = 108;
constexpr std::uint32_t kV5Header = 124;

// Compression codes. OS/2 reuses 3 and 4 for Huffman 1D and RLE24, which we do not read.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

[[noreturn]] void Damaged(const std::string& detail) { ThrowDamaged(kKind, detail); }

}  // namespace

BmpHeader ReadBmpHeader(std::span<const std::uint8_t> data) {
  ByteReader in(data, kKind);
  if (in.U8() != 'B' || in.U8() != 'M') Damaged("no BM signature");
  in.Skip(8);  // file size and reserved words: writers get them wrong and we do not need them
  const std::uint32_t declared_offset = in.U32();
  const std::size_t info_start = in.Position();
  const std::uint32_t info_size = in.U32();

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colors_used = 0;
  bool masks_in_header = false;
  bool alpha_mask_in_header = false;
  bool os2 = false;
  std::size_t palette_entry_size = 4;  // RGBQUAD, except the RGBTRIPLE of core headers
  BmpHeader header;

  switch (info_size) {
    case kCoreHeader:
      width = in.U16();
      height = in.U16();
      in.Skip(2);  // planes
      bits = in.U16();
      palette_entry_size = 3;
      break;
    case kOs2ShortHeader:
    case kOs2Header:
    case kInfoHeader:
    case kV2Header:
    case kV3Header:
    case kV4Header:
    case kV5Header:
      os2 = info_size == kOs2ShortHeader || info_size == kOs2Header;
      width = in.I32();
      height = in.I32();
      in.Skip(2);  // planes
      bits = in.U16();
      if (info_size == kOs2ShortHeader) break;
      compression = in.U32();
      in.Skip(12);  // image size, resolution
      colors_used = in.U32();
      in.Skip(4);  // important colours
      masks_in_header = !os2 && info_size >= kV2Header;
      alpha_mask_in_header = !os2 && info_size >= kV3Header;
      if (masks_in_header) {
        header.red_mask = in.U32();
        header.green_mask = in.U32();
        header.blue_mask = in.U32();
        if (alpha_mask_in_header) header.alpha_mask = in.U32();
      }
      break;
    default:
      Damaged("unknown information header size " + std::to_string(info_size));
  }
  in.Seek(info_start + info_size);  // skips the colour space fields we do not use

  // Bit depth and compression have to agree before anything else is derived from them.
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    Damaged("unsupported bit depth " + std::to_string(bits));
  }
  const bool bit_fields = !os2 && (compression == kBitFields || compression == kAlphaBitFields);
  if (compression == kRgb) {
    header.encoding = bits <= 8    ? BmpEncoding::Indexed
                      : bits == 24 ? BmpEncoding::Bgr24
                                   : BmpEncoding::BitFields;
  } else if (compression == kRle8 && bits == 8) {
    header.encoding = BmpEncoding::Rle8;
  } else if (compression == kRle4 && bits == 4) {
    header.encoding = BmpEncoding::Rle4;
  } else if (bit_fields && (bits == 16 || bits == 32)) {
    header.encoding = BmpEncoding::BitFields;
  } else {
    Damaged("unsupported compression " + std::to_string(compression) + " at " + std::to_string(bits) +
            " bits per pixel");
  }

  if (width <= 0) Damaged("invalid width " + std::to_string(width));
  if (height == 0) Damaged("height is 0");
  header.top_down = height < 0;
  if (header.top_down) height = -height;
  const bool rle = header.encoding == BmpEncoding::Rle8 || header.encoding == BmpEncoding::Rle4;
  if (rle && header.top_down) Damaged("a run-length encoded bitmap cannot be stored top-down");
  CheckImageSize(width, height);
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.bits_per_pixel = static_cast<int>(bits);

  // A 40-byte header keeps the masks of a bit-field file right behind it.
  if (bit_fields && !masks_in_header) {
    header.red_mask = in.U32();
    header.green_mask = in.U32();
    header.blue_mask = in.U32();
    if (compression == kAlphaBitFields) header.alpha_mask = in.U32();
  }
  if (compression == kRgb && bits == 16) {  // 5-5-5, top bit unused
    header.red_mask = 0x7C00;
    header.green_mask = 0x03E0;
    header.blue_mask = 0x001F;
    header.alpha_mask = 0;
  } else if (compression == kRgb && bits == 32) {
    header.red_mask = 0x00FF0000;
    header.green_mask = 0x0000FF00;
    header.blue_mask = 0x000000FF;
    header.alpha_mask = 0xFF000000;
    header.alpha_is_reserved_byte = true;
  } else if (compression == kBitFields && !alpha_mask_in_header) {
    header.alpha_mask = 0;
  }
  if (bits == 16) header.alpha_mask = 0;  // only 32-bit pixels carry alpha for us

  // The palette follows the headers; a pixel offset pointing into it shortens it,
  // since some writers store fewer entries than the colour count says.
  const std::size_t palette_start = in.Position();
  header.palette.fill(kOpaqueBlack);
  std::size_t palette_entries = 0;
  if (bits <= 8) {
    const std::size_t max_entries = std::size_t{1} << bits;
    palette_entries = colors_used == 0 || colors_used > max_entries ? max_entries : colors_used;
    if (declared_offset != 0) {
      if (declared_offset < palette_start) {
        Damaged("pixel data offset " + std::to_string(declared_offset) + " lies inside the header");
      }
      const std::size_t room = (declared_offset - palette_start) / palette_entry_size;
      if (room < palette_entries) palette_entries = room;
    }
    for (std::size_t i = 0; i < palette_entries; ++i) {
      const auto entry = in.Bytes(palette_entry_size);
      header.palette[i] = MakeArgb(255, entry[2], entry[1], entry[0]);
    }
  }

  header.pixel_offset = declared_offset != 0 ? declared_offset : in.Position();
  if (header.pixel_offset < palette_start) {
    Damaged("pixel data offset " + std::to_string(header.pixel_offset) + " lies inside the header");
  }
  if (header.pixel_offset > data.size()) Damaged("pixel data offset lies beyond the end of the file");
  if (rle) return header;

  // Uncompressed rows: all of them must be there. The padding after the very last row
  // is not pixel data, and some writers leave it out.
  const std::uint64_t row_bits = CheckedMul(static_cast<std::uint64_t>(width), bits);
  header.row_bytes = static_cast<std::size_t>(CheckedMul((row_bits + 31) / 32, 4));
  const std::uint64_t needed =
      CheckedAdd(CheckedMul(header.row_bytes, static_cast<std::uint64_t>(height - 1)), (row_bits + 7) / 8);
  const std::uint64_t available = data.size() - header.pixel_offset;
  if (needed > available) {
    Damaged("pixel data is truncated (" + std::to_string(available) + " of " + std::to_string(needed) +
            " bytes)");
  }
  return header;
}

}  // namespace brixel::decode
