// Saving the editor's picture: format by extension, ".jpg" appended otherwise.
#include "review/SavePicture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "review/FileSizeCap.h"
#include "support/PhotoMetadata.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::FileSizeCap;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Turns encoded bytes into a std::string for comparison with file contents.
std::string AsBytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

Raster Sample() {
  // A 6 x 4 opaque picture with its own red and green per pixel, so lossless formats can be
  // compared byte for byte.
  Raster raster(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) raster.At(x, y) = MakeArgb(0xFF, static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 99);
  }
  return raster;
}

struct SaveCase {
  // asked is the name handed to the save, written the name it must produce, kind the format probed
  // from the file's content, and fallback the chosen filter entry's format.
  const char* label;
  const char* asked;
  const char* written;
  ImageKind kind;
  SaveFormat fallback = SaveFormat::Jpeg;  // the format of the dialog's chosen filter entry
};

class SavePictureTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SavePictureTest, PicksTheFormatByExtension) {
  const SaveCase& c = GetParam();
  TempDir dir;
  const Raster picture = Sample();
  // SavePictureFile returns the path it actually wrote, which may carry an appended extension.
  const fs::path written = SavePictureFile(picture, dir / c.asked, 90, c.fallback);
  EXPECT_EQ(written, dir / c.written);
  EXPECT_EQ(ProbeImageFile(written), c.kind);
  const Raster back = DecodeImageFile(written);
  EXPECT_EQ(back.width, 6);
  EXPECT_EQ(back.height, 4);
  // JPEG is lossy, so only PNG and BMP are compared exactly.
  if (c.kind != ikJpeg) {
    EXPECT_EQ(back.pixels, picture.pixels);
  }
  // Only the written file exists, so nothing was also stored under the asked name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// jpg, jpeg, png and bmp are recognised in any case and kept. Any other extension, or none, gets
// the fallback's extension appended: ".jpg" by default, ".png" or ".bmp" from the entry. A
// recognised extension wins over the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavePictureTest,
    testing::Values(SaveCase{"Jpg", "a.jpg", "a.jpg", ikJpeg}, SaveCase{"JpegCapitals", "a.JPEG", "a.JPEG", ikJpeg},
                    SaveCase{"Png", "a.Png", "a.Png", ikPng}, SaveCase{"Bmp", "a.BMP", "a.BMP", ikBmp},
                    SaveCase{"GifGetsJpg", "a.gif", "a.gif.jpg", ikJpeg},
                    SaveCase{"NoExtension", "foto", "foto.jpg", ikJpeg},
                    SaveCase{"OtherExtension", "foto.tiff", "foto.tiff.jpg", ikJpeg},
                    SaveCase{"NoExtensionPngEntry", "kopie", "kopie.png", ikPng, SaveFormat::Png},
                    SaveCase{"OtherExtensionBmpEntry", "kopie.tif", "kopie.tif.bmp", ikBmp, SaveFormat::Bmp},
                    SaveCase{"KnownExtensionBeatsTheEntry", "kopie.jpg", "kopie.jpg", ikJpeg, SaveFormat::Png}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

TEST(SavePicture, ReplacesAnExistingFile) {
  TempDir dir;
  WriteBytes(dir / "foto.jpg", "old content");
  // A file already at the target is replaced by the new JPEG.
  SavePictureFile(Sample(), dir / "foto.jpg", 90);
  EXPECT_EQ(ProbeImageFile(dir / "foto.jpg"), ikJpeg);
}

// Noise compresses badly, so every format's file is far larger than the cap below.
Raster Noise(int w, int h) {
  Raster raster(w, h);
  // The same linear congruential step as in the rotation test gives reproducible opaque noise.
  std::uint32_t state = 12345;
  for (std::uint32_t& p : raster.pixels) p = 0xFF000000u | ((state = state * 1103515245u + 12345u) >> 8);
  return raster;
}

class SaveOverOriginalTest : public testing::TestWithParam<const char*> {};

// Saving over the photo itself replaces it only once the new file is complete: a write that
// fails part-way leaves the original byte for byte, and no temporary file behind.
TEST_P(SaveOverOriginalTest, FailedWriteKeepsTheOriginal) {
  TempDir dir;
  // Each case places a short file named in a save format at the target path.
  const fs::path path = dir / GetParam();
  const std::string original = "the original photo's bytes";
  WriteBytes(path, original);
  {
    // While the 4096 cap is alive, only inside this block, saving the 96 x 96 noise must throw.
    FileSizeCap cap(4096);
    EXPECT_THROW(SavePictureFile(Noise(96, 96), path, 90), Error);
  }
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveOverOriginalTest, testing::Values("foto.jpg", "foto.png", "foto.bmp"));

TEST(SavePicture, JpegUsesTheGivenQuality) {
  TempDir dir;
  const Raster picture = Noise(32, 24);
  SavePictureFile(picture, dir / "foto.jpg", 50);
  // The output is byte-identical to EncodeJpeg at quality 50, so the save passes the quality
  // through and adds nothing when no source photo is given.
  EXPECT_EQ(ReadBytes(dir / "foto.jpg"), AsBytes(EncodeJpeg(picture, 50)));
}

TEST(SavePicture, UnwritableFolderFailsNamingTheFile) {
  TempDir dir;
  // A parent folder that does not exist makes the save fail with Io and the target path in the
  // message.
  const fs::path target = dir / "bestaat-niet" / "foto.jpg";
  try {
    SavePictureFile(Sample(), target, 90);
    FAIL() << "expected an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

TEST(SavePicture, FilterListsTheFormatsAndTheFallback) {
  // Three format entries and then a catch-all entry for any other name, separated by ";;".
  EXPECT_EQ(SavePictureFilter(),
            "JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp);;Andere naam: JPEG, .jpg wordt toegevoegd (*)");
}

TEST(SavePicture, FilterEntryNamesItsFormat) {
  // "BMP (*.BMP)" still maps to Bmp, while the catch-all entry and an unlisted GIF entry give
  // Jpeg.
  const std::pair<const char*, SaveFormat> cases[] = {
      {"JPEG (*.jpg *.jpeg)", SaveFormat::Jpeg}, {"PNG (*.png)", SaveFormat::Png},  {"BMP (*.BMP)", SaveFormat::Bmp},
      {"Andere naam: JPEG, .jpg wordt toegevoegd (*)", SaveFormat::Jpeg},         {"", SaveFormat::Jpeg},
      {"GIF (*.gif)", SaveFormat::Jpeg},
  };
  for (const auto& [entry, format] : cases) EXPECT_EQ(SaveFormatOfFilterEntry(entry), format) << entry;
}

// The proposed name is one a save writes as it stands: a GIF's becomes its ".jpg" name, not
// "x.gif.jpg".
TEST(SavePicture, ProposedNameKeepsASaveFormatAndSwapsTheRest) {
  // Save-format extensions are kept in any case, GIF, HEIC and WebP are swapped for .jpg, and a
  // name without an extension is left alone.
  const std::pair<const char*, const char*> cases[] = {
      {"/map/foto.jpg", "/map/foto.jpg"}, {"/map/foto.JPEG", "/map/foto.JPEG"},
      {"/map/foto.png", "/map/foto.png"}, {"/map/foto.bmp", "/map/foto.bmp"},
      {"/map/anim.gif", "/map/anim.jpg"}, {"/map/anim.GIF", "/map/anim.jpg"},
      {"/map/foto", "/map/foto"},         {"/map/IMG_1.HEIC", "/map/IMG_1.jpg"},
      {"/map/web.webp", "/map/web.jpg"},
  };
  for (const auto& [photo, proposed] : cases) EXPECT_EQ(ProposedSaveName(photo), fs::path(proposed)) << photo;
}

// The editor's save keeps the source photo's metadata under the policy, for JPEG and PNG.
TEST(SavePicture, KeepsTheSourcePhotosMetadataUnderThePolicy) {
  TempDir dir;
  // The source photo carries orientation 6, an Artist tag and a GPS tag, to show which of them
  // each policy keeps.
  const std::vector<std::uint8_t> photo =
      test::EditMetadata(EncodeJpeg(Sample(), 90), [](test::PhotoMetadata& m) {
        m.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(6);
        m.exif["Exif.Image.Artist"] = "Fotograaf";
        m.exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
      });
  WriteBytes(dir / "photo.jpg", AsBytes(photo));
  for (const char* name : {"edit.jpg", "edit.png"}) {
    // NoLocation keeps Artist and drops the GPS tag in both JPEG and PNG output. Orientation is
    // written as 1 because the saved pixels need no turning.
    const fs::path saved =
        SavePictureFile(Sample(), dir / name, 90, SaveFormat::Jpeg, {dir / "photo.jpg", MetadataPolicy::NoLocation});
    const test::PhotoMetadata m = test::ReadMetadata(test::FileBytes(saved.string()));
    EXPECT_NE(m.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist")), m.exif.end()) << name;
    EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")), m.exif.end()) << name;
    EXPECT_EQ(test::OrientationTag(test::FileBytes(saved.string())), 1) << "the edited picture is upright";
    EXPECT_EQ(DecodeImageFile(saved).pixels.size(), Sample().pixels.size());
  }
  const fs::path bare = SavePictureFile(Sample(), dir / "bare.jpg", 90, SaveFormat::Jpeg, {dir / "photo.jpg", MetadataPolicy::None});
  // With MetadataPolicy::None the saved file carries no Exif at all.
  EXPECT_TRUE(test::ReadMetadata(test::FileBytes(bare.string())).exif.empty());
  // A source photo that has gone does not stop the save.
  const fs::path orphan = SavePictureFile(Sample(), dir / "orphan.jpg", 90, SaveFormat::Jpeg, {dir / "weg.jpg", MetadataPolicy::All});
  // A source path that no longer exists still lets the picture be saved at its full 6-pixel width.
  EXPECT_EQ(DecodeImageFile(orphan).width, 6);
}

}  // namespace
}  // namespace brixel
