// BMP decoding: every header kind, depth and compression, built byte by byte.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel {
namespace {

using decode_test::BmpSpec;
using decode_test::Bytes;
using Palette = std::vector<std::array<std::uint8_t, 3>>;

// Expected for pixels an RLE stream never sets and for indices past the palette.
constexpr std::uint32_t kBlack = 0xFF000000u;
// These are the compression codes written into the header.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// The uint8_t casts wrap modulo 256; for example, i = 20 gives red 325, which becomes 69. With 256
// entries, some colours may repeat.
Palette MakePalette(int count) {
  Palette palette;
  for (int i = 0; i < count; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i * 16 + 5), static_cast<std::uint8_t>(250 - i * 9),
                       static_cast<std::uint8_t>(i * 31)});
  }
  return palette;
}
// An index at or past the palette size is expected to decode as opaque black.
std::uint32_t PaletteArgb(const Palette& palette, std::uint32_t index) {
  if (index >= palette.size()) return kBlack;
  return MakeArgb(255, palette[index][0], palette[index][1], palette[index][2]);
}

// Stored rows for a picture whose stored pixel values come from `raw(x, y)` (y counted
// from the top): packed at `bits`, padded to 4 bytes, bottom row first unless top-down.
Bytes StoredRows(int width, int height, bool top_down, int bits,
                 const std::function<std::uint32_t(int, int)>& raw) {
  // s counts rows in storage order, and y is the picture row it holds.
  Bytes out;
  for (int s = 0; s < height; ++s) {
    const int y = top_down ? s : height - 1 - s;
    // Row bytes are width × bits rounded up to whole 32-bit words. Width 5 at 24 bits gives 120
    // bits, which is 4 words or 16 bytes. Width 33 at 1 bit gives 2 words, which is 8 bytes.
    Bytes row((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4, 0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = raw(x, y);
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
          // Packs from the most significant bit first. At 4 bits, x = 0 shifts by 4 into the high
          // nibble and x = 1 shifts by 0 into the low nibble of the same byte.
          row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - static_cast<int>(bit % 8)));
          break;
        }
        default:
          // Values of 16 bits or more are stored low byte first (little-endian).
          for (int b = 0; b < bits / 8; ++b)
            row[static_cast<std::size_t>(x * bits / 8 + b)] = static_cast<std::uint8_t>(v >> (8 * b));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Rounds to the nearest value. For example, 16 of 31 gives (4080 + 15) / 31 = 132.
std::uint8_t Scale(std::uint32_t value, std::uint32_t max) {
  return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

// Pairs a header description for MakeBmp with the expected ARGB value at each (x, y), counted from
// the top.
struct BmpCase {
  const char* name;
  BmpSpec spec;
  std::function<std::uint32_t(int, int)> expected;
};

// The index at a pixel is (x + 3y) mod index_modulo. When index_modulo is larger than the palette,
// the higher indices are expected to be black.
BmpCase IndexedCase(const char* name, std::uint32_t header, int bits, int width, int height, int palette_size,
                    std::uint32_t colors_used, int index_modulo) {
  const Palette palette = MakePalette(palette_size);
  auto index = [=](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % index_modulo); };
  BmpSpec spec;
  spec.header_size = header;
  spec.width = width;
  spec.height = height;
  spec.bits = static_cast<std::uint16_t>(bits);
  spec.colors_used = colors_used;
  spec.palette = palette;
  // A negative height asks for top-down storage, and the row count is its absolute value.
  spec.pixels = StoredRows(width, height < 0 ? -height : height, height < 0, bits, index);
  return {name, spec, [=](int x, int y) { return PaletteArgb(palette, index(x, y)); }};
}

// A 16-bit picture with 5-5-5 or 5-6-5 channels.
BmpCase Rgb16Case(const char* name, std::uint32_t header, std::uint32_t compression, bool six_bit_green) {
  const int width = 7, height = 3;
  const std::uint32_t green_max = six_bit_green ? 63 : 31;
  auto channels = [=](int x, int y) {
    return std::array<std::uint32_t, 3>{static_cast<std::uint32_t>(x * 5 % 32),
                                        static_cast<std::uint32_t>((y * 21 + x) % (green_max + 1)),
                                        static_cast<std::uint32_t>((31 - x * 4) & 31)};
  };
  BmpSpec spec;
  spec.header_size = header;
  spec.width = width;
  spec.height = height;
  spec.bits = 16;
  spec.compression = compression;
  // Masks are written only for bitfields and give a 5-6-5 layout. Without them, the same 16 bits
  // are packed as 5-5-5.
  if (compression == kBitFields) spec.masks = {0xF800, 0x07E0, 0x001F};
  spec.pixels = StoredRows(width, height, false, 16, [=](int x, int y) {
    const auto c = channels(x, y);
    // Red sits above bit 11 for 5-6-5 and above bit 10 for 5-5-5; blue always takes the low 5
    // bits.
    return six_bit_green ? (c[0] << 11) | (c[1] << 5) | c[2] : (c[0] << 10) | (c[1] << 5) | c[2];
  });
  return {name, spec, [=](int x, int y) {
            const auto c = channels(x, y);
            return MakeArgb(255, Scale(c[0], 31), Scale(c[1], green_max), Scale(c[2], 31));
          }};
}

// Builds 0x00RRGGBB from the position. For x ≤ 4 and y ≤ 3 each channel stays in its byte: red at
// most 163, green at most 219, blue at least 145.
std::uint32_t Colour(int x, int y) {
  return (static_cast<std::uint32_t>(x * 40 + 3) << 16) | (static_cast<std::uint32_t>(y * 70 + 9) << 8) |
         static_cast<std::uint32_t>(200 - x * 13 - y);
}

BmpCase Rgb24Case(const char* name, std::uint32_t header, int height) {
  BmpSpec spec;
  spec.header_size = header;
  spec.width = 5;
  spec.height = height;
  spec.bits = 24;
  spec.pixels = StoredRows(5, std::abs(height), height < 0, 24, Colour);
  return {name, spec, [](int x, int y) { return 0xFF000000u | Colour(x, y); }};
}

// 32-bit with the stored value built from R, G, B, A by the masks' layout.
BmpCase Rgb32Case(const char* name, std::uint32_t header, std::uint32_t compression,
                  std::vector<std::uint32_t> masks, bool zero_alpha) {
  // At most 3 × 60 + 2 × 7 = 194, so alpha fits in one byte.
  auto alpha = [=](int x, int y) { return zero_alpha ? 0u : static_cast<std::uint32_t>(x * 60 + y * 7); };
  BmpSpec spec;
  spec.header_size = header;
  spec.width = 4;
  spec.height = 3;
  spec.bits = 32;
  spec.compression = compression;
  spec.masks = masks;
  // Red in the low byte means RGBA byte order; otherwise 0xAARRGGBB is stored little-endian, as B,
  // G, R, A.
  const bool rgba_order = !masks.empty() && masks[0] == 0x000000FF;
  spec.pixels = StoredRows(4, 3, false, 32, [=](int x, int y) {
    const std::uint32_t c = Colour(x, y);
    if (rgba_order) {  // R in the low byte, then G, B, A
      // Swaps the red and blue bytes and puts alpha in the top byte.
      return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16) | (alpha(x, y) << 24);
    }
    return c | (alpha(x, y) << 24);
  });
  return {name, spec,
          [=](int x, int y) { return (zero_alpha ? 0xFF000000u : alpha(x, y) << 24) | Colour(x, y); }};
}

// Ten-bit channels are scaled down to 8 bits with rounding, and 2-bit alpha is scaled from 3. At x
// = 1, y = 0, red 310 gives (79050 + 511) / 1023 = 77, green 1023 gives 255 and alpha 1 gives 85.
BmpCase TenBitCase() {
  // 2-10-10-10 with alpha on top, as some HDR tools write it.
  BmpSpec spec;
  spec.header_size = 56;
  spec.width = 3;
  spec.height = 2;
  spec.bits = 32;
  spec.compression = kBitFields;
  spec.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
  auto value = [](int x, int y) {
    return std::array<std::uint32_t, 4>{
        static_cast<std::uint32_t>(x * 300 + 10), static_cast<std::uint32_t>(1023 - y * 500),
        static_cast<std::uint32_t>(x * y * 100), static_cast<std::uint32_t>(x)};
  };
  spec.pixels = StoredRows(3, 2, false, 32, [=](int x, int y) {
    const auto v = value(x, y);
    return (v[3] << 30) | (v[0] << 20) | (v[1] << 10) | v[2];
  });
  return {"TenBitChannels", spec, [=](int x, int y) {
            const auto v = value(x, y);
            return MakeArgb(Scale(v[3], 3), Scale(v[0], 1023), Scale(v[1], 1023), Scale(v[2], 1023));
          }};
}

BmpCase Rle8Case() {
  const Palette palette = MakePalette(8);
  BmpSpec spec;
  spec.width = 6;
  spec.height = 4;
  spec.bits = 8;
  spec.compression = kRle8;
  spec.palette = palette;
  spec.pixels = {
      3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // bottom row: run of three 1s, absolute 2 3 4 (padded), end of line
      0, 2, 2, 1,                    // delta: two right, one up (row 1 stays black)
      2, 5, 0, 0,                    // run of two 5s at x = 2, end of line
      8, 6,                          // run of eight 6s, clipped to the row
      0, 1,                          // end of bitmap
  };
  // Rows are listed from the bottom; -1 marks a pixel the stream skipped, which is expected to be
  // black.
  const std::vector<std::vector<int>> from_bottom = {
      {1, 1, 1, 2, 3, 4}, {-1, -1, -1, -1, -1, -1}, {-1, -1, 5, 5, -1, -1}, {6, 6, 6, 6, 6, 6}};
  return {"Rle8", spec, [=](int x, int y) {
            // With 4 rows stored bottom-up, picture row y is stream row 3 - y.
            const int index = from_bottom[static_cast<std::size_t>(3 - y)][static_cast<std::size_t>(x)];
            return index < 0 ? kBlack : PaletteArgb(palette, static_cast<std::uint32_t>(index));
          }};
}

BmpCase Rle4Case() {
  const Palette palette = MakePalette(16);
  BmpSpec spec;
  spec.width = 5;
  spec.height = 2;
  spec.bits = 4;
  spec.compression = kRle4;
  spec.palette = palette;
  spec.pixels = {
      5, 0x12, 0,    0,     // bottom row: 1 2 1 2 1, end of line
      0, 3,    0x34, 0x50,  // absolute 3 4 5 (two bytes, already even)
      0, 1,                 // end of bitmap: the rest of the top row stays black
  };
  // The absolute run fills x = 0 to 2 of the top row; end-of-bitmap leaves x = 3 and 4 unset.
  const std::vector<std::vector<int>> from_bottom = {{1, 2, 1, 2, 1}, {3, 4, 5, -1, -1}};
  return {"Rle4", spec, [=](int x, int y) {
            const int index = from_bottom[static_cast<std::size_t>(1 - y)][static_cast<std::size_t>(x)];
            return index < 0 ? kBlack : PaletteArgb(palette, static_cast<std::uint32_t>(index));
          }};
}

// A 16-byte header gets a 24-bit picture. Any other value gets a 64-byte header with 8-bit indices
// and 20 colours.
BmpCase Os2Case(const char* name, std::uint32_t header) {
  BmpCase c = header == 16 ? Rgb24Case(name, 16, 3) : IndexedCase(name, 64, 8, 5, 3, 20, 0, 20);
  return c;
}

std::vector<BmpCase> BmpCases() {
  return {
      IndexedCase("Core1Bit", 12, 1, 10, 3, 2, 0, 2),
      IndexedCase("Core4Bit", 12, 4, 5, 2, 16, 0, 16),
      IndexedCase("Info1Bit", 40, 1, 33, 2, 2, 0, 2),
      IndexedCase("Info4Bit", 40, 4, 7, 3, 16, 0, 16),
      IndexedCase("Info8Bit", 40, 8, 5, 4, 256, 0, 256),
      IndexedCase("IndexBeyondPaletteIsBlack", 40, 8, 5, 4, 3, 3, 6),
      IndexedCase("Info8BitTopDown", 40, 8, 6, -3, 12, 12, 12),
      Os2Case("Os2ShortHeader", 16),
      Os2Case("Os2FullHeader", 64),
      Rgb16Case("Rgb16Default555", 40, kRgb, false),
      Rgb16Case("BitFields565", 40, kBitFields, true),
      Rgb16Case("V2BitFields565", 52, kBitFields, true),
      Rgb24Case("Rgb24BottomUp", 40, 3),
      Rgb24Case("Rgb24TopDown", 40, -3),
      Rgb24Case("V3Rgb24", 56, 2),
      Rgb24Case("V4Rgb24", 108, 4),
      Rgb24Case("V5Rgb24", 124, 1),
      Rgb32Case("Rgb32FourthByteIsAlpha", 40, kRgb, {}, false),
      Rgb32Case("Rgb32AllZeroFourthByteIsOpaque", 40, kRgb, {}, true),
      Rgb32Case("V5BitFieldsAlpha", 124, kBitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, false),
      Rgb32Case("V4BitFieldsNoAlpha", 108, kBitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, true),
      Rgb32Case("AlphaBitFieldsRgbaOrder", 40, kAlphaBitFields,
                {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, false),
      TenBitCase(),
      Rle8Case(),
      Rle4Case(),
  };
}

class DecodeBmpTest : public testing::TestWithParam<BmpCase> {};

// Every wrong pixel is counted, but only the first five are reported, to keep failure output
// short.
TEST_P(DecodeBmpTest, EveryPixelAsStored) {
  const BmpCase& c = GetParam();
  const Raster raster = DecodeImage(decode_test::MakeBmp(c.spec));
  ASSERT_EQ(raster.width, c.spec.width);
  ASSERT_EQ(raster.height, std::abs(c.spec.height));
  int wrong = 0;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      // Because of short-circuit evaluation, wrong is only incremented for pixels that differ.
      if (raster.At(x, y) != c.expected(x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << decode_test::ArgbText(raster.At(x, y))
                      << " instead of " << decode_test::ArgbText(c.expected(x, y));
      }
    }
  }
}

// Reading one row per call from the top must give exactly what a whole decode gives, so the
// decoder must keep its place between ReadRows calls, even in bottom-up or RLE files.
TEST_P(DecodeBmpTest, RowsOneByOneMatchTheWholePicture) {
  const Bytes bmp = decode_test::MakeBmp(GetParam().spec);
  auto decoder = OpenDecoder(ikBmp, bmp);
  Raster rows(decoder->Width(), decoder->Height());
  for (int y = 0; y < rows.height; ++y) decoder->ReadRows(rows.Row(y), rows.width, 1);
  EXPECT_EQ(rows.pixels, DecodeImage(bmp).pixels);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecodeBmpTest, testing::ValuesIn(BmpCases()),
                         [](const testing::TestParamInfo<BmpCase>& info) {
                           return std::string(info.param.name);
                         });

// Rows are 15 bytes padded to 16, and the top row is stored last, so pop_back removes only its
// padding byte. Its last pixel, At(4, 0), must still decode.
TEST(DecodeBmpTest, MissingPaddingAfterTheLastRowIsAccepted) {
  BmpCase c = Rgb24Case("", 40, 3);  // rows of 15 bytes padded to 16
  c.spec.pixels.pop_back();
  const Raster raster = DecodeImage(decode_test::MakeBmp(c.spec));
  EXPECT_EQ(raster.At(4, 0), c.expected(4, 0));
}

TEST(DecodeBmpTest, PixelOffsetInsidePaletteShortensIt) {
  // The colour count says 16 but the pixels start after four entries.
  BmpCase c = IndexedCase("", 40, 8, 4, 2, 4, 16, 4);
  // The offset is 14 (file header) + 40 (info header) + 4 × 4 (palette entries) = 70, so only four
  // of the sixteen stated entries fit before the pixels.
  c.spec.pixel_offset = 14 + 40 + 4 * 4;
  const Raster raster = DecodeImage(decode_test::MakeBmp(c.spec));
  EXPECT_EQ(raster.At(1, 0), c.expected(1, 0));
}

struct BadBmp {
  const char* name;
  std::function<Bytes()> make;
  ErrorCode code;
};

// Writes value little-endian into four bytes at offset and returns the changed copy.
Bytes Patched(Bytes bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

std::vector<BadBmp> BadBmps() {
  // The corruptions below start from a valid 24-bit file and a valid RLE8 file.
  const Bytes rgb24 = decode_test::MakeBmp(Rgb24Case("", 40, 3).spec);
  const Bytes rle8 = decode_test::MakeBmp(Rle8Case().spec);
  // Offsets in a 40-byte header file: width 18, height 22, bits 28, compression 30.
  return {
      {"TruncatedPixelRows", [=] { return Bytes(rgb24.begin(), rgb24.end() - 2); },
       ErrorCode::CorruptPicture},
      {"UnknownHeaderSize", [=] { return Patched(rgb24, 14, 20); }, ErrorCode::CorruptPicture},
      {"TwoBitPixels", [=] { return Patched(rgb24, 28, 0x00000002); }, ErrorCode::CorruptPicture},
      {"Rle8At24Bits", [=] { return Patched(rgb24, 30, kRle8); }, ErrorCode::CorruptPicture},
      {"JpegCompression", [=] { return Patched(rgb24, 30, 4); }, ErrorCode::CorruptPicture},
      {"BitFieldsAt24Bits", [=] { return Patched(rgb24, 30, kBitFields); }, ErrorCode::CorruptPicture},
      {"ZeroWidth", [=] { return Patched(rgb24, 18, 0); }, ErrorCode::CorruptPicture},
      {"NegativeWidth", [=] { return Patched(rgb24, 18, 0xFFFFFFFF); }, ErrorCode::CorruptPicture},
      {"ZeroHeight", [=] { return Patched(rgb24, 22, 0); }, ErrorCode::CorruptPicture},
      {"PixelOffsetBeyondTheFile", [=] { return Patched(rgb24, 10, 100000); }, ErrorCode::CorruptPicture},
      {"PixelOffsetInsideTheHeader", [=] { return Patched(rgb24, 10, 20); }, ErrorCode::CorruptPicture},
      {"TopDownRle", [=] { return Patched(rle8, 22, static_cast<std::uint32_t>(-4)); },
       ErrorCode::CorruptPicture},
      {"RleWithoutEnd", [=] { return Bytes(rle8.begin(), rle8.end() - 4); }, ErrorCode::CorruptPicture},
      {"RleAbsoluteRunCut",
       [=] { return Bytes(rle8.begin(), rle8.begin() + static_cast<std::ptrdiff_t>(rle8.size() - 18)); },
       ErrorCode::CorruptPicture},
      {"HugeSize", [=] { return Patched(Patched(rgb24, 18, 60000), 22, 60000); }, ErrorCode::TooLarge},
      {"HugeWidth", [=] { return Patched(rgb24, 18, 100000); }, ErrorCode::TooLarge},
      {"MostNegativeHeight", [=] { return Patched(rgb24, 22, 0x80000000u); }, ErrorCode::TooLarge},
      {"HugeRle", [=] { return Patched(Patched(rle8, 18, 30000), 22, 30000); }, ErrorCode::TooLarge},
      {"NoSignature",
       [=] {
         Bytes b = rgb24;
         b[1] = 'X';
         return b;
       },
       ErrorCode::CorruptPicture},
  };
}

class DecodeBmpDamageTest : public testing::TestWithParam<BadBmp> {};

// Reading zero rows right after opening lets header faults throw from OpenDecoder; if nothing
// throws there, the whole decode must throw. CorruptPicture errors must also start with the BMP
// prefix.
TEST_P(DecodeBmpDamageTest, FailsCleanly) {
  const BadBmp& c = GetParam();
  const Bytes bytes = c.make();
  try {
    OpenDecoder(ikBmp, bytes)->ReadRows(nullptr, 0, 0);
    DecodeImage(bytes);
    FAIL() << "decoded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), c.code) << e.what();
    if (c.code == ErrorCode::CorruptPicture) {
      EXPECT_EQ(std::string(e.what()).rfind("BMP data is damaged: ", 0), 0u) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeBmpDamageTest, testing::ValuesIn(BadBmps()),
                         [](const testing::TestParamInfo<BadBmp>& info) {
                           return std::string(info.param.name);
                         });

TEST(DecodeBmpDamageTest, EveryTruncationBeforeTheLastPixelFails) {
  // The cases are a core-header 4-bit file, a top-down V5 24-bit file and an RLE4 file.
  for (const BmpCase& c : {IndexedCase("", 12, 4, 5, 2, 16, 0, 16), Rgb24Case("", 124, -3), Rle4Case()}) {
    const Bytes bmp = decode_test::MakeBmp(c.spec);
    // Five 4-bit pixels use 3 of 4 row bytes, and five 24-bit pixels use 15 of 16, so in both
    // uncompressed cases only the final padding byte may be missing.
    const std::size_t last_needed =
        c.spec.compression == kRgb ? bmp.size() - 1 : bmp.size();  // 24-bit rows end in padding
    // Starts at 2 bytes, after the "BM" signature, and tries every shorter length up to the last
    // byte that is needed.
    for (std::size_t size = 2; size < last_needed; ++size) {       // from the signature on
      EXPECT_THROW(DecodeImage(Bytes(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(size))), Error)
          << "cut at " << size;
    }
  }
}

// Cutting the end-of-bitmap keeps the header valid, so opening succeeds. Row 0 is the top row,
// stored last in this bottom-up RLE file, so reading it runs into the cut. A second read must
// throw again.
TEST(DecodeBmpDamageTest, DecoderStaysFailedAfterItsFirstError) {
  const Bytes full = decode_test::MakeBmp(Rle8Case().spec);
  const Bytes cut(full.begin(), full.end() - 4);
  auto decoder = OpenDecoder(ikBmp, cut);
  Raster raster(decoder->Width(), decoder->Height());
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, 1), Error);
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, 1), Error);
}

}  // namespace
}  // namespace brixel
