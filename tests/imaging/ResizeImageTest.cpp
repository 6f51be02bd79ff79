// The plain pipeline end to end: every picture kind, exact copies, transparency, the JPEG
// it writes, and the error paths that must leave no file behind and the source untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds an opaque picture of random colours, the same for the same seed.
Raster Photo(int width, int height, std::uint32_t seed) {
  std::mt19937 random(seed);
  Raster picture(width, height);
  for (auto& p : picture.pixels) p = random() | 0xFF000000u;
  return picture;
}

Raster Flat(int width, int height, std::uint32_t argb) {
  Raster picture(width, height);
  std::fill(picture.pixels.begin(), picture.pixels.end(), argb);
  return picture;
}

// A 1 x 1 GIF of one red pixel: two-colour global map, LZW codes clear, 0, end.
Bytes RedPixelGif() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0,
          1,   0,   0,   2,   2,   0x44, 0x01, 0, 0x3B};
}

// test::WriteBytes takes text, so the bytes pass through a std::string unchanged.
void Write(const fs::path& path, const Bytes& bytes) {
  test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The names are sorted, so comparisons against the expected lists do not depend on directory
// order. Any leftover temporary file also shows up here.
std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsBaselineJpeg(const Bytes& jpeg) {
  // SOI, then markers up to the first start-of-frame: it must be SOF0 with 3 components.
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return false;
  // Marker scanning starts right after the two SOI bytes.
  std::size_t at = 2;
  // Returns false when a segment does not start with 0xFF or runs past the end before any frame
  // marker is found.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    // The big-endian length counts its own two bytes but not the marker, so the next marker sits
    // at at + 2 + length.
    const std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
    // 0xC4, 0xC8 and 0xCC fall inside the SOF range but are not frame headers, so they are skipped
    // like any other segment.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Offset 9 holds the component count: it comes after the marker (2 bytes), the length (2),
      // the precision (1), the height (2) and the width (2).
      return marker == 0xC0 && at + 9 < jpeg.size() && jpeg[at + 9] == 3;
    }
    at += 2 + length;
  }
  return false;
}

TEST(RenderFittedCanvasTest, SourceOfBoxSizeIsCopiedPixelForPixel) {
  const Raster photo = Photo(64, 48, 1);
  // The box equals the picture size, so nothing is scaled and the white background is never
  // visible.
  const Raster canvas = RenderFittedCanvas(EncodeBmp(photo), 64, 48, RgbToColorValue(255, 255, 255));
  ASSERT_EQ(canvas.width, 64);
  ASSERT_EQ(canvas.height, 48);
  EXPECT_EQ(canvas.pixels, photo.pixels);
}

TEST(RenderFittedCanvasTest, TransparentPngShowsTheBackgroundInsideAndBesideIt) {
  // 30 x 40 in a 60 x 40 box: fitted to the height, 30 wide at left 15. The top half is
  // transparent (its hidden colour must not show), the bottom half opaque.
  Raster picture = Flat(30, 40, MakeArgb(255, 10, 20, 30));
  // The top 20 rows keep the same colour but get alpha 0, so any red seen there comes from the
  // background and not from that hidden colour.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) picture.pixels[static_cast<std::size_t>(y * 30 + x)] = MakeArgb(0, 10, 20, 30);
  }
  const ColorValue red = RgbToColorValue(255, 0, 0);
  const Raster canvas = RenderFittedCanvas(EncodePng(picture, true), 60, 40, red);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      // Unlike a bare DrawScaled, transparency here shows the background. The top half inside the
      // picture is red, as are the 15 columns on each side.
      const bool opaque_part = x >= 15 && x < 45 && y >= 20;
      const std::uint32_t expected = opaque_part ? MakeArgb(255, 10, 20, 30) : MakeArgb(255, 255, 0, 0);
      ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST(RenderFittedCanvasTest, SystemColourBackground) {
  // The expected value goes through ColorValueToArgb rather than a literal, so the test holds
  // whatever ARGB that conversion gives this value.
  const ColorValue button_face = static_cast<ColorValue>(0xFF00000F);
  // A 10 x 40 picture fitted into a 40 x 40 box keeps a height of 40 and becomes 10 wide at left
  // 15. So (0, 0) shows the background and (20, 20) shows the picture.
  const Raster canvas = RenderFittedCanvas(EncodeBmp(Flat(10, 40, 0xFF000000u)), 40, 40, button_face);
  EXPECT_EQ(canvas.At(0, 0), ColorValueToArgb(button_face));
  EXPECT_EQ(canvas.At(20, 20), 0xFF000000u);
}

TEST(RenderFittedCanvasTest, UnrecognisedBytesAreNotAPicture) {
  const Bytes junk = {'h', 'e', 'l', 'l', 'o'};
  try {
    RenderFittedCanvas(junk, 100, 100, 0);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::NotAPicture);
    // The exact wording is checked, including the list of supported kinds.
    EXPECT_STREQ(e.what(), "not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)");
  }
}

TEST(EncodeJpegTest, BaselineColourOfTheCanvasSize) {
  const Raster photo = Photo(33, 17, 2);
  const Bytes jpeg = EncodeJpeg(photo, 90);
  EXPECT_TRUE(IsBaselineJpeg(jpeg));
  // Decoding the output back confirms that it is a readable picture of the canvas size.
  const Raster decoded = DecodeImage(jpeg);
  EXPECT_EQ(decoded.width, 33);
  EXPECT_EQ(decoded.height, 17);
}

TEST(EncodeJpegTest, QualityIsClampedToOneToHundred) {
  const Raster photo = Photo(40, 30, 3);
  // 0 and -20 must give the same bytes as 1, and 250 the same as 100. This also relies on the
  // encoder giving identical output for identical input.
  EXPECT_EQ(EncodeJpeg(photo, 0), EncodeJpeg(photo, 1));
  EXPECT_EQ(EncodeJpeg(photo, -20), EncodeJpeg(photo, 1));
  EXPECT_EQ(EncodeJpeg(photo, 250), EncodeJpeg(photo, 100));
  // A lower quality must give a smaller file.
  EXPECT_LT(EncodeJpeg(photo, 10).size(), EncodeJpeg(photo, 95).size());
}

TEST(EncodeJpegTest, FlatColourSurvivesTheRoundTrip) {
  const Bytes jpeg = EncodeJpeg(Flat(64, 32, MakeArgb(255, 200, 100, 50)), 95);
  const Raster decoded = DecodeImage(jpeg);
  for (std::uint32_t p : decoded.pixels) {
    // A tolerance of 2 per channel allows for JPEG loss on a flat colour.
    ASSERT_NEAR(RedOf(p), 200, 2);
    ASSERT_NEAR(GreenOf(p), 100, 2);
    ASSERT_NEAR(BlueOf(p), 50, 2);
  }
}

TEST(EncodeJpegTest, NoiseOutgrowsTheFirstBuffer) {
  // Random grey pixels at quality 100 take more than the half byte per pixel first
  // reserved; grey, so the colour subsampling of the defaults cannot blur the check.
  Raster noise = Photo(96, 96, 4);
  // The low byte is copied into all three channels, which makes each pixel a random grey.
  for (auto& p : noise.pixels) p = MakeArgb(255, p & 0xFF, p & 0xFF, p & 0xFF);
  const Bytes jpeg = EncodeJpeg(noise, 100);
  // 96 * 96 / 2 + 4096 = 8704 bytes, beyond what the first reservation would hold.
  EXPECT_GT(jpeg.size(), 96u * 96u / 2 + 4096u);
  const Raster decoded = DecodeImage(jpeg);
  ASSERT_EQ(decoded.width, 96);
  ASSERT_EQ(decoded.height, 96);
  double error = 0;
  for (std::size_t i = 0; i < noise.pixels.size(); ++i) error += std::abs(RedOf(noise.pixels[i]) - RedOf(decoded.pixels[i]));
  // The mean absolute red error must stay below 4 per pixel.
  EXPECT_LT(error / noise.pixels.size(), 4.0);
}

// A default Raster has no pixels, and encoding it must throw rather than produce a file.
TEST(EncodeJpegTest, EmptyRasterIsRefused) { EXPECT_THROW(EncodeJpeg(Raster(), 90), Error); }

TEST(ResizeImageTest, StreamsGetTheWholeJpeg) {
  std::istringstream source(Text(EncodeBmp(Photo(300, 200, 4))));
  std::ostringstream target;
  // Width 150 and height 0: the 300 x 200 source becomes 150 x 100, so the zero side follows the
  // aspect ratio.
  ResizeImage(source, target, 150, 0, 0, 90);
  const std::string out = target.str();
  const Raster decoded = DecodeImage(Bytes(out.begin(), out.end()));
  EXPECT_EQ(decoded.width, 150);
  EXPECT_EQ(decoded.height, 100);
}

TEST(ResizeImageTest, UnrecognisedStreamWritesNothing) {
  std::istringstream source("not a picture at all");
  std::ostringstream target;
  EXPECT_THROW(ResizeImage(source, target, 150, 0, 0, 90), Error);
  // On failure the target stream must receive no bytes at all.
  EXPECT_TRUE(target.str().empty());
}

// Every kind the engine reads, converted from a file into a box.
struct KindCase {
  const char* name;
  Bytes (*make)();
  int expected_width, expected_height;  // with box 0 x 60
};

class ResizeImageFileKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ResizeImageFileKindTest, WritesAJpegOfTheFittedSize) {
  const KindCase& c = GetParam();
  test::TempDir dir;
  Write(dir / "source.bin", c.make());
  // The box is 0 wide and 60 high. For example, the 90 x 45 BMP becomes 120 x 60 and the 1 x 1 GIF
  // becomes 60 x 60.
  ResizeImageFile(dir / "source.bin", dir / "out.jpg", 0, 60, 0, 90);
  const Raster out = DecodeImageFile(dir / "out.jpg");
  EXPECT_EQ(out.width, c.expected_width);
  EXPECT_EQ(out.height, c.expected_height);
  // Exactly two files remain, so no temporary file was left behind.
  EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"out.jpg", "source.bin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResizeImageFileKindTest,
    ::testing::Values(KindCase{"Bmp", [] { return EncodeBmp(Photo(90, 45, 5)); }, 120, 60},
                      KindCase{"Png", [] { return EncodePng(Photo(45, 90, 6), false); }, 30, 60},
                      KindCase{"Gif", [] { return RedPixelGif(); }, 60, 60},
                      KindCase{"Jpeg", [] { return EncodeJpeg(Photo(300, 100, 7), 90); }, 180, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Sources that must fail: the error names the source, no target or temporary file is left,
// and a target that already existed keeps its content.
struct FailureCase {
  const char* name;
  Bytes (*make)();
  int width, height;
  ErrorCode code;
  const char* message_part;
};

Bytes TruncatedJpeg() {
  Bytes jpeg = EncodeJpeg(Photo(200, 150, 8), 90);
  // Cutting the data to half its length removes the end of the compressed data and the end marker.
  jpeg.resize(jpeg.size() / 2);
  return jpeg;
}

Bytes CorruptPng() {
  Bytes png = EncodePng(Photo(50, 40, 9), false);
  // Damage the compressed pixel data (after the signature and the header chunk).
  for (std::size_t i = 60; i < png.size() - 20; i += 7) png[i] ^= 0x5A;
  return png;
}

class ResizeImageFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ResizeImageFileFailureTest, LeavesNoFileAndKeepsAnOldTarget) {
  const FailureCase& c = GetParam();
  // Each pass gets its own TempDir, so the two runs cannot see each other's files.
  for (bool target_exists : {false, true}) {
    SCOPED_TRACE(target_exists ? "existing target" : "no target");
    test::TempDir dir;
    const fs::path source = dir / "photo.dat";
    const fs::path target = dir / "photo.jpg";
    Write(source, c.make());
    if (target_exists) test::WriteBytes(target, "old result");
    try {
      ResizeImageFile(source, target, c.width, c.height, 0, 90);
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), c.code);
      const std::string message = e.what();
      EXPECT_NE(message.find(source.string()), std::string::npos) << message;
      // message_part is empty for the damaged sources, and find("") returns 0, so for those only
      // the path check counts.
      EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
    }
    if (target_exists) {
      EXPECT_EQ(test::ReadBytes(target), "old result");
      EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"photo.dat", "photo.jpg"}));
    } else {
      EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"photo.dat"}));
    }
  }
}

// The negative-size cases expect the message to repeat both requested numbers as "width x height".
INSTANTIATE_TEST_SUITE_P(
    Sources, ResizeImageFileFailureTest,
    ::testing::Values(
        FailureCase{"Unrecognised", [] { return Bytes{'J', 'u', 'n', 'k'}; }, 100, 100, ErrorCode::NotAPicture,
                    "not a recognised picture"},
        FailureCase{"Empty", [] { return Bytes{}; }, 100, 100, ErrorCode::NotAPicture, "not a recognised picture"},
        FailureCase{"TruncatedJpeg", TruncatedJpeg, 100, 100, ErrorCode::CorruptPicture, ""},
        FailureCase{"CorruptPng", CorruptPng, 100, 100, ErrorCode::CorruptPicture, ""},
        FailureCase{"NegativeWidth", [] { return EncodeBmp(Photo(20, 20, 10)); }, -5, 0,
                    ErrorCode::InvalidArgument, "-5 x 0"},
        FailureCase{"NegativeHeight", [] { return EncodeBmp(Photo(20, 20, 10)); }, 100, -1,
                    ErrorCode::InvalidArgument, "100 x -1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResizeImageFileTest, ReplacesAnExistingTarget) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(40, 40, 11)));
  test::WriteBytes(dir / "a.jpg", "old result");
  // Writing over an existing target must leave just the two files, with the new 20-wide result in
  // place.
  ResizeImageFile(dir / "a.bmp", dir / "a.jpg", 20, 20, 0, 90);
  EXPECT_EQ(DecodeImageFile(dir / "a.jpg").width, 20);
  EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"a.bmp", "a.jpg"}));
}

TEST(ResizeImageFileTest, MissingSourceIsAnErrorNamingIt) {
  test::TempDir dir;
  try {
    ResizeImageFile(dir / "gone.jpg", dir / "out.jpg", 20, 20, 0, 90);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find((dir / "gone.jpg").string()), std::string::npos) << e.what();
  }
  // A missing source must not cause any file to be created.
  EXPECT_TRUE(FolderContents(dir.Path()).empty());
}

TEST(ResizeImageFileTest, TargetThatIsTheSourceIsRefusedUntouched) {
  test::TempDir dir;
  fs::create_directories(dir / "photos");
  const fs::path source = dir / "photos" / "a.jpg";
  const Bytes original = EncodeJpeg(Photo(64, 64, 12), 90);
  Write(source, original);
  // The hard link and the symbolic link are two more names for the same source file.
  fs::create_hard_link(source, dir / "hard.jpg");
  fs::create_symlink(source, dir / "soft.jpg");

  // The four targets are the path itself, a path through "..", the hard link and the symbolic
  // link. All of them reach the source.
  const std::vector<fs::path> targets = {source, dir / "photos" / ".." / "photos" / "a.jpg", dir / "hard.jpg",
                                         dir / "soft.jpg"};
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    try {
      ResizeImageFile(source, target, 32, 32, 0, 90);
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::SameFile);
      // The message names the target as it was given, not the resolved path.
      EXPECT_EQ(std::string(e.what()), target.string() + " is the source photo itself");
    }
    // The source bytes must be unchanged after every refused attempt.
    EXPECT_EQ(test::ReadBytes(source), Text(original));
  }
  EXPECT_EQ(FolderContents(dir / "photos"), (std::vector<std::string>{"a.jpg"}));
}

TEST(ConvertFileTest, MissingSourceIsReportedMissingAlsoWhenItIsItsOwnTarget) {
  test::TempDir dir;
  bool converted = false;
  try {
    // The "." component makes the target differ in text from the source. The callback would return
    // an empty result but must never run.
    ConvertFile(dir / "x.jpg", dir / "." / "x.jpg", [&](std::span<const std::uint8_t>) {
      converted = true;
      return Bytes{};
    });
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    // The missing source wins over the same-file check, because both paths name one nonexistent
    // file.
    EXPECT_EQ(std::string(e.what()), "Cannot open " + (dir / "x.jpg").string() + ": No such file or directory");
    // TextBeside replaces the path with "the file", because the line it goes beside already names
    // the photo.
    EXPECT_EQ(e.TextBeside(dir / "x.jpg"), "Cannot open the file: No such file or directory");
  }
  EXPECT_FALSE(converted);
  EXPECT_TRUE(FolderContents(dir.Path()).empty());
}

// A line that names the photo gets the reason alone; a message box gets the whole text.
TEST(ConvertFileTest, ErrorsAboutTheSourceNameItOnceBesideItsPath) {
  test::TempDir dir;
  test::WriteBytes(dir / "junk.jpg", "geen foto");
  Write(dir / "a.jpg", EncodeJpeg(Photo(16, 16, 3), 90));
  // Each case holds the full message and the shorter text shown beside the source path.
  struct Case {
    fs::path source;
    fs::path target;
    std::string message;
    std::string beside_source;
  } cases[] = {
      {dir / "junk.jpg", dir / "out.jpg",
       (dir / "junk.jpg").string() + ": not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)",
       "not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)"},
      {dir / "a.jpg", dir / "a.jpg", (dir / "a.jpg").string() + " is the source photo itself",
       "the target is the source photo itself"},
      // Another file than the source keeps its path in the reason.
      {dir / "a.jpg", dir / "soft.jpg", (dir / "soft.jpg").string() + " is the source photo itself",
       (dir / "soft.jpg").string() + " is the source photo itself"},
  };
  // The link is created after the array, which stores only paths, but before the loop that needs
  // it to exist.
  fs::create_symlink(dir / "a.jpg", dir / "soft.jpg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ResizeImageFile(c.source, c.target, 8, 8, 0, 90);
      FAIL() << "no error";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // When the target is the source itself, the text beside it says "the target". A different
      // file, such as the link, keeps its own path.
      EXPECT_EQ(ErrorTextBeside(e, c.source), c.beside_source);
    }
  }
}

}  // namespace
}  // namespace brixel
