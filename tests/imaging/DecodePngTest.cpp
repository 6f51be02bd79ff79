// PNG decoding: every colour type and bit depth, tRNS, interlacing, damage and size limits.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel {
namespace {

using decode_test::Bytes;

struct PngCase {
  const char* name;
  int color_type;
  int depth;
  bool interlaced;
  bool trns;
};

// Grey and palette pictures have one sample per pixel, so both fall to the default.
int ChannelsOf(int color_type) {
  switch (color_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// A 13 x 11 picture (odd sizes exercise partial bytes and every interlace pass) whose
// samples are chosen so the exact 8-bit result is known: low depths scale by 255/max,
// 16-bit samples are an 8-bit level times 257.
class PngPicture {
 public:
  static constexpr int kWidth = 13;
  static constexpr int kHeight = 11;

  // max_ is the largest sample value at this depth: 1 at depth 1, 3 at 2, 15 at 4, 255 at 8.
  explicit PngPicture(const PngCase& c) : c_(c), max_((1 << c.depth) - 1) {}

  // Below 16 bits the sample is (3x + 5y + 7 * channel) mod 2^depth. For example, depth 2 at (1,
  // 1, 0) gives 8 % 4 = 0. At 16 bits it is an 8-bit level times 257, so both bytes are equal.
  std::uint32_t Stored(int x, int y, int channel) const {
    if (c_.depth == 16) return Level16(x, y, channel) * 257u;
    return static_cast<std::uint32_t>((x * 3 + y * 5 + channel * 7) % (max_ + 1));
  }
  // Low depths scale exactly, because 255 divides evenly by 1, 3, 15 and 255. At depth 4, sample 3
  // gives 3 * 17 = 51. At 16 bits, level * 257 reduced to 8 bits is the level itself.
  std::uint8_t Expected8(int x, int y, int channel) const {
    if (c_.depth == 16) return static_cast<std::uint8_t>(Level16(x, y, channel));
    return static_cast<std::uint8_t>(Stored(x, y, channel) * (255 / max_));
  }
  // The casts wrap the products modulo 256. For example, i = 255 gives 1785 % 256 = 249 as red.
  std::array<std::uint8_t, 3> PaletteEntry(std::uint32_t i) const {
    return {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
            static_cast<std::uint8_t>(i * 13)};
  }
  // For palettes, returns alpha values for up to the first five indices. For grey and RGB, returns
  // the colour of pixel (1, 1) as one big-endian 16-bit value per channel. For example, grey at
  // depth 4 stores 8 as bytes 0, 8.
  Bytes TrnsChunk() const {
    if (c_.color_type == PNG_COLOR_TYPE_PALETTE) {
      // No more entries than the palette has, or libpng drops the chunk.
      const Bytes alphas = {0, 64, 128, 200, 10};
      // Palette1 has 2 entries, so only {0, 64} are kept; Palette2 keeps four, and depths 4 and 8
      // keep all five.
      return Bytes(alphas.begin(), alphas.begin() + std::min<int>(5, max_ + 1));
    }
    Bytes chunk;
    const int x = 1, y = 1;  // this pixel's colour is the transparent one
    for (int channel = 0; channel < ChannelsOf(c_.color_type); ++channel) {
      const std::uint32_t v = Stored(x, y, channel);
      chunk.push_back(static_cast<std::uint8_t>(v >> 8));
      chunk.push_back(static_cast<std::uint8_t>(v));
    }
    return chunk;
  }

  Bytes Encode() const {
    decode_test::PngSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.color_type = c_.color_type;
    spec.bit_depth = c_.depth;
    spec.interlaced = c_.interlaced;
    for (int y = 0; y < kHeight; ++y) {
      std::vector<std::uint16_t> samples;
      for (int x = 0; x < kWidth; ++x) {
        for (int channel = 0; channel < ChannelsOf(c_.color_type); ++channel) {
          // Samples are interleaved per pixel, channel by channel, before PackPngRow packs them at
          // the bit depth.
          samples.push_back(static_cast<std::uint16_t>(Stored(x, y, channel)));
        }
      }
      spec.rows.push_back(decode_test::PackPngRow(samples, c_.depth));
    }
    if (c_.color_type == PNG_COLOR_TYPE_PALETTE) {
      // The palette has exactly 2^depth entries, so every index Stored can produce has a colour.
      for (int i = 0; i <= max_; ++i) spec.palette.push_back(PaletteEntry(static_cast<std::uint32_t>(i)));
    }
    if (c_.trns) spec.trns = TrnsChunk();
    return decode_test::MakePng(spec);
  }

  std::uint32_t ExpectedPixel(int x, int y) const {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    switch (c_.color_type) {
      case PNG_COLOR_TYPE_GRAY:
        r = g = b = Expected8(x, y, 0);
        break;
      case PNG_COLOR_TYPE_GRAY_ALPHA:
        r = g = b = Expected8(x, y, 0);
        a = Expected8(x, y, 1);
        break;
      case PNG_COLOR_TYPE_RGB:
      case PNG_COLOR_TYPE_RGB_ALPHA:
        r = Expected8(x, y, 0);
        g = Expected8(x, y, 1);
        b = Expected8(x, y, 2);
        if (c_.color_type == PNG_COLOR_TYPE_RGB_ALPHA) a = Expected8(x, y, 3);
        break;
      case PNG_COLOR_TYPE_PALETTE: {
        const std::uint32_t index = Stored(x, y, 0);
        const auto entry = PaletteEntry(index);
        r = entry[0], g = entry[1], b = entry[2];
        const Bytes trns = TrnsChunk();
        // Indices past the end of the tRNS list stay opaque at 255.
        if (c_.trns && index < trns.size()) a = trns[index];
        break;
      }
    }
    // For grey and RGB with tRNS, any pixel whose stored samples all equal those of pixel (1, 1)
    // gets alpha 0 while keeping its colour. Other pixels with that same colour also become
    // transparent, and all remaining pixels are opaque.
    if (c_.trns && c_.color_type != PNG_COLOR_TYPE_PALETTE) {
      bool same = true;
      for (int channel = 0; channel < ChannelsOf(c_.color_type); ++channel) {
        same = same && Stored(x, y, channel) == Stored(1, 1, channel);
      }
      a = same ? 0 : 255;
    }
    return MakeArgb(a, r, g, b);
  }

 private:
  // The level stays below 256, so level * 257 fits in 16 bits; the largest is 255 * 257 = 65535.
  static std::uint32_t Level16(int x, int y, int channel) {
    return static_cast<std::uint32_t>((x * 29 + y * 53 + channel * 71) % 256);
  }
  PngCase c_;
  int max_;
};

class DecodePngTest : public testing::TestWithParam<PngCase> {};

TEST_P(DecodePngTest, EveryPixelAsStored) {
  const PngPicture picture(GetParam());
  const Raster raster = DecodeImage(picture.Encode());
  ASSERT_EQ(raster.width, PngPicture::kWidth);
  ASSERT_EQ(raster.height, PngPicture::kHeight);
  // Only the first five wrong pixels are reported, which keeps the output short. One report is
  // already enough for the test to fail.
  int wrong = 0;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (raster.At(x, y) != picture.ExpectedPixel(x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << decode_test::ArgbText(raster.At(x, y))
                      << " instead of " << decode_test::ArgbText(picture.ExpectedPixel(x, y));
      }
    }
  }
}

TEST_P(DecodePngTest, RowsInBatchesMatchTheWholePicture) {
  const PngPicture picture(GetParam());
  const Bytes png = picture.Encode();
  auto decoder = OpenDecoder(ikPng, png);
  Raster pieces(decoder->Width(), decoder->Height());
  // Reads 11 rows in batches of 4, 4 and 3. Interlaced cases must also give rows equal to a whole
  // decode.
  for (int y = 0; y < pieces.height; y += 4)
    decoder->ReadRows(pieces.Row(y), pieces.width, std::min(4, pieces.height - y));
  EXPECT_EQ(pieces.pixels, DecodeImage(png).pixels);
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, DecodePngTest,
    testing::Values(PngCase{"Grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
                    PngCase{"Grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
                    PngCase{"Grey4", PNG_COLOR_TYPE_GRAY, 4, false, false},
                    PngCase{"Grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
                    PngCase{"Grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
                    PngCase{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
                    PngCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
                    PngCase{"Palette1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
                    PngCase{"Palette2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
                    PngCase{"Palette4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
                    PngCase{"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
                    PngCase{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
                    PngCase{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
                    PngCase{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                    PngCase{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
                    PngCase{"Grey4Trns", PNG_COLOR_TYPE_GRAY, 4, false, true},
                    PngCase{"Grey8Trns", PNG_COLOR_TYPE_GRAY, 8, false, true},
                    PngCase{"Grey16Trns", PNG_COLOR_TYPE_GRAY, 16, false, true},
                    PngCase{"Rgb8Trns", PNG_COLOR_TYPE_RGB, 8, false, true},
                    PngCase{"Rgb16Trns", PNG_COLOR_TYPE_RGB, 16, false, true},
                    PngCase{"Palette4Trns", PNG_COLOR_TYPE_PALETTE, 4, false, true},
                    PngCase{"Palette8Trns", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                    PngCase{"InterlacedGrey1", PNG_COLOR_TYPE_GRAY, 1, true, false},
                    PngCase{"InterlacedPalette2Trns", PNG_COLOR_TYPE_PALETTE, 2, true, true},
                    PngCase{"InterlacedRgb8", PNG_COLOR_TYPE_RGB, 8, true, false},
                    PngCase{"InterlacedRgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false}),
    [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

// An 8-bit RGBA 13 x 11 picture, used as the base for the damage and limit tests.
Bytes SamplePng(bool interlaced) {
  return PngPicture(PngCase{"", PNG_COLOR_TYPE_RGB_ALPHA, 8, interlaced, false}).Encode();
}

// Same checks as the GIF helper, but with the PNG error prefix.
void ExpectDamaged(const Bytes& data, const std::string& context) {
  try {
    DecodeImage(data);
    ADD_FAILURE() << context << ": decoded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture) << context << ": " << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("PNG data is damaged: ", 0), 0u) << context << ": " << e.what();
  }
}

TEST(DecodePngDamageTest, EveryTruncationBeforeTheEndChunkFails) {
  for (bool interlaced : {false, true}) {
    const Bytes png = SamplePng(interlaced);
    const std::size_t iend = decode_test::FindPngChunk(png, "IEND");
    ASSERT_NE(iend, std::string::npos);
    // Starts right after the 8-byte signature and stops before the IEND offset, so every cut that
    // loses any byte before IEND must fail.
    for (std::size_t size = 8; size < iend; ++size) {  // from the signature on
      ExpectDamaged(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(size)),
                    (interlaced ? "interlaced cut at " : "cut at ") + std::to_string(size));
    }
  }
}

TEST(DecodePngDamageTest, CrcErrorInImageDataFails) {
  Bytes png = SamplePng(false);
  const std::size_t idat = decode_test::FindPngChunk(png, "IDAT");
  // The + 8 steps over the chunk's 4-byte length and 4-byte type. Flipping one bit in data byte 5
  // leaves the length intact but no longer matches the stored CRC.
  png[idat + 8 + 5] ^= 0x01;
  ExpectDamaged(png, "IDAT CRC");
}

TEST(DecodePngDamageTest, DamagedDeflateStreamFails) {
  Bytes png = SamplePng(false);
  // The first IDAT byte is the zlib CMF byte, and 0 does not give the deflate method 8.
  decode_test::SetPngChunkByte(png, "IDAT", 0, 0x00, true);  // not a zlib header any more
  ExpectDamaged(png, "zlib header");
}

// An ancillary chunk inserted right after IHDR, with a correct or a broken CRC.
Bytes WithChunk(const char* type, const Bytes& contents, bool good_crc) {
  // Builds a chunk from a 4-byte big-endian length, the 4-byte type, the contents and a CRC.
  Bytes png = SamplePng(false);
  Bytes chunk;
  for (int i = 3; i >= 0; --i) chunk.push_back(static_cast<std::uint8_t>(contents.size() >> (8 * i)));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), contents.begin(), contents.end());
  // zlib's crc32 covers the type and the contents but not the 4 length bytes; good_crc false flips
  // its lowest bit.
  std::uint32_t crc =
      static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(contents.size() + 4)));
  if (!good_crc) crc ^= 1;
  for (int i = 3; i >= 0; --i) chunk.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  // Offset 33 is the 8-byte signature plus IHDR's 25 bytes (length 4, type 4, data 13, CRC 4), so
  // the new chunk follows IHDR.
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

TEST(DecodePngDamageTest, CrcErrorInAncillaryChunksFails) {
  const Bytes gamma = {0, 0, 0xB1, 0x8F};
  const Bytes text = {'a', 0, 'b'};
  // Both chunks decode when their CRCs are right, so the failures below come from the CRC alone.
  EXPECT_NO_THROW(DecodeImage(WithChunk("gAMA", gamma, true)));
  EXPECT_NO_THROW(DecodeImage(WithChunk("tEXt", text, true)));
  ExpectDamaged(WithChunk("gAMA", gamma, false), "gAMA CRC");
  ExpectDamaged(WithChunk("tEXt", text, false), "tEXt CRC");
}

TEST(DecodePngDamageTest, GammaChunkDoesNotChangeThePixels) {
  const Bytes plain = SamplePng(false);
  // gAMA stores gamma times 100000, so 0x2710 = 10000 means 0.1.
  const Bytes with_gamma = WithChunk("gAMA", {0, 0, 0x27, 0x10}, true);  // gamma 0.1, very visible if applied
  EXPECT_EQ(DecodeImage(with_gamma).pixels, DecodeImage(plain).pixels);
}

TEST(DecodePngDamageTest, DecoderStaysFailedAfterItsFirstError) {
  Bytes png = SamplePng(false);
  const std::size_t iend = decode_test::FindPngChunk(png, "IEND");
  // Cutting 30 bytes before IEND leaves the header whole but the image data short, so opening
  // succeeds and reading fails.
  png.resize(iend - 30);
  auto decoder = OpenDecoder(ikPng, png);
  Raster raster(decoder->Width(), decoder->Height());
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, raster.height), Error);
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, 1), Error);
}

// The IHDR data starts at byte 16 (8 signature + 4 length + 4 type). It holds the width and then
// the height, each 4 bytes big-endian.
void SetIhdrSize(Bytes& png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
}

TEST(DecodePngLimitTest, HugeHeaderIsRefusedBeforeDecoding) {
  // 60000 x 60000 is 3.6 billion pixels, and 70000 x 10 is 700000. 0x7FFFFFFF is 2^31 - 1, the
  // largest dimension PNG allows.
  for (auto [width, height] :
       {std::pair<std::uint32_t, std::uint32_t>{60000, 60000}, {70000, 10}, {10, 0x7FFFFFFF}}) {
    Bytes png = SamplePng(false);
    SetIhdrSize(png, width, height);
    try {
      OpenDecoder(ikPng, png);
      ADD_FAILURE() << "accepted " << width << " x " << height;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::TooLarge) << e.what();
    }
  }
}

TEST(DecodePngDamageTest, MissingHeaderChunkFails) {
  Bytes png = SamplePng(false);
  // Byte 12 is the first letter of the first chunk's type, so IHDR becomes XHDR.
  png[12] = 'X';
  ExpectDamaged(png, "IHDR renamed");
  // Keeping 20 bytes leaves the signature, the IHDR length and type, and only 4 of its 13 data
  // bytes.
  ExpectDamaged(Bytes(png.begin(), png.begin() + 20), "header cut");
}

}  // namespace
}  // namespace brixel
