// WebP and AVIF results turned and saved with a new encode at their profile's quality.
#include "review/ReencodedResult.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/encode/OutputEncoder.h"
#include "imaging/ResizeImage.h"
#include "support/PhotoMetadata.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::Bytes;

Raster Wide() {
  // Two flat 20 x 20 halves; the checks below tell them apart by their red byte, which lossy
  // coding moves only a little.
  Raster picture(40, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) picture.At(x, y) = x < 20 ? 0xFFD02010u : 0xFF1060C0u;
  }
  return picture;
}

class ReencodedResultTest : public testing::TestWithParam<OutputFormat> {};

TEST_P(ReencodedResultTest, TurnKeepsTheFormatAndTheMetadata) {
  const OutputFormat format = GetParam();
  // The source JPEG carries an Artist tag so the test can follow metadata through each encode.
  const Bytes source = test::EditMetadata(EncodeJpeg(Wide(), 90), [](test::PhotoMetadata& m) {
    m.exif["Exif.Image.Artist"] = "Fotograaf";
  });
  test::TempDir dir;
  const auto path = dir / (std::string("uit") + std::string(OutputExtension(format)));
  // MetadataPolicy::All copies the source's metadata into the WebP or AVIF result, which is
  // written under that format's extension.
  const Bytes result = EncodeOutputPicture(Wide(), {format, 80, 0}, source, MetadataPolicy::All).bytes;
  test::WriteBytes(path, std::string(result.begin(), result.end()));

  // Rewrites the file in place at quality 80 and returns the turned picture; the 40 x 20 input
  // must come back 20 x 40.
  const Raster turned = RotateReencodedPhotoFile(path, 80);
  EXPECT_EQ(turned.width, 20);
  EXPECT_EQ(turned.height, 40);
  const Bytes written = ReadFileBytes(path);
  EXPECT_EQ(ReencodedFormatOf(written), format);
  const Raster back = DecodeImage(written);
  EXPECT_EQ(back.width, 20);
  // The left half (red) is on top after a clockwise turn.
  EXPECT_GT(RedOf(back.At(10, 5)), 150);
  EXPECT_LT(RedOf(back.At(10, 35)), 80);
  const std::string file(written.begin(), written.end());
  // The tag's text is found in the raw bytes, so the rewrite kept the metadata.
  EXPECT_NE(file.find("Fotograaf"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReencodedResultTest, testing::Values(OutputFormat::Webp, OutputFormat::Avif));

TEST(ReencodedResultTest, OtherKindsAreLeftToTheLosslessTurn) {
  test::TempDir dir;
  const Bytes jpeg = EncodeJpeg(Wide(), 90);
  test::WriteBytes(dir / "a.jpg", std::string(jpeg.begin(), jpeg.end()));
  // A JPEG is refused with an Error, and its bytes stay as they were.
  EXPECT_THROW(RotateReencodedPhotoFile(dir / "a.jpg", 80), Error);
  EXPECT_EQ(ReadFileBytes(dir / "a.jpg"), jpeg);
}

TEST(ReencodedResultTest, SaveWritesTheFormatAsked) {
  test::TempDir dir;
  SaveReencodedPicture(Wide(), dir / "b.avif", OutputFormat::Avif, 70);
  const Bytes written = ReadFileBytes(dir / "b.avif");
  // The written file is recognised as AVIF from its content.
  EXPECT_EQ(ProbeImageBytes(written.data(), written.size()), ikAvif);
}

}  // namespace
}  // namespace brixel
