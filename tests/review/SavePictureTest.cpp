// Saving the editor's picture: format by extension, ".jpg" appended otherwise.
#include "review/SavePicture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

Raster Sample() {
  Raster raster(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) raster.At(x, y) = MakeArgb(0xFF, static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 99);
  }
  return raster;
}

struct SaveCase {
  const char* label;
  const char* asked;
  const char* written;
  ImageKind kind;
};

class SavePictureTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SavePictureTest, PicksTheFormatByExtension) {
  const SaveCase& c = GetParam();
  TempDir dir;
  const Raster picture = Sample();
  const fs::path written = SavePictureFile(picture, dir / c.asked, 90);
  EXPECT_EQ(written, dir / c.written);
  EXPECT_EQ(ProbeImageFile(written), c.kind);
  const Raster back = DecodeImageFile(written);
  EXPECT_EQ(back.width, 6);
  EXPECT_EQ(back.height, 4);
  if (c.kind != ikJpeg) {
    EXPECT_EQ(back.pixels, picture.pixels);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePictureTest,
    testing::Values(SaveCase{"Jpg", "a.jpg", "a.jpg", ikJpeg}, SaveCase{"JpegCapitals", "a.JPEG", "a.JPEG", ikJpeg},
                    SaveCase{"Png", "a.Png", "a.Png", ikPng}, SaveCase{"Bmp", "a.BMP", "a.BMP", ikBmp},
                    SaveCase{"GifGetsJpg", "a.gif", "a.gif.jpg", ikJpeg},
                    SaveCase{"NoExtension", "foto", "foto.jpg", ikJpeg},
                    SaveCase{"OtherExtension", "foto.tiff", "foto.tiff.jpg", ikJpeg}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

TEST(SavePicture, ReplacesAnExistingFile) {
  TempDir dir;
  WriteBytes(dir / "foto.jpg", "old content");
  SavePictureFile(Sample(), dir / "foto.jpg", 90);
  EXPECT_EQ(ProbeImageFile(dir / "foto.jpg"), ikJpeg);
}

TEST(SavePicture, UnwritableFolderFailsNamingTheFile) {
  TempDir dir;
  const fs::path target = dir / "bestaat-niet" / "foto.jpg";
  try {
    SavePictureFile(Sample(), target, 90);
    FAIL() << "expected an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

TEST(SavePicture, FilterListsTheFormats) {
  EXPECT_EQ(SavePictureFilter(), "JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp)");
}

}  // namespace
}  // namespace brixel
