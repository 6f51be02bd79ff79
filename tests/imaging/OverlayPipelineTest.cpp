// The overlay pipeline end to end: photo in, stamped JPEG out, and its failure paths.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "OverlayTestPictures.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/overlay/ApplyOverlay.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::PngPicture;

// The background colour passed to every fit call; its top byte is 0.
constexpr std::int32_t kWhite = 0x00FFFFFF;

// Keeps only the red, green and blue of each pixel and writes truecolour without alpha, so the
// resulting PNG declares no transparency.
PngPicture PngOf(const Raster& raster) {
  PngPicture png{.width = raster.width, .height = raster.height, .color_type = 2};
  for (std::uint32_t p : raster.pixels) png.samples.insert(png.samples.end(), {RedOf(p), GreenOf(p), BlueOf(p)});
  return png;
}

class OverlayPipelineTest : public testing::Test {
 protected:
  // Writes a 400 x 300 photo and a solid blue 200 x 100 logo as PNGs. The overlay uses both logo
  // and text; the text ends in non-ASCII UTF-8 bytes.
  void SetUp() override {
    test::WriteFile(source_.string(), test::EncodePng(PngOf(test::MakePhoto(400, 300))));
    const Raster logo = test::MakeRaster(200, 100, [](int, int) { return 0xFF0000FFu; });
    test::WriteFile(logo_.string(), test::EncodePng(PngOf(logo)));
    overlay_.add_logo = true;
    overlay_.logo_path = logo_;
    overlay_.add_text = true;
    overlay_.text = "Brixel \xE2\x82\xAC";
    overlay_.font_size = 22;
    overlay_.master_alpha = 255;
  }

  test::TempDir dir_;
  const std::filesystem::path source_ = dir_ / "photo.png";
  const std::filesystem::path logo_ = dir_ / "logo.png";
  const std::filesystem::path target_ = dir_ / "out.jpg";
  OverlayOptions overlay_;
};

TEST_F(OverlayPipelineTest, FileFormWritesTheStampedJpeg) {
  ResizeImageFileWithOverlay(source_, target_, 800, 600, kWhite, overlay_, 90);

  // Same pixels as fit + overlay + encode done by hand: the fit is the shared one.
  const std::vector<std::uint8_t> source_bytes = ReadFileBytes(source_);
  // Doing the fit, overlay and JPEG encode by hand at the same quality must give byte-identical
  // output. That ties the file form to these three steps.
  Raster canvas = RenderFittedCanvas(source_bytes, 800, 600, kWhite);
  ApplyOverlay(canvas, overlay_);
  EXPECT_EQ(ReadFileBytes(target_), EncodeJpeg(canvas, 90));

  const Raster written = DecodeImageFile(target_);
  ASSERT_EQ(written.width, 800);
  ASSERT_EQ(written.height, 600);
  // On 800 x 600 the logo spans x 590..789 and y 490..589, so (690, 540) is its centre. The bounds
  // allow for JPEG loss.
  const std::uint32_t centre = written.At(690, 540);  // middle of the blue logo
  EXPECT_LT(RedOf(centre), 12);
  EXPECT_LT(GreenOf(centre), 12);
  EXPECT_GT(BlueOf(centre), 243);

  // The stream form, fed the same source bytes, must produce exactly the bytes the file form
  // wrote.
  std::istringstream source_stream(std::string(source_bytes.begin(), source_bytes.end()));
  std::ostringstream target_stream;
  ResizeImageWithOverlay(source_stream, target_stream, 800, 600, kWhite, overlay_, 90);
  const std::string streamed = target_stream.str();
  EXPECT_EQ(std::vector<std::uint8_t>(streamed.begin(), streamed.end()), ReadFileBytes(target_));
}

// With a default OverlayOptions, the overlay pipeline's output must be byte-identical to
// ResizeImageFile with the same arguments.
TEST_F(OverlayPipelineTest, WithoutTextOrLogoItEqualsThePlainPipeline) {
  const std::filesystem::path plain = dir_ / "plain.jpg";
  ResizeImageFile(source_, plain, 640, 0, kWhite, 75);
  ResizeImageFileWithOverlay(source_, target_, 640, 0, kWhite, OverlayOptions{}, 75);
  EXPECT_EQ(ReadFileBytes(target_), ReadFileBytes(plain));
}

// On failure an existing target keeps its old content. When there was no target, none is created,
// and the directory listing shows that nothing else is left behind beside the source and logo.
TEST_F(OverlayPipelineTest, MissingLogoFailsTheConversionAndLeavesTheTargetAlone) {
  overlay_.logo_path = dir_ / "gone.png";
  test::WriteBytes(target_, "earlier result");
  try {
    ResizeImageFileWithOverlay(source_, target_, 800, 600, kWhite, overlay_, 90);
    FAIL() << "a missing logo was not reported";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("gone.png"), std::string::npos) << error.what();
  }
  EXPECT_EQ(test::ReadBytes(target_), "earlier result");
  std::filesystem::remove(target_);
  EXPECT_THROW(ResizeImageFileWithOverlay(source_, target_, 800, 600, kWhite, overlay_, 90), Error);
  EXPECT_FALSE(std::filesystem::exists(target_));
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    EXPECT_TRUE(entry.path() == source_ || entry.path() == logo_) << "left behind: " << entry.path();
  }
}

// Passing the source as the target must throw SameFile and leave the source bytes unchanged.
TEST_F(OverlayPipelineTest, TargetThatIsTheSourceIsRefused) {
  const std::string before = test::ReadBytes(source_);
  try {
    ResizeImageFileWithOverlay(source_, source_, 800, 600, kWhite, overlay_, 90);
    FAIL() << "the source was accepted as its own target";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::SameFile);
  }
  EXPECT_EQ(test::ReadBytes(source_), before);
}

// An unrecognised source ends the overlay pipeline exactly as it ends the plain one.
TEST_F(OverlayPipelineTest, UnrecognisedSourceBehavesAsInThePlainPipeline) {
  const std::filesystem::path junk = dir_ / "junk.jpg";
  test::WriteBytes(junk, "this is no picture");
  // Summarises a conversion as "ok" or the error code, plus the target's content or its absence.
  // Comparing these strings checks both the error and the file side effects at once.
  auto outcome = [&](auto convert, const std::filesystem::path& target) {
    std::string result = "ok";
    try {
      convert(target);
    } catch (const Error& error) {
      result = "error " + std::to_string(static_cast<int>(error.Code()));
    }
    result += std::filesystem::exists(target) ? " file:" + test::ReadBytes(target) : " no file";
    return result;
  };
  const std::string plain = outcome(
      [&](const std::filesystem::path& t) { ResizeImageFile(junk, t, 800, 600, kWhite, 90); }, dir_ / "a.jpg");
  const std::string stamped = outcome(
      [&](const std::filesystem::path& t) { ResizeImageFileWithOverlay(junk, t, 800, 600, kWhite, overlay_, 90); },
      dir_ / "b.jpg");
  EXPECT_EQ(stamped, plain);

  // The stream form must write nothing to the output when the source is not a picture. Any
  // exception is ignored because only the output is checked.
  std::istringstream source_stream("this is no picture");
  std::ostringstream target_stream;
  try {
    ResizeImageWithOverlay(source_stream, target_stream, 800, 600, kWhite, overlay_, 90);
  } catch (const Error&) {
  }
  EXPECT_TRUE(target_stream.str().empty());
}

}  // namespace
}  // namespace brixel
