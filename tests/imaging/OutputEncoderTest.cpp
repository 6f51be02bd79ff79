// The output encodings: optimized JPEG tables, WebP and AVIF with metadata, the size budget.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <string>

#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "imaging/decode/HeifDecoder.h"
#include "imaging/encode/AvifEncoder.h"
#include "imaging/encode/OutputEncoder.h"
#include "imaging/encode/WebpEncoder.h"
#include "support/PhotoMetadata.h"

namespace brixel {
namespace {

using test::Bytes;

// A picture with the texture of a photo: smooth shading, edges and fine detail, so
// that quality and size move the bytes the way they do for real photos.
Raster PhotoLike(int width, int height) {
  Raster picture(width, height);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>((noise >> 24) % 24);
      const int r = (x * 255 / width + grain) & 0xFF;
      const int g = static_cast<int>(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.07)) & 0xFF;
      const int b = (((x / 16 + y / 16) % 2) ? 200 : 40) + grain / 2;
      picture.At(x, y) = MakeArgb(0xFF, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                  static_cast<std::uint8_t>(b));
    }
  }
  return picture;
}

// The same picture through libjpeg with its standard Huffman tables: the encoding every
// output had before the tables were optimized.
struct StandardTablesError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

bool EncodeWithStandardTables(const Raster& canvas, int quality, unsigned char** data, unsigned long* size) {
  jpeg_compress_struct cinfo;
  StandardTablesError error;
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<StandardTablesError*>(c->err)->jump, 1); };
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, data, size);
  cinfo.image_width = static_cast<JDIMENSION>(canvas.width);
  cinfo.image_height = static_cast<JDIMENSION>(canvas.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(canvas.Row(static_cast<int>(cinfo.next_scanline))));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Optimized Huffman tables change only the entropy coding, so both files must decode to identical
// pixels, and the optimized one must be strictly smaller at every quality tried.
TEST(OutputEncoderTest, OptimizedTablesGiveTheSamePixelsInFewerBytes) {
  const Raster picture = PhotoLike(200, 150);
  for (const int quality : {50, 75, 90, 100}) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(EncodeWithStandardTables(picture, quality, &data, &size));
    const Bytes standard(data, data + size);
    // The buffer from jpeg_mem_dest is allocated by libjpeg and belongs to the caller, who
    // releases it with free.
    std::free(data);
    const Bytes optimized = EncodeJpeg(picture, quality);
    EXPECT_LT(optimized.size(), standard.size()) << "quality " << quality;
    const Raster a = DecodeImage(standard);
    const Raster b = DecodeImage(optimized);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(a.pixels, b.pixels) << "quality " << quality;
  }
}

TEST(OutputEncoderTest, JpegScaleOfAWholeQualityIsThatQuality) {
  const Raster picture = PhotoLike(64, 48);
  for (const int quality : {1, 30, 50, 71, 90, 100}) {
    // Encoding at the scaling derived from a whole quality must give byte-for-byte the same file
    // as encoding at that quality, and the scaling must convert back to the same integer.
    EXPECT_EQ(EncodeJpegAtScaling(picture, JpegQualityScaling(quality)), EncodeJpeg(picture, quality));
    EXPECT_EQ(JpegQualityOfScaling(JpegQualityScaling(quality)), quality);
  }
}

TEST(OutputEncoderTest, WithoutBudgetJpegIsTheEncodingOfEveryOutput) {
  const Raster picture = PhotoLike(120, 80);
  // A third field of 0 means no byte budget: one encode at the profile's quality, reported as
  // NoBudget.
  const EncodedOutput out = EncodeOutputPicture(picture, {OutputFormat::Jpeg, 85, 0});
  EXPECT_EQ(out.bytes, EncodeJpeg(picture, 85));
  EXPECT_EQ(out.report.budget, BudgetOutcome::NoBudget);
  EXPECT_EQ(out.report.quality, 85);
  EXPECT_EQ(out.report.encodes, 1);
}

// A budget row: the budget as a fraction of the file at the profile's quality (or in
// bytes when `bytes` is set), and what the budget must have done.
struct BudgetCase {
  const char* label;
  OutputFormat format;
  int quality;
  double fraction;
  std::uint64_t bytes;
  BudgetOutcome outcome;
};

class BudgetTest : public testing::TestWithParam<BudgetCase> {};

// Each row encodes once without a budget to measure the size, derives the budget from it, then
// encodes again under that budget and checks the report against the bytes written.
TEST_P(BudgetTest, NeverOverTheBudgetUnlessUnreachable) {
  const BudgetCase& c = GetParam();
  const Raster picture = PhotoLike(320, 240);
  const std::uint64_t unbudgeted = EncodeOutputPicture(picture, {c.format, c.quality, 0}).bytes.size();
  // When `bytes` is set it overrides the fraction. Otherwise the cast truncates: an unbudgeted
  // file of 10001 bytes with fraction 0.8 gives a budget of 8000.
  const std::uint64_t budget = c.bytes ? c.bytes : static_cast<std::uint64_t>(unbudgeted * c.fraction);
  const EncodedOutput out = EncodeOutputPicture(picture, {c.format, c.quality, budget});
  const EncodeReport& r = out.report;
  EXPECT_EQ(r.budget, c.outcome);
  EXPECT_EQ(r.bytes, out.bytes.size());
  EXPECT_EQ(r.max_bytes, budget);
  // A budget can only lower the quality, never raise it above the profile's.
  EXPECT_LE(r.quality, c.quality);
  // Only a Missed outcome may exceed the budget; every other outcome must fit within it.
  if (c.outcome != BudgetOutcome::Missed) {
    EXPECT_LE(out.bytes.size(), budget);
  }
  switch (c.outcome) {
    case BudgetOutcome::Fits:
      EXPECT_EQ(r.quality, c.quality);
      EXPECT_EQ(r.encodes, 1);
      break;
    case BudgetOutcome::Lowered:
      // Lowering the quality alone must stay at or above the floor and keep the full canvas width.
      EXPECT_GE(r.quality, kBudgetQualityFloor);
      EXPECT_EQ(r.width, picture.width);
      // A search, not a scan: about log2 of the steps between floor and ceiling.
      EXPECT_LE(r.encodes, 14);
      // Close under the budget: the next finer step up did not fit.
      EXPECT_GT(out.bytes.size(), budget * 0.8);
      break;
    case BudgetOutcome::Shrunk:
      // When the profile's quality is already under the floor, as in JpegCeilingUnderFloor, the
      // shrunk encode keeps that quality instead of raising it to the floor.
      EXPECT_EQ(r.quality, std::min(c.quality, kBudgetQualityFloor));
      EXPECT_LT(r.width, picture.width);
      EXPECT_LT(r.height, picture.height);
      // The shape stays the canvas's.
      EXPECT_NEAR(static_cast<double>(r.width) / r.height, 4.0 / 3.0, 0.1);
      break;
    case BudgetOutcome::Missed:
      EXPECT_GT(out.bytes.size(), budget);
      // Missed means the shrinking went down to the smallest allowed long side and the file was
      // still over the budget.
      EXPECT_EQ(std::max(r.width, r.height), kBudgetSmallestSide);
      break;
    case BudgetOutcome::NoBudget:
      break;
  }
  // What the report says is what was written.
  const Raster written = DecodeImage(out.bytes);
  EXPECT_EQ(written.width, r.width);
  EXPECT_EQ(written.height, r.height);
}

// The Unreachable rows set fraction 0 and a fixed byte count (100, 20 or 50) that no encode can
// reach. Only Lowered appears for AVIF, and JpegCeilingUnderFloor expects Shrunk although it asks
// for 0.8 of the file.
INSTANTIATE_TEST_SUITE_P(
    Budgets, BudgetTest,
    testing::Values(BudgetCase{"JpegFits", OutputFormat::Jpeg, 90, 1.0, 0, BudgetOutcome::Fits},
                    BudgetCase{"JpegLowered", OutputFormat::Jpeg, 90, 0.8, 0, BudgetOutcome::Lowered},
                    BudgetCase{"JpegShrunk", OutputFormat::Jpeg, 90, 0.15, 0, BudgetOutcome::Shrunk},
                    BudgetCase{"JpegCeilingUnderFloor", OutputFormat::Jpeg, 30, 0.8, 0, BudgetOutcome::Shrunk},
                    BudgetCase{"JpegUnreachable", OutputFormat::Jpeg, 90, 0, 100, BudgetOutcome::Missed},
                    BudgetCase{"WebpLowered", OutputFormat::Webp, 90, 0.8, 0, BudgetOutcome::Lowered},
                    BudgetCase{"WebpShrunk", OutputFormat::Webp, 90, 0.1, 0, BudgetOutcome::Shrunk},
                    BudgetCase{"WebpUnreachable", OutputFormat::Webp, 90, 0, 20, BudgetOutcome::Missed},
                    BudgetCase{"AvifLowered", OutputFormat::Avif, 90, 0.8, 0, BudgetOutcome::Lowered},
                    BudgetCase{"AvifUnreachable", OutputFormat::Avif, 80, 0, 50, BudgetOutcome::Missed}),
    [](const testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.label); });

// A photo with EXIF (date, GPS) and XMP (rights, city), 48 x 32.
Bytes PhotoWithMetadata() {
  // EditMetadata takes an encoded JPEG and returns it with the metadata changed by the lambda. The
  // GPS and city entries are the location data that NoLocation must remove.
  return test::EditMetadata(EncodeJpeg(PhotoLike(48, 32), 90), [](test::PhotoMetadata& m) {
    m.exif["Exif.Image.Artist"] = "Fotograaf";
    m.exif["Exif.Photo.DateTimeOriginal"] = "2026:05:01 12:34:56";
    m.exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    m.exif["Exif.GPSInfo.GPSLatitude"] = "52/1 5/1 0/1";
    m.xmp["Xmp.dc.rights"] = "Alle rechten voorbehouden";
    m.xmp["Xmp.photoshop.City"] = "Utrecht";
  });
}

struct FormatCase {
  const char* label;
  OutputFormat format;
  ImageKind kind;
  MetadataPolicy policy;
};

class OutputFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(OutputFormatTest, WrittenAndReadBackWithItsMetadataPolicy) {
  const FormatCase& c = GetParam();
  const Bytes source = PhotoWithMetadata();
  const Raster picture = PhotoLike(48, 32);
  // The source bytes provide the metadata that the policy filters; the pixels come from `picture`
  // alone.
  const EncodedOutput out = EncodeOutputPicture(picture, {c.format, 80, 0}, source, c.policy);
  // The container is detected from the bytes themselves, so a wrong format fails here before any
  // decoding.
  ASSERT_EQ(ProbeImageBytes(out.bytes.data(), out.bytes.size()), c.kind);
  const Raster back = DecodeImage(out.bytes);
  ASSERT_EQ(back.width, 48);
  ASSERT_EQ(back.height, 32);
  // Lossy, but the same picture: the mean difference per channel stays small.
  double difference = 0;
  for (std::size_t i = 0; i < back.pixels.size(); ++i) {
    difference += std::abs(RedOf(back.pixels[i]) - RedOf(picture.pixels[i])) +
                  std::abs(GreenOf(back.pixels[i]) - GreenOf(picture.pixels[i])) +
                  std::abs(BlueOf(back.pixels[i]) - BlueOf(picture.pixels[i]));
  }
  // Example: 48 x 32 gives 1536 pixels and 4608 channel values, and the summed absolute difference
  // must stay under 4608 × 12 = 55296.
  EXPECT_LT(difference / (3.0 * back.pixels.size()), 12.0);

  // EXIF through Exiv2, and for AVIF through libheif too (Debian's Exiv2 reads BMFF files
  // only in part).
  test::PhotoMetadata read = test::ReadMetadata(out.bytes);
  // libheif is asked only when Exiv2 found no EXIF at all in an AVIF file; an empty block leaves
  // `read` unchanged.
  if (read.exif.empty() && c.kind == ikAvif) {
    const Bytes tiff = decode::HeifExifBlock(out.bytes);
    if (!tiff.empty()) Exiv2::ExifParser::decode(read.exif, tiff.data(), static_cast<std::uint32_t>(tiff.size()));
  }
  // None drops everything, NoLocation keeps the metadata but removes the location, and All keeps
  // both.
  const bool keeps = c.policy != MetadataPolicy::None;
  const bool keeps_location = c.policy == MetadataPolicy::All;
  EXPECT_EQ(read.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist")) != read.exif.end(), keeps);
  EXPECT_EQ(read.exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude")) != read.exif.end(), keeps_location);
  // Exiv2's XMP is checked only for WebP. JPEG is covered here only by the NoLocation row, with
  // EXIF checks alone.
  if (c.kind == ikWebp) {
    EXPECT_EQ(read.xmp.findKey(Exiv2::XmpKey("Xmp.dc.rights")) != read.xmp.end(), keeps);
    EXPECT_EQ(read.xmp.findKey(Exiv2::XmpKey("Xmp.photoshop.City")) != read.xmp.end(), keeps_location);
  }
  if (c.kind == ikAvif) {
    // The XMP packet is stored as an item of its own; look for it in the file.
    const std::string file(out.bytes.begin(), out.bytes.end());
    EXPECT_EQ(file.find("Alle rechten voorbehouden") != std::string::npos, keeps);
    EXPECT_EQ(file.find("Utrecht") != std::string::npos, keeps_location);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OutputFormatTest,
    testing::Values(FormatCase{"WebpAll", OutputFormat::Webp, ikWebp, MetadataPolicy::All},
                    FormatCase{"WebpNoLocation", OutputFormat::Webp, ikWebp, MetadataPolicy::NoLocation},
                    FormatCase{"WebpNone", OutputFormat::Webp, ikWebp, MetadataPolicy::None},
                    FormatCase{"AvifAll", OutputFormat::Avif, ikAvif, MetadataPolicy::All},
                    FormatCase{"AvifNoLocation", OutputFormat::Avif, ikAvif, MetadataPolicy::NoLocation},
                    FormatCase{"AvifNone", OutputFormat::Avif, ikAvif, MetadataPolicy::None},
                    FormatCase{"JpegNoLocation", OutputFormat::Jpeg, ikJpeg, MetadataPolicy::NoLocation}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

// The budget counts the metadata too.
TEST(OutputEncoderTest, BudgetCountsTheMetadata) {
  // A 3000-byte description makes the metadata heavy enough that a budget 500 bytes under the full
  // file forces the encoder to change the picture.
  Bytes source = test::EditMetadata(EncodeJpeg(PhotoLike(48, 32), 90), [](test::PhotoMetadata& m) {
    m.exif["Exif.Image.ImageDescription"] = std::string(3000, 'x');
  });
  const Raster picture = PhotoLike(160, 120);
  for (const OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Webp}) {
    const std::uint64_t with_metadata =
        EncodeOutputPicture(picture, {format, 90, 0}, source, MetadataPolicy::All).bytes.size();
    // with_metadata is over 3000 bytes, so this unsigned subtraction cannot wrap.
    const std::uint64_t budget = with_metadata - 500;
    const EncodedOutput out = EncodeOutputPicture(picture, {format, 90, budget}, source, MetadataPolicy::All);
    EXPECT_LE(out.bytes.size(), budget);
    // At full quality the file is 500 bytes over, so Fits is impossible; the budget has to be met
    // by reducing the picture.
    EXPECT_NE(out.report.budget, BudgetOutcome::Fits);
    const test::PhotoMetadata read = test::ReadMetadata(out.bytes);
    // The description must survive: the budget is met by reducing the picture, not by dropping
    // metadata.
    EXPECT_NE(read.exif.findKey(Exiv2::ExifKey("Exif.Image.ImageDescription")), read.exif.end());
  }
}

struct NoEnlargeCase {
  const char* label;
  // Unlike FitCase, the source size comes before the box size here, matching the argument order of
  // ComputeFit.
  int source_width, source_height, box_width, box_height;
  FitResult expected;
};

class NoEnlargeTest : public testing::TestWithParam<NoEnlargeCase> {};

TEST_P(NoEnlargeTest, APhotoThatFitsKeepsItsSize) {
  const NoEnlargeCase& c = GetParam();
  // By the test's name, the trailing true keeps a photo that already fits inside the box at its
  // own size instead of enlarging it.
  const FitResult fit = ComputeFit(c.source_width, c.source_height, c.box_width, c.box_height, true);
  EXPECT_EQ(fit.canvas_width, c.expected.canvas_width);
  EXPECT_EQ(fit.canvas_height, c.expected.canvas_height);
  EXPECT_EQ(fit.left, c.expected.left);
  EXPECT_EQ(fit.top, c.expected.top);
  EXPECT_EQ(fit.right, c.expected.right);
  EXPECT_EQ(fit.bottom, c.expected.bottom);
}

// OneWider, 801 x 300 in 800 x 600, is fitted to the height: scale 2, width 1602, left 400 − 801 =
// −401 and right 1201. WidthOnlyOver, 641 x 400 in a 640-wide box, gives a height of 400 × 640 /
// 641 ≈ 399.4, which rounds to 399.
INSTANTIATE_TEST_SUITE_P(
    BoxEdges, NoEnlargeTest,
    testing::Values(
        // Exactly the box, and one pixel under on either side: its own size, no bands.
        NoEnlargeCase{"ExactlyTheBox", 800, 600, 800, 600, {800, 600, 0, 0, 800, 600}},
        NoEnlargeCase{"OneNarrower", 799, 600, 800, 600, {799, 600, 0, 0, 799, 600}},
        NoEnlargeCase{"OneLower", 800, 599, 800, 600, {800, 599, 0, 0, 800, 599}},
        // One pixel over on one side: fitted into the box as always (bands or overflow).
        NoEnlargeCase{"OneWider", 801, 300, 800, 600, {800, 600, -401, 0, 1201, 600}},
        NoEnlargeCase{"OneHigher", 400, 601, 800, 600, {800, 600, 200, 0, 599, 600}},
        // A side of 0 bounds nothing.
        NoEnlargeCase{"WidthOnlyFits", 640, 4000, 640, 0, {640, 4000, 0, 0, 640, 4000}},
        NoEnlargeCase{"WidthOnlyOver", 641, 400, 640, 0, {640, 399, 0, 0, 640, 399}},
        NoEnlargeCase{"HeightOnlyFits", 5000, 300, 0, 300, {5000, 300, 0, 0, 5000, 300}}),
    [](const testing::TestParamInfo<NoEnlargeCase>& info) { return std::string(info.param.label); });

TEST(OutputEncoderTest, NoEnlargeDrawsTheSmallPhotoPixelForPixel) {
  const Raster small = PhotoLike(40, 30);
  const Bytes source = EncodeJpeg(small, 100);
  const Raster decoded = DecodeImage(source);
  // The trailing true keeps the 40 x 30 photo at its own size inside a 400 x 300 box. With the
  // default arguments, as on the next call, it is enlarged to fill the box.
  const Raster canvas = RenderFittedCanvas(source, 400, 300, 0x00FFFFFF, {}, false, true);
  ASSERT_EQ(canvas.width, 40);
  ASSERT_EQ(canvas.height, 30);
  // The comparison is with the decoded source rather than `small`, because even quality 100 JPEG
  // is lossy; a pixel-for-pixel draw must reproduce the decoded pixels exactly.
  EXPECT_EQ(canvas.pixels, decoded.pixels);
  const Raster enlarged = RenderFittedCanvas(source, 400, 300, 0x00FFFFFF);
  EXPECT_EQ(enlarged.width, 400);
}

}  // namespace
}  // namespace brixel
