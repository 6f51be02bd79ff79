// JPEG originals turned without re-encoding: block transform or EXIF orientation.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "review/Rotation.h"
#include "support/PhotoMetadata.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Every DCT coefficient of every component, read with libjpeg (no decoding to pixels).
struct Coefficients {
  // Sizes come from the frame header and each component holds its 64 coefficients per block, block
  // row by block row, so the defaulted equality passes only when the sizes and every coefficient
  // of every component match.
  int width = 0, height = 0;
  std::vector<std::vector<JCOEF>> components;
  bool operator==(const Coefficients&) const = default;
};

// Reads the entropy-decoded coefficients without the inverse DCT, so two files compare exactly and
// no decoder rounding can hide a difference.
Coefficients ReadCoefficients(const Bytes& jpeg) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&cinfo);
  Coefficients c{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), {}};
  for (int ci = 0; ci < cinfo.num_components; ++ci) {
    const jpeg_component_info& comp = cinfo.comp_info[ci];
    std::vector<JCOEF>& out = c.components.emplace_back();
    for (JDIMENSION row = 0; row < comp.height_in_blocks; ++row) {
      // Fetches one block row of the component's virtual array for reading only; the row pointer
      // is valid until the next access call.
      JBLOCKARRAY blocks =
          (*cinfo.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&cinfo), arrays[ci], row, 1, FALSE);
      for (JDIMENSION col = 0; col < comp.width_in_blocks; ++col)
        out.insert(out.end(), blocks[0][col], blocks[0][col] + DCTSIZE2);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return c;
}

// Smooth, colourful content, so every block has coefficients of its own.
Raster Gradient(int w, int h) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      r.At(x, y) =
          MakeArgb(0xFF, static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                   static_cast<std::uint8_t>((x * y) & 0xFF));
    }
  }
  return r;
}

// An orientation of 0 writes no orientation tag, so the file still carries EXIF and XMP but is
// shown as stored.
Bytes WithCameraMetadata(const Bytes& jpeg, int orientation) {
  return test::EditMetadata(jpeg, [&](test::PhotoMetadata& m) {
    if (orientation != 0) m.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(orientation);
    m.exif["Exif.Image.Artist"] = "Fotograaf";
    m.exif["Exif.Photo.DateTimeOriginal"] = "2026:05:01 12:34:56";
    m.xmp["Xmp.dc.rights"] = "Alle rechten voorbehouden";
  });
}

// Carries the raw bytes in a string for WriteBytes, embedded zero bytes included.
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The artist value must survive exactly; the date and the XMP rights need only still be present.
void ExpectCameraMetadataKept(const Bytes& jpeg) {
  const test::PhotoMetadata m = test::ReadMetadata(jpeg);
  const auto artist = m.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"));
  ASSERT_NE(artist, m.exif.end());
  EXPECT_EQ(artist->toString(), "Fotograaf");
  EXPECT_NE(m.exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal")), m.exif.end());
  EXPECT_NE(m.xmp.findKey(Exiv2::XmpKey("Xmp.dc.rights")), m.xmp.end());
}

TEST(JpegQuarterTurn, WholeBlocksAreTurnedAsJpegtranDoesAndKeepTheMetadata) {
  test::TempDir dir;
  const fs::path path = dir / "foto.jpg";
  // 96 and 64 are both multiples of 16, so the lossless transform needs no trimming.
  const Bytes original = WithCameraMetadata(EncodeJpeg(Gradient(96, 64), 92), 1);  // 4:2:0, 16 x 16 blocks
  test::WriteBytes(path, Text(original));
  const fs::path reference = dir / "reference.jpg";
  // With -perfect, jpegtran fails when a block would be cut, so the zero exit below also confirms
  // that the blocks are whole.
  const std::string command =
      "jpegtran -perfect -rotate 90 -copy all -outfile '" + reference.string() + "' '" + path.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // One call turns the file in place a quarter clockwise, as jpegtran's -rotate 90 does.
  RotatePhotoFile(path);
  const Bytes turned = test::FileBytes(path.string());
  EXPECT_EQ(ReadCoefficients(turned), ReadCoefficients(test::FileBytes(reference.string())));
  // The stored frame is now 64 x 96.
  EXPECT_EQ(ReadCoefficients(turned).width, 64);
  ExpectCameraMetadataKept(turned);
  // The pixels themselves were turned, so the tag stays at 1.
  EXPECT_EQ(test::OrientationTag(turned), 1);

  // Three more turns make four in all.
  for (int i = 0; i < 3; ++i) RotatePhotoFile(path);
  const Bytes back = test::FileBytes(path.string());
  EXPECT_EQ(ReadCoefficients(back), ReadCoefficients(original)) << "four turns give the original back";
  EXPECT_EQ(DecodeImage(back).pixels, DecodeImage(original).pixels);
  ExpectCameraMetadataKept(back);
}

TEST(JpegQuarterTurn, PartialBlocksTurnByTheTagAloneLeavingThePixelDataAsItIs) {
  test::TempDir dir;
  const fs::path path = dir / "camera.jpg";
  // 3000 rows are not a whole number of 16-row blocks.
  const Bytes original = WithCameraMetadata(EncodeJpeg(Gradient(4000, 3000), 80), 0);
  test::WriteBytes(path, Text(original));
  const Bytes scan = test::JpegScanData(original);
  const Raster shown = DecodeImage(original);

  // Starting from no tag, each clockwise turn walks the orientation through 6, 3, 8 and back to 1.
  for (const int expected_tag : {6, 3, 8, 1}) {
    const Raster returned = RotatePhotoFile(path);
    const Bytes turned = test::FileBytes(path.string());
    EXPECT_EQ(test::OrientationTag(turned), expected_tag);
    EXPECT_EQ(test::JpegScanData(turned), scan) << "pixel data byte for byte unchanged";
    ExpectCameraMetadataKept(turned);
    // Tags 6 and 8 swap the sides, so the shown picture is 3000 wide.
    const bool upright_sides = expected_tag == 3 || expected_tag == 1;
    EXPECT_EQ(returned.width, upright_sides ? 4000 : 3000);
  }
  // After four turns the tag is 1 again, which shows the same as the untagged original.
  EXPECT_EQ(DecodeImage(test::FileBytes(path.string())).pixels, shown.pixels);
}

TEST(JpegQuarterTurn, PhotoWithoutExifGetsAnOrientationTag) {
  test::TempDir dir;
  const fs::path path = dir / "kaal.jpg";
  const Bytes original = EncodeJpeg(Gradient(40, 30), 90);
  test::WriteBytes(path, Text(original));
  // 40 x 30 is not a whole number of blocks, so only a tag is added.
  const Raster returned = RotatePhotoFile(path);
  const Bytes turned = test::FileBytes(path.string());
  EXPECT_EQ(test::OrientationTag(turned), 6);
  EXPECT_EQ(test::JpegScanData(turned), test::JpegScanData(original));
  // The returned raster is the picture as shown after the turn, so its sides are swapped.
  EXPECT_EQ(returned.width, 30);
  EXPECT_EQ(returned.height, 40);
}

// A phone stores a portrait photo landscape with tag 6; the user sees it upright, and one
// more clockwise turn shows it upside down from the stored pixels: tag 3.
TEST(JpegQuarterTurn, TurnStartsFromHowThePhotoIsShown) {
  test::TempDir dir;
  const fs::path path = dir / "portret.jpg";
  const Bytes original = WithCameraMetadata(EncodeJpeg(Gradient(40, 30), 90), 6);
  test::WriteBytes(path, Text(original));
  const Raster shown = DecodeImage(original);
  const Raster returned = RotatePhotoFile(path);
  // Tag 6 followed by one more clockwise quarter composes to tag 3.
  EXPECT_EQ(test::OrientationTag(test::FileBytes(path.string())), 3);
  // The returned raster matches the shown picture turned once clockwise, not the stored one.
  EXPECT_EQ(returned.pixels, QuarterTurnClockwise(shown).pixels);

  // Whole blocks: the composed turn is done on the blocks and the tag becomes 1.
  const fs::path aligned = dir / "portret-blokken.jpg";
  // Shown as 48 x 64; one turn makes it a half turn of the stored 64 x 48 blocks, so the pixels
  // are turned and no tag is needed.
  const Bytes blocks = WithCameraMetadata(EncodeJpeg(Gradient(64, 48), 90), 6);
  test::WriteBytes(aligned, Text(blocks));
  const Raster turned = RotatePhotoFile(aligned);
  EXPECT_EQ(test::OrientationTag(test::FileBytes(aligned.string())), 1);
  EXPECT_EQ(turned.width, 64);
  EXPECT_EQ(turned.height, 48);
}

}  // namespace
}  // namespace brixel
