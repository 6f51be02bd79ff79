// What a conversion output keeps of its photo's EXIF, XMP and IPTC under each policy.
#include <gtest/gtest.h>

#include <string>

#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "support/PhotoMetadata.h"
#include "support/PictureEncoders.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::Bytes;

// A phone photo: stored 64 x 32 and shown upright (orientation 6) as 32 x 64, with date,
// artist, GPS position and the city in XMP and IPTC.
Bytes PhonePhoto() {
  Raster stored(64, 32);
  // The red channel follows the pixel index, so the stored picture is not uniform.
  for (int i = 0; i < 64 * 32; ++i) stored.pixels[i] = MakeArgb(0xFF, i & 0xFF, 90, 200);
  return test::EditMetadata(EncodeJpeg(stored, 90), [](test::PhotoMetadata& m) {
    // EXIF orientation 6 displays the stored 64 x 32 rotated a quarter turn, as 32 x 64.
    m.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(6);
    m.exif["Exif.Image.Artist"] = "Fotograaf";
    m.exif["Exif.Image.Model"] = "Telefoon";
    m.exif["Exif.Photo.DateTimeOriginal"] = "2026:05:01 12:34:56";
    // The pixel dimensions describe the stored size; the output must rewrite them to its own size.
    m.exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(64);
    m.exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(32);
    m.exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    m.exif["Exif.GPSInfo.GPSLatitude"] = "52/1 5/1 0/1";
    m.xmp["Xmp.photoshop.City"] = "Utrecht";
    m.xmp["Xmp.dc.rights"] = "Alle rechten voorbehouden";
    m.iptc["Iptc.Application2.City"] = "Utrecht";
    m.iptc["Iptc.Application2.Byline"] = "Fotograaf";
  });
}

struct PolicyCase {
  const char* label;
  MetadataPolicy policy;
  bool keeps_metadata;
  bool keeps_location;
};

class OutputMetadataTest : public testing::TestWithParam<PolicyCase> {};

// Each overload reports whether the key is present in the EXIF, XMP or IPTC data.
bool Has(const Exiv2::ExifData& exif, const char* key) {
  return exif.findKey(Exiv2::ExifKey(key)) != exif.end();
}
bool Has(const Exiv2::XmpData& xmp, const char* key) { return xmp.findKey(Exiv2::XmpKey(key)) != xmp.end(); }
bool Has(const Exiv2::IptcData& iptc, const char* key) {
  return iptc.findKey(Exiv2::IptcKey(key)) != iptc.end();
}

TEST_P(OutputMetadataTest, KeepsWhatThePolicyAllows) {
  const PolicyCase& c = GetParam();
  test::TempDir dir;
  // The lambda is called immediately to turn the photo's bytes into the string that WriteBytes
  // takes.
  test::WriteBytes(dir / "photo.jpg", [] {
    const Bytes b = PhonePhoto();
    return std::string(b.begin(), b.end());
  }());
  // A 16 x 0 box fixes the width at 16 and lets the height follow. The upright 32 x 64 photo
  // becomes 16 x 32; without the rotation, 64 x 32 would become 16 x 8.
  ResizeImageFile(dir / "photo.jpg", dir / "out.jpg", 16, 0, 0x00FFFFFF, 90, {.metadata = c.policy});
  const Bytes out = test::FileBytes((dir / "out.jpg").string());
  const Raster pixels = DecodeImage(out);
  EXPECT_EQ(pixels.width, 16);
  EXPECT_EQ(pixels.height, 32) << "turned upright before the fit";

  const test::PhotoMetadata m = test::ReadMetadata(out);
  // Under None the output carries no EXIF, XMP or IPTC at all, so the remaining checks do not
  // apply.
  if (!c.keeps_metadata) {
    EXPECT_TRUE(m.exif.empty());
    EXPECT_TRUE(m.xmp.empty());
    EXPECT_TRUE(m.iptc.empty());
    return;
  }
  EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"))->toString(), "Fotograaf");
  EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"))->toString(), "2026:05:01 12:34:56");
  EXPECT_TRUE(Has(m.exif, "Exif.Image.Model"));
  EXPECT_TRUE(Has(m.xmp, "Xmp.dc.rights"));
  EXPECT_TRUE(Has(m.iptc, "Iptc.Application2.Byline"));
  // The output is upright and of its own size; a viewer must not turn it again.
  EXPECT_EQ(test::OrientationTag(out), 1);
  // PixelXDimension and PixelYDimension are rewritten to the output size, no longer 64 and 32.
  EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"))->toLong(), 16);
  EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelYDimension"))->toLong(), 32);

  EXPECT_EQ(Has(m.exif, "Exif.GPSInfo.GPSLatitude"), c.keeps_location);
  // Removing the location drops the GPS pointer tag as well as the GPS values.
  EXPECT_EQ(Has(m.exif, "Exif.Image.GPSTag"), c.keeps_location);
  EXPECT_EQ(Has(m.xmp, "Xmp.photoshop.City"), c.keeps_location);
  EXPECT_EQ(Has(m.iptc, "Iptc.Application2.City"), c.keeps_location);
}

INSTANTIATE_TEST_SUITE_P(Policies, OutputMetadataTest,
                         testing::Values(PolicyCase{"All", MetadataPolicy::All, true, true},
                                         PolicyCase{"NoLocation", MetadataPolicy::NoLocation, true, false},
                                         PolicyCase{"None", MetadataPolicy::None, false, false}),
                         [](const testing::TestParamInfo<PolicyCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(OutputMetadata, PhotoWithoutMetadataOrWithDamagedMetadataStillConverts) {
  test::TempDir dir;
  Raster stored(8, 8);
  for (std::uint32_t& p : stored.pixels) p = MakeArgb(0xFF, 10, 20, 30);
  Bytes damaged = EncodeJpeg(stored, 90);
  // An APP1 EXIF segment whose TIFF header points far outside it.
  const Bytes app1 = {0xFF, 0xE1, 0x00, 0x10, 'E', 'x',  'i',  'f',  0,
                      0,    'I',  'I',  42,   0,   0xF0, 0xFF, 0xFF, 0x0F};
  // Inserting at offset 2 places the segment directly after the JPEG start-of-image marker, ahead
  // of every other segment.
  damaged.insert(damaged.begin() + 2, app1.begin(), app1.end());
  // The intact photo and the damaged one must both convert; damaged metadata must not stop the
  // conversion.
  for (const Bytes& photo : {EncodeJpeg(stored, 90), damaged}) {
    test::WriteBytes(dir / "photo.jpg", std::string(photo.begin(), photo.end()));
    // The 8 x 8 photo fitted to a 4 x 0 box becomes 4 x 4.
    ResizeImageFile(dir / "photo.jpg", dir / "out.jpg", 4, 0, 0x00FFFFFF, 90,
                    {.metadata = MetadataPolicy::All});
    const Raster out = DecodeImageFile(dir / "out.jpg");
    EXPECT_EQ(out.width, 4);
    EXPECT_EQ(out.height, 4);
  }
}

// heif-enc keeps the photo's EXIF block in the HEIC; the output keeps it by the policy too,
// with the orientation reset, as for a JPEG.
TEST(OutputMetadata, HeicPhotoKeepsItsExifWithoutTheLocation) {
  test::TempDir dir;
  // heif-enc encodes the phone photo into HEIC. `{in0}` and `{out}` are placeholders for the input
  // and output paths.
  const Bytes heic =
      test::EncodeFilesWithTool({"heif-enc", "{in0}", "-o", "{out}"}, {{"photo.jpg", PhonePhoto()}});
  // An empty result means the tool produced nothing, and the test stops here.
  ASSERT_FALSE(heic.empty());
  test::WriteBytes(dir / "photo.heic", std::string(heic.begin(), heic.end()));
  ResizeImageFile(dir / "photo.heic", dir / "out.jpg", 16, 0, 0x00FFFFFF, 90,
                  {.metadata = MetadataPolicy::NoLocation});
  const Bytes out = test::FileBytes((dir / "out.jpg").string());
  const test::PhotoMetadata m = test::ReadMetadata(out);
  // The presence check comes first so that the next line dereferences only a key that exists.
  ASSERT_TRUE(Has(m.exif, "Exif.Image.Artist"));
  EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"))->toString(), "Fotograaf");
  EXPECT_TRUE(Has(m.exif, "Exif.Photo.DateTimeOriginal"));
  EXPECT_FALSE(Has(m.exif, "Exif.GPSInfo.GPSLatitude"));
  // The orientation is reset to 1, just as for a JPEG source, because the output is already
  // upright.
  EXPECT_EQ(test::OrientationTag(out), 1);
}

}  // namespace
}  // namespace brixel
