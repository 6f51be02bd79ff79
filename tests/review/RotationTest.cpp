// Quarter turns in memory and the rewrite of photo files in their own format.
#include "review/Rotation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"
#include "review/FileSizeCap.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::FileSizeCap;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Copies encoded bytes into a std::string for the byte-based file helpers.
std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

Raster Numbered(int w, int h) {
  Raster raster(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Red holds x, green holds y and blue holds x + 2y, so a misplaced pixel shows where it came
      // from.
      raster.At(x, y) = MakeArgb(0xFF, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                 static_cast<std::uint8_t>(x + 2 * y));
    }
  }
  return raster;
}

TEST(QuarterTurn, EveryPixelMovesClockwise) {
  const Raster source = Numbered(4, 3);
  const Raster turned = QuarterTurnClockwise(source);
  ASSERT_EQ(turned.width, 3);
  ASSERT_EQ(turned.height, 4);
  for (int y = 0; y < 3; ++y) {
    // For a source 3 high, pixel (x, y) lands at (3 - 1 - y, x), so the turned raster is 3 wide
    // and 4 high.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(turned.At(3 - 1 - y, x), source.At(x, y)) << x << "," << y;
  }
  EXPECT_EQ(turned.At(0, 0), source.At(0, 2)) << "top-left is the old bottom-left";
  EXPECT_EQ(turned.At(2, 0), source.At(0, 0)) << "the old top row is the right-hand column";
}

// Sizes around the tile size catch a wrong tile edge.
TEST(QuarterTurn, FourTurnsGiveTheOriginal) {
  // 1 x 1, 1 x 200 and sizes on both sides of 64 cover the edge cases. Four turns must restore
  // both the size and the bytes.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 5}, {64, 64}, {130, 67}, {1, 200}}) {
    const Raster source = Numbered(w, h);
    Raster r = source;
    for (int i = 0; i < 4; ++i) r = QuarterTurnClockwise(r);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
    EXPECT_EQ(r.pixels, source.pixels) << w << "x" << h;
  }
}

// Four flat quadrants survive JPEG compression well enough to tell them apart.
Raster Quadrants(int w, int h) {
  // Flat red, green, blue and white quadrants, each a quarter of the picture.
  const std::uint32_t red = MakeArgb(0xFF, 255, 0, 0), green = MakeArgb(0xFF, 0, 255, 0),
                      blue = MakeArgb(0xFF, 0, 0, 255), white = MakeArgb(0xFF, 255, 255, 255);
  Raster raster(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool left = x < w / 2, top = y < h / 2;
      raster.At(x, y) = top ? (left ? red : green) : (left ? blue : white);
    }
  }
  return raster;
}

// Allows 12 per colour byte for JPEG loss; alpha is not compared.
void ExpectNear(std::uint32_t actual, std::uint32_t expected, const char* where) {
  EXPECT_NEAR(RedOf(actual), RedOf(expected), 12) << where;
  EXPECT_NEAR(GreenOf(actual), GreenOf(expected), 12) << where;
  EXPECT_NEAR(BlueOf(actual), BlueOf(expected), 12) << where;
}

TEST(RotatePhotoFile, JpegBecomesHeightByWidthJpeg) {
  TempDir dir;
  const fs::path path = dir / "foto.jpg";
  const Raster source = Quadrants(64, 48);
  // Quality 95 keeps the flat quadrants close to their colours.
  WriteBytes(path, AsString(EncodeJpeg(source, 95)));

  // The returned raster must equal a fresh decode of the rewritten file.
  const Raster returned = RotatePhotoFile(path);
  EXPECT_EQ(ProbeImageFile(path), ikJpeg);
  const Raster on_disk = DecodeImageFile(path);
  EXPECT_EQ(returned.pixels, on_disk.pixels) << "the preview shows what the file now holds";
  ASSERT_EQ(on_disk.width, 48);
  ASSERT_EQ(on_disk.height, 64);
  // Centres of the turned quadrants: top-left is the old bottom-left (blue).
  ExpectNear(on_disk.At(12, 16), MakeArgb(0xFF, 0, 0, 255), "top-left");
  ExpectNear(on_disk.At(36, 16), MakeArgb(0xFF, 255, 0, 0), "top-right");
  ExpectNear(on_disk.At(36, 48), MakeArgb(0xFF, 0, 255, 0), "bottom-right");
  ExpectNear(on_disk.At(12, 48), MakeArgb(0xFF, 255, 255, 255), "bottom-left");
}

TEST(RotatePhotoFile, PngStaysPngWithItsAlpha) {
  TempDir dir;
  const fs::path path = dir / "logo.png";
  Raster source = Numbered(5, 3);
  // One half-transparent and one fully transparent pixel check that alpha survives the turn.
  source.At(1, 1) = MakeArgb(0x40, 10, 20, 30);
  source.At(4, 0) = MakeArgb(0x00, 0, 0, 0);
  WriteBytes(path, AsString(EncodePng(source, true)));

  const Raster returned = RotatePhotoFile(path);
  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Byte 25 is the colour type in the PNG header after the signature; 6 means RGBA, so the rewrite
  // kept the alpha channel.
  EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
  const Raster expected = QuarterTurnClockwise(source);
  // PNG is lossless, so both the returned and the decoded pixels must match the in-memory turn
  // exactly.
  EXPECT_EQ(returned.pixels, expected.pixels);
  EXPECT_EQ(DecodeImageFile(path).pixels, expected.pixels);
}

TEST(RotatePhotoFile, OpaquePngStaysRgb) {
  TempDir dir;
  const fs::path path = dir / "foto.png";
  const Raster source = Numbered(6, 4);
  WriteBytes(path, AsString(EncodePng(source, false)));
  RotatePhotoFile(path);
  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 26u);
  // An opaque PNG is rewritten with colour type 2, RGB without alpha.
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  EXPECT_EQ(DecodeImageFile(path).pixels, QuarterTurnClockwise(source).pixels);
}

TEST(RotatePhotoFile, BmpStaysBmp) {
  TempDir dir;
  const fs::path path = dir / "foto.bmp";
  const Raster source = Numbered(5, 3);
  WriteBytes(path, AsString(EncodeBmp(source)));
  RotatePhotoFile(path);
  // The rewritten file starts with the BMP tag and decodes to exactly the turned pixels.
  EXPECT_EQ(ReadBytes(path).substr(0, 2), "BM");
  EXPECT_EQ(DecodeImageFile(path).pixels, QuarterTurnClockwise(source).pixels);
}

TEST(RotatePhotoFile, KindComesFromContentNotName) {
  TempDir dir;
  // PNG bytes under a .jpg name: the format is probed from the content, and the file stays PNG.
  const fs::path path = dir / "eigenlijk-png.jpg";
  const Raster source = Numbered(4, 2);
  WriteBytes(path, AsString(EncodePng(source, false)));
  RotatePhotoFile(path);
  EXPECT_EQ(ProbeImageFile(path), ikPng);
  EXPECT_EQ(DecodeImageFile(path).pixels, QuarterTurnClockwise(source).pixels);
}

// The classic 1 x 1 GIF.
const std::string kTinyGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);

// One refused input: label names the generated test, bytes is written as the file, and code and
// text must appear in the error.
struct RefusedCase {
  const char* label;
  std::string bytes;
  ErrorCode code;
  const char* text;
};

class RotateRefusedTest : public testing::TestWithParam<RefusedCase> {};

// Each case must throw an Error whose message holds the file's path and the case text. The file's
// bytes must stay untouched and the folder must gain no file.
TEST_P(RotateRefusedTest, NamesTheFileAndLeavesItAlone) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  const fs::path path = dir / "photo.gif";
  WriteBytes(path, c.bytes);
  try {
    RotatePhotoFile(path);
    FAIL() << "expected an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), c.code);
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(path), c.bytes);
  // A folder holding only the photo shows that no temporary file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The explicit lengths 16 and 10 keep the embedded NUL bytes inside the strings.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateRefusedTest,
    testing::Values(RefusedCase{"Gif", kTinyGif, ErrorCode::InvalidArgument, "GIF"},
                    RefusedCase{"Webp", std::string("RIFF\x24\0\0\0WEBPVP8L", 16), ErrorCode::InvalidArgument,
                                "WebP photos cannot be rotated"},
                    RefusedCase{"NotAPicture", "just some text", ErrorCode::NotAPicture, "not a picture"},
                    RefusedCase{"TruncatedJpeg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10),
                                ErrorCode::CorruptPicture, ""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.label); });

// The path is never created, so the read fails with Io, names the path, and the folder stays
// empty.
TEST(RotatePhotoFile, DeletedFileFailsBeforeWriting) {
  TempDir dir;
  const fs::path path = dir / "weg.jpg";
  try {
    RotatePhotoFile(path);
    FAIL() << "expected an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(RotatePhotoFile, FailedWriteLeavesTheOriginalIntact) {
  TempDir dir;
  const fs::path path = dir / "foto.png";
  Raster source(96, 96);
  std::uint32_t state = 12345;
  // A linear congruential step fills 96 x 96 opaque noise that compresses poorly, so the PNG
  // exceeds 8192 bytes.
  for (std::uint32_t& p : source.pixels) p = 0xFF000000u | ((state = state * 1103515245u + 12345u) >> 8);
  const std::string original = AsString(EncodePng(source, false));
  WriteBytes(path, original);
  ASSERT_GT(original.size(), 8192u);
  {
    // While this FileSizeCap of 4096 is alive, only inside the block, the rotate must throw.
    FileSizeCap cap(4096);
    EXPECT_THROW(RotatePhotoFile(path), Error);
  }
  // The original bytes are unchanged after the failed rewrite.
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace brixel
