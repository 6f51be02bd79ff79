// JPEG decoding: colour layouts, progressive, restart markers, damage and size limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel {
namespace {

using decode_test::Bytes;
using decode_test::JpegColor;
using decode_test::JpegSpec;

// Two flat halves, so lossy coding still gives the colour back within a few levels.
constexpr std::uint32_t kLeft = 0xFFC83214;   // R 200, G 50, B 20
constexpr std::uint32_t kRight = 0xFF1E64DC;  // R 30, G 100, B 220

// Returns the four stored components for a colour. For Adobe CMYK and YCCK these are the
// inverted-ink values, so kLeft gives {200, 50, 20, 255}. For other layouts the result is R, G, B
// and a fourth value of 0.
std::array<std::uint8_t, 4> Components(std::uint32_t argb, JpegColor color) {
  const std::uint8_t r = RedOf(argb), g = GreenOf(argb), b = BlueOf(argb);
  if (color == JpegColor::CmykAdobe || color == JpegColor::YcckAdobe) {
    // Inverted CMYK with no black ink: the stored values are simply R, G, B, 255.
    return {r, g, b, 255};
  }
  return {r, g, b, 0};
}

struct JpegCase {
  const char* name;
  JpegColor color;
  bool progressive;
  int restart_interval;
  int width;
  int height;
};

class DecodeJpegTest : public testing::TestWithParam<JpegCase> {};

// Alpha must match exactly, and each colour channel may differ by up to tolerance. For example,
// (201, 48, 19) is near kLeft (200, 50, 20) at tolerance 4.
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  return AlphaOf(actual) == AlphaOf(expected) && close(RedOf(actual), RedOf(expected)) &&
         close(GreenOf(actual), GreenOf(expected)) && close(BlueOf(actual), BlueOf(expected));
}

TEST_P(DecodeJpegTest, DecodesBothHalves) {
  const JpegCase& c = GetParam();
  JpegSpec spec;
  spec.width = c.width;
  spec.height = c.height;
  spec.color = c.color;
  spec.progressive = c.progressive;
  spec.restart_interval = c.restart_interval;
  // Columns left of width / 2 get kLeft and the rest get kRight. For width 37 the split is at x =
  // 18.
  spec.sample = [&](int x, int) { return Components(x < c.width / 2 ? kLeft : kRight, c.color); };
  const Bytes jpeg = decode_test::MakeJpeg(spec);

  const Raster raster = DecodeImage(jpeg);
  ASSERT_EQ(raster.width, c.width);
  ASSERT_EQ(raster.height, c.height);
  std::uint32_t left = kLeft, right = kRight;
  // For greyscale, the expected level is the red value of each half, so the left half reads as
  // (200, 200, 200).
  if (c.color == JpegColor::Grey) {
    left = MakeArgb(255, RedOf(kLeft), RedOf(kLeft), RedOf(kLeft));
    right = MakeArgb(255, RedOf(kRight), RedOf(kRight), RedOf(kRight));
  }
  // Checks rows 1, middle and height - 2 at columns 2 and width - 3, which keeps clear of the
  // picture edges and of the colour boundary.
  for (int y : {1, c.height / 2, c.height - 2}) {
    EXPECT_PRED3(Near, raster.At(2, y), left, 4) << decode_test::ArgbText(raster.At(2, y)) << " row " << y;
    EXPECT_PRED3(Near, raster.At(c.width - 3, y), right, 4)
        << decode_test::ArgbText(raster.At(c.width - 3, y)) << " row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DecodeJpegTest,
                         testing::Values(JpegCase{"Baseline", JpegColor::YCbCr, false, 0, 32, 16},
                                         JpegCase{"OddSize", JpegColor::YCbCr, false, 0, 37, 19},
                                         JpegCase{"Progressive", JpegColor::YCbCr, true, 0, 40, 24},
                                         JpegCase{"RestartEveryMcu", JpegColor::YCbCr, false, 1, 48, 32},
                                         JpegCase{"ProgressiveRestarts", JpegColor::YCbCr, true, 2, 48, 32},
                                         JpegCase{"Greyscale", JpegColor::Grey, false, 0, 33, 9},
                                         JpegCase{"GreyProgressive", JpegColor::Grey, true, 0, 16, 16},
                                         JpegCase{"CmykAdobe", JpegColor::CmykAdobe, false, 0, 32, 16},
                                         JpegCase{"YcckAdobe", JpegColor::YcckAdobe, false, 0, 32, 16},
                                         JpegCase{"YcckProgressive", JpegColor::YcckAdobe, true, 0, 24, 8}),
                         [](const testing::TestParamInfo<JpegCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DecodeJpegCmykTest, BlackInkDarkensEveryChannel) {
  // Inverted values: 255 - ink. Half black ink on white paper gives mid grey.
  JpegSpec spec;
  spec.color = JpegColor::CmykAdobe;
  spec.sample = [](int, int) { return std::array<std::uint8_t, 4>{255, 255, 255, 128}; };
  const Raster raster = DecodeImage(decode_test::MakeJpeg(spec));
  // A tolerance of 3 allows for lossy coding around the mid-grey level.
  EXPECT_PRED3(Near, raster.At(5, 5), MakeArgb(255, 128, 128, 128), 3)
      << decode_test::ArgbText(raster.At(5, 5));
}

TEST(DecodeJpegStreamTest, RowsInSmallBatchesMatchTheWholePicture) {
  JpegSpec spec;
  spec.width = 30;
  spec.height = 23;
  spec.sample = [](int x, int y) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10),
                                       90, 0};
  };
  const Bytes jpeg = decode_test::MakeJpeg(spec);
  const Raster whole = DecodeImage(jpeg);
  auto decoder = OpenDecoder(ikJpeg, jpeg);
  Raster pieces(spec.width, spec.height);
  // Reads in batches of 3 rows. For 23 rows the last batch, at y = 21, is min(3, 2) = 2 rows.
  for (int y = 0; y < spec.height; y += 3) {
    decoder->ReadRows(pieces.Row(y), pieces.width, std::min(3, spec.height - y));
  }
  EXPECT_EQ(pieces.pixels, whole.pixels);
  // All 23 rows have been read, so asking for one more must throw.
  EXPECT_THROW(decoder->ReadRows(pieces.Row(0), pieces.width, 1), Error);  // past the last row
}

Bytes SampleJpeg(bool progressive) {
  JpegSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.progressive = progressive;
  // Every coordinate is below 64, so x * 4 reaches at most 252 and (x ^ y) * 3 at most 189, and no
  // channel wraps.
  spec.sample = [](int x, int y) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                       static_cast<std::uint8_t>((x ^ y) * 3), 0};
  };
  return decode_test::MakeJpeg(spec);
}

// Same checks as the GIF helper, but with the JPEG error prefix.
void ExpectDamaged(const Bytes& data, const std::string& context) {
  try {
    DecodeImage(data);
    ADD_FAILURE() << context << ": decoded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture) << context << ": " << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("JPEG data is damaged: ", 0), 0u) << context << ": " << e.what();
  }
}

TEST(DecodeJpegDamageTest, EveryTruncationBeforeTheEndMarkerFails) {
  for (bool progressive : {false, true}) {
    const Bytes jpeg = SampleJpeg(progressive);
    // Everything but the final end-of-image marker is needed.
    for (std::size_t size = 3; size + 2 < jpeg.size(); size += 7) {  // from the signature on
      ExpectDamaged(Bytes(jpeg.begin(), jpeg.begin() + size),
                    (progressive ? "progressive cut at " : "baseline cut at ") + std::to_string(size));
    }
  }
}

TEST(DecodeJpegDamageTest, CorruptScanDataFailsInsteadOfSmearing) {
  Bytes jpeg = SampleJpeg(false);
  // A stray marker in the middle of the entropy-coded data.
  const std::size_t middle = jpeg.size() / 2 + 40;
  jpeg[middle] = 0xFF;
  jpeg[middle + 1] = 0xD9;
  ExpectDamaged(jpeg, "stray marker");
}

TEST(DecodeJpegDamageTest, DecoderStaysFailedAfterItsFirstError) {
  const Bytes full = SampleJpeg(false);
  // Two thirds of the file is kept, enough for OpenDecoder to read the header and succeed.
  const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(full.size() * 2 / 3));
  auto decoder = OpenDecoder(ikJpeg, cut);  // the header is intact
  Raster raster(decoder->Width(), decoder->Height());
  // Asking for the whole height runs into the missing data and throws.
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, raster.height), Error);
  try {
    // After that error, even a one-row request must fail with the same CorruptPicture code.
    decoder->ReadRows(raster.Row(0), raster.width, 1);
    FAIL() << "a failed decoder handed out a row";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture);
  }
}

// Writes the size fields of the first SOF marker.
void SetJpegSize(Bytes& jpeg, std::uint16_t width, std::uint16_t height) {
  // Starts at 2 to skip the SOI marker and looks for FF C0 (baseline) or FF C2 (progressive).
  // After the marker come a 2-byte length and a 1-byte precision, so the big-endian height is at
  // +5..+6 and the width at +7..+8. The i + 9 bound keeps +8 inside the buffer.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  }
  // FAIL only returns from this helper, so the calling test carries on with the bytes unchanged.
  FAIL() << "no SOF marker";
}

TEST(DecodeJpegLimitTest, HugeHeaderIsRefusedBeforeDecoding) {
  for (bool progressive : {false, true}) {
    Bytes jpeg = SampleJpeg(progressive);
    // 60000 x 60000 is 3.6 billion pixels.
    SetJpegSize(jpeg, 60000, 60000);
    try {
      OpenDecoder(ikJpeg, jpeg);
      FAIL() << "accepted a 60000 x 60000 header";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::TooLarge) << e.what();
    }
  }
}

TEST(DecodeJpegLimitTest, LibjpegMemoryIsBounded) {
  // A progressive CMYK picture keeps all its coefficients: 4 full-size components at
  // 12000 x 12000 need more than libjpeg may use, although the picture itself is
  // within the pixel limit. libjpeg refuses before allocating them.
  JpegSpec spec;
  spec.color = JpegColor::CmykAdobe;
  spec.progressive = true;
  Bytes jpeg = decode_test::MakeJpeg(spec);
  // Only the header size changes; the scan data still describes the small default picture.
  SetJpegSize(jpeg, 12000, 12000);
  // Opening succeeds, and the memory refusal happens on the first read.
  auto decoder = OpenDecoder(ikJpeg, jpeg);
  std::vector<std::uint32_t> row(12000);
  try {
    // The first row request is where the memory limit is reached, and it is reported as TooLarge
    // rather than as damage.
    decoder->ReadRows(row.data(), 12000, 1);
    FAIL() << "decoded a row";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::TooLarge) << e.what();
  }
}

}  // namespace
}  // namespace brixel
