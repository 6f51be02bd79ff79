// WebP, HEIC and AVIF pictures made by Debian's encoders: decoding, alpha over the
// background, damaged and oversized files, and the kind taken from the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "imaging/decode/HeifDecoder.h"
#include "imaging/decode/WebpDecoder.h"
#include "imaging/encode/PngEncoder.h"
#include "imaging/overlay/LogoLoader.h"
#include "support/PictureEncoders.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::uint32_t kRed = MakeArgb(255, 220, 30, 30);
constexpr std::uint32_t kGreen = MakeArgb(255, 30, 200, 60);
constexpr std::uint32_t kBlue = MakeArgb(255, 40, 60, 210);
constexpr std::uint32_t kYellow = MakeArgb(255, 230, 220, 40);
constexpr std::uint32_t kOrange = MakeArgb(255, 240, 120, 20);
constexpr std::uint32_t kHidden = MakeArgb(0, 0, 0, 255);        // fully transparent
constexpr std::uint32_t kHalfBlue = MakeArgb(128, 20, 40, 200);  // half transparent

// Four flat blocks: lossy codecs keep flat areas close to their colour away from edges.
Raster Quadrants(int w, int h) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      r.At(x, y) = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
  }
  return r;
}

// Left half opaque orange; right half fully transparent at the top, half at the bottom.
Raster WithAlpha(int w, int h) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) r.At(x, y) = x < w / 2 ? kOrange : (y < h / 2 ? kHidden : kHalfBlue);
  }
  return r;
}

Raster Flat(int w, int h, std::uint32_t color) {
  Raster r(w, h);
  std::fill(r.pixels.begin(), r.pixels.end(), color);
  return r;
}

int Distance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                   std::abs(BlueOf(a) - BlueOf(b)), std::abs(AlphaOf(a) - AlphaOf(b))});
}

// The centre of each quarter: far enough from the block edges for every codec here.
std::vector<std::pair<int, int>> QuarterCentres(int w, int h) {
  return {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
}

struct KindCase {
  const char* name;
  std::vector<std::string> command;
  std::function<std::vector<Raster>()> pictures;  // the first is the one expected back
  ImageKind kind;
  int tolerance;  // per channel; 0: every pixel exact
};

const std::vector<std::string> kWebpLossy = {"cwebp", "-quiet", "-q", "90",   "-alpha_q",
                                             "100",   "{in0}",  "-o", "{out}"};
const std::vector<std::string> kWebpLossless = {"cwebp", "-quiet", "-lossless", "-exact",
                                                "{in0}", "-o",     "{out}"};
const std::vector<std::string> kHeic = {"heif-enc", "-q", "90", "{in0}", "-o", "{out}"};
const std::vector<std::string> kAvif = {"avifenc", "-s", "8", "--min", "0", "--max", "8", "{in0}", "{out}"};

std::vector<KindCase> KindCases() {
  return {
      {"WebpLossy", kWebpLossy, [] { return std::vector{Quadrants(64, 48)}; }, ikWebp, 12},
      {"WebpLossless", kWebpLossless, [] { return std::vector{WithAlpha(64, 48)}; }, ikWebp, 0},
      {"WebpLossyWithAlpha", kWebpLossy, [] { return std::vector{WithAlpha(64, 48)}; }, ikWebp, 12},
      {"WebpAnimationFirstFrame",
       {"img2webp", "-loop", "0", "-lossless", "{in0}", "{in1}", "-o", "{out}"},
       [] {
         return std::vector{Quadrants(64, 48), Flat(64, 48, kOrange)};
       },
       ikWebp,
       0},
      {"Heic", kHeic, [] { return std::vector{Quadrants(64, 48)}; }, ikHeif, 16},
      {"HeicOddSize", kHeic, [] { return std::vector{Quadrants(33, 17)}; }, ikHeif, 20},
      {"HeicWithAlpha", kHeic, [] { return std::vector{WithAlpha(64, 48)}; }, ikHeif, 16},
      {"AvifWithAlpha", kAvif, [] { return std::vector{WithAlpha(64, 48)}; }, ikAvif, 12},
      {"AvifTenBit",
       {"avifenc", "-s", "8", "-d", "10", "--min", "0", "--max", "8", "{in0}", "{out}"},
       [] { return std::vector{Quadrants(50, 30)}; },
       ikAvif,
       12},
  };
}

class NewKindDecodeTest : public testing::TestWithParam<KindCase> {};

TEST_P(NewKindDecodeTest, DecodesToThePictureEncoded) {
  const KindCase& c = GetParam();
  const std::vector<Raster> pictures = c.pictures();
  const Bytes file = test::EncodeWithTool(c.command, pictures);
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(ProbeImageBytes(file.data(), file.size()), c.kind);

  const Raster decoded = DecodeImage(file);
  const Raster& expected = pictures.front();
  ASSERT_EQ(decoded.width, expected.width);
  ASSERT_EQ(decoded.height, expected.height);
  if (c.tolerance == 0) {
    EXPECT_EQ(decoded.pixels, expected.pixels);
    return;
  }
  std::vector<std::pair<int, int>> points = QuarterCentres(expected.width, expected.height);
  for (auto [x, y] : points) {
    const std::uint32_t want = expected.At(x, y), got = decoded.At(x, y);
    if (AlphaOf(want) == 0) {
      EXPECT_EQ(AlphaOf(got), 0) << x << "," << y;  // the colour of a hidden pixel is free
    } else {
      EXPECT_LE(Distance(got, want), c.tolerance)
          << std::hex << got << " for " << want << " at " << std::dec << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewKindDecodeTest, testing::ValuesIn(KindCases()),
                         [](const testing::TestParamInfo<KindCase>& info) {
                           return std::string(info.param.name);
                         });

// Transparent parts show the profile's background colour, half transparent ones a mix.
struct AlphaCase {
  const char* name;
  std::vector<std::string> command;
  int tolerance;
};

class AlphaOverBackgroundTest : public testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaOverBackgroundTest, ComposedOverTheBackgroundColour) {
  const Raster source = WithAlpha(64, 48);
  const Bytes file = test::EncodeWithTool(GetParam().command, {source});
  ASSERT_FALSE(file.empty());
  const std::uint32_t green_background = MakeArgb(255, 0, 255, 0);
  // A box of the picture's own size: the pixels are copied, so the composition shows bare.
  const Raster canvas = RenderFittedCanvas(file, 64, 48, RgbToColorValue(0, 255, 0));
  ASSERT_EQ(canvas.width, 64);
  ASSERT_EQ(canvas.height, 48);
  const std::uint32_t half = MakeArgb(255, (20 * 128 + 0 * 127 + 127) / 255,
                                      (40 * 128 + 255 * 127 + 127) / 255, (200 * 128 + 0 * 127 + 127) / 255);
  const int t = GetParam().tolerance;
  EXPECT_LE(Distance(canvas.At(16, 24), kOrange), t) << std::hex << canvas.At(16, 24);
  EXPECT_LE(Distance(canvas.At(48, 12), green_background), t) << std::hex << canvas.At(48, 12);
  EXPECT_LE(Distance(canvas.At(48, 36), half), t) << std::hex << canvas.At(48, 36);
  for (std::uint32_t p : canvas.pixels) ASSERT_EQ(AlphaOf(p), 255);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AlphaOverBackgroundTest,
                         testing::Values(AlphaCase{"WebpLossless", kWebpLossless, 1},
                                         AlphaCase{"WebpLossy", kWebpLossy, 12}, AlphaCase{"Heic", kHeic, 16},
                                         AlphaCase{"Avif", kAvif, 12}),
                         [](const testing::TestParamInfo<AlphaCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AlphaOverBackgroundTest, ScaledPictureHasNoTransparentFringe) {
  // Composed before resampling: scaled down, the hidden corner is plain background,
  // not a mix with the hidden pixels' own colour (blue here).
  const Bytes file = test::EncodeWithTool(kWebpLossless, {WithAlpha(64, 48)});
  ASSERT_FALSE(file.empty());
  const Raster canvas = RenderFittedCanvas(file, 32, 24, RgbToColorValue(255, 255, 255));
  EXPECT_EQ(canvas.At(28, 3), MakeArgb(255, 255, 255, 255));
}

// WebP shrinks on load by libwebp's scaled decode, to the sides JPEG would reduce to.
TEST(ShrinkOnLoadTest, WebpDecodesReducedForABox) {
  const Bytes file = test::EncodeWithTool(kWebpLossy, {Quadrants(128, 96)});
  ASSERT_FALSE(file.empty());
  const std::unique_ptr<ImageDecoder> decoder = OpenDecoder(ikWebp, file);
  decoder->ReduceWhileDecoding(13, 9);  // 6/5 of it: 16 x 11, which 1/8 leaves
  ASSERT_EQ(decoder->Width(), 16);
  ASSERT_EQ(decoder->Height(), 12);
  Raster reduced(16, 12);
  decoder->ReadRows(reduced.pixels.data(), reduced.width, reduced.height);
  const std::uint32_t expected[] = {kRed, kGreen, kBlue, kYellow};
  int i = 0;
  for (const auto& [x, y] : QuarterCentres(16, 12)) EXPECT_LE(Distance(reduced.At(x, y), expected[i++]), 16);
  // The fast conversion of a WebP photo: same canvas, same colours.
  const Raster fast = RenderFittedCanvas(file, 16, 0, RgbToColorValue(255, 255, 255), {}, true);
  ASSERT_EQ(fast.width, 16);
  ASSERT_EQ(fast.height, 12);
  i = 0;
  for (const auto& [x, y] : QuarterCentres(16, 12)) EXPECT_LE(Distance(fast.At(x, y), expected[i++]), 16);
}

TEST(NewKindLogoTest, TransparentWebpLogoBlendsByItsAlpha) {
  test::TempDir dir;
  const Bytes file = test::EncodeWithTool(kWebpLossless, {WithAlpha(64, 48)});
  ASSERT_FALSE(file.empty());
  test::WriteBytes(dir / "logo.webp", std::string(file.begin(), file.end()));
  const LogoPicture logo = LoadLogo(dir / "logo.webp");
  EXPECT_EQ(logo.mode, LogoMode::Blend);
  EXPECT_EQ(logo.pixels.At(48, 36), kHalfBlue);

  const Bytes opaque = test::EncodeWithTool(kWebpLossless, {Quadrants(20, 20)});
  test::WriteBytes(dir / "opaque.webp", std::string(opaque.begin(), opaque.end()));
  EXPECT_EQ(LoadLogo(dir / "opaque.webp").mode, LogoMode::Opaque);
}

// A file cut short is refused with an error naming it, and nothing is written.
class TruncatedFileTest : public testing::TestWithParam<KindCase> {};

TEST_P(TruncatedFileTest, ClearErrorNamingTheFileAndNoTarget) {
  const KindCase& c = GetParam();
  const Bytes file = test::EncodeWithTool(c.command, c.pictures());
  ASSERT_FALSE(file.empty());
  test::TempDir dir;
  // Cut at the end of the pixel data, in the middle, and in the headers.
  for (const std::size_t keep : {file.size() - 10, file.size() * 2 / 3, std::size_t{40}}) {
    SCOPED_TRACE(keep);
    const fs::path source = dir / ("cut.bin");
    const fs::path target = dir / "out" / "cut.jpg";
    fs::create_directories(target.parent_path());
    test::WriteBytes(source, std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep)));
    try {
      ResizeImageFile(source, target, 40, 30, RgbToColorValue(255, 255, 255), 90);
      ADD_FAILURE() << "a file cut to " << keep << " of " << file.size() << " bytes was converted";
    } catch (const Error& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind(source.string() + ": ", 0), 0u) << text;
      EXPECT_NE(text.find(ImageKindName(c.kind)), std::string::npos) << text;
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
    EXPECT_TRUE(fs::is_empty(target.parent_path())) << "something was written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TruncatedFileTest,
    testing::Values(
        KindCase{"WebpLossy", kWebpLossy, [] { return std::vector{Quadrants(64, 48)}; }, ikWebp, 0},
        KindCase{"WebpLossless", kWebpLossless, [] { return std::vector{WithAlpha(64, 48)}; }, ikWebp, 0},
        KindCase{"Heic", kHeic, [] { return std::vector{Quadrants(64, 48)}; }, ikHeif, 0},
        KindCase{"Avif", kAvif, [] { return std::vector{WithAlpha(64, 48)}; }, ikAvif, 0}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(NewKindFileTest, KindComesFromTheContentNotTheExtension) {
  test::TempDir dir;
  const Bytes webp = test::EncodeWithTool(kWebpLossless, {Quadrants(24, 16)});
  const Bytes heic = test::EncodeWithTool(kHeic, {Quadrants(24, 16)});
  ASSERT_FALSE(webp.empty());
  ASSERT_FALSE(heic.empty());
  test::WriteBytes(dir / "webp-as.jpg", std::string(webp.begin(), webp.end()));
  test::WriteBytes(dir / "heic-as.png", std::string(heic.begin(), heic.end()));
  EXPECT_EQ(ProbeImageFile(dir / "webp-as.jpg"), ikWebp);
  EXPECT_EQ(ProbeImageFile(dir / "heic-as.png"), ikHeif);
  EXPECT_EQ(DecodeImageFile(dir / "webp-as.jpg").pixels, Quadrants(24, 16).pixels);
  EXPECT_EQ(DecodeImageFile(dir / "heic-as.png").width, 24);

  // And the other way round: a PNG named .heic is read as the PNG it is.
  const Raster png_picture = Quadrants(10, 6);
  const std::vector<std::uint8_t> png = EncodePng(png_picture, false);
  test::WriteBytes(dir / "png-as.heic", std::string(png.begin(), png.end()));
  EXPECT_EQ(ProbeImageFile(dir / "png-as.heic"), ikPng);
  EXPECT_EQ(DecodeImageFile(dir / "png-as.heic").pixels, png_picture.pixels);
}

// A JPEG carrying an EXIF block (Artist "Brixel") and an ICC profile, for the encoders
// to take over into the WebP and HEIF they make.
struct JpegWithMetadata {
  Bytes tiff;  // the EXIF block's TIFF structure
  Bytes icc;
  Bytes jpeg;
};

JpegWithMetadata MakeJpegWithMetadata() {
  JpegWithMetadata m;
  // Little-endian TIFF: header, one IFD entry (Artist, ASCII, 8 bytes at offset 26), no next IFD.
  m.tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,   0x3B, 0x01, 2,   0,   8,   0, 0,
            0,   26,  0,  0, 0, 0, 0, 0, 0, 'B', 'r',  'i',  'x', 'e', 'l', 0, 0};
  // A profile header with the fields readers look at; its size is its first word.
  m.icc.assign(132, 0);
  m.icc[3] = 132;
  const std::string fields[] = {"mntr", "RGB ", "XYZ ", "acsp"};
  const std::size_t offsets[] = {12, 16, 20, 36};
  for (int i = 0; i < 4; ++i) std::copy(fields[i].begin(), fields[i].end(), m.icc.begin() + offsets[i]);

  auto segment = [](std::uint8_t marker, const std::string& name, const Bytes& body) {
    Bytes s;
    s.reserve(4 + name.size() + body.size());
    for (const std::uint8_t b : {std::uint8_t{0xFF}, marker, std::uint8_t{0}, std::uint8_t{0}})
      s.push_back(b);
    for (const char c : name) s.push_back(static_cast<std::uint8_t>(c));
    s.insert(s.end(), body.begin(), body.end());
    const std::size_t length = s.size() - 2;
    s[2] = static_cast<std::uint8_t>(length >> 8);
    s[3] = static_cast<std::uint8_t>(length);
    return s;
  };
  const Bytes plain = EncodeJpeg(Quadrants(32, 24), 90);
  m.jpeg.assign(plain.begin(), plain.begin() + 2);  // SOI
  const Bytes app1 = segment(0xE1, std::string("Exif\0\0", 6), m.tiff);
  Bytes icc_body = {1, 1};  // chunk 1 of 1
  icc_body.insert(icc_body.end(), m.icc.begin(), m.icc.end());
  const Bytes app2 = segment(0xE2, std::string("ICC_PROFILE\0", 12), icc_body);
  m.jpeg.insert(m.jpeg.end(), app1.begin(), app1.end());
  m.jpeg.insert(m.jpeg.end(), app2.begin(), app2.end());
  m.jpeg.insert(m.jpeg.end(), plain.begin() + 2, plain.end());
  return m;
}

// WebP hands its ICC profile and EXIF block over for the upright and colour step; HEIF
// hands the profile alone, since libheif has turned its pixels by the file's own boxes.
TEST(EmbeddedDataTest, WebpHandsOverIccProfileAndExifHeifTheProfileAlone) {
  const JpegWithMetadata source = MakeJpegWithMetadata();
  const Bytes webp = test::EncodeFilesWithTool(
      {"cwebp", "-quiet", "-metadata", "all", "{in0}", "-o", "{out}"}, {{"photo.jpg", source.jpeg}});
  const Bytes heic =
      test::EncodeFilesWithTool({"heif-enc", "{in0}", "-o", "{out}"}, {{"photo.jpg", source.jpeg}});
  ASSERT_FALSE(webp.empty());
  ASSERT_FALSE(heic.empty());

  const decode::WebpDecoder webp_decoder(webp);
  EXPECT_EQ(webp_decoder.Embedded().icc, source.icc);
  EXPECT_EQ(webp_decoder.Embedded().exif, source.tiff);

  const decode::HeifDecoder heif_decoder(ikHeif, heic);
  EXPECT_EQ(heif_decoder.Embedded().icc, source.icc);
  EXPECT_TRUE(heif_decoder.Embedded().exif.empty());
}

// Headers that claim more pixels than the limit are refused before any pixel memory is
// taken: each file below is tiny, so only the header's claim can trigger the refusal.
Bytes WebpClaiming16384Square() {
  Bytes file = test::EncodeWithTool(kWebpLossless, {Quadrants(16, 16)});
  if (file.size() < 25 || std::string(file.begin() + 12, file.begin() + 16) != "VP8L") return {};
  // After the 0x2F signature: 14 bits width - 1, 14 bits height - 1, alpha, version.
  std::uint32_t bits = file[21] | (file[22] << 8) | (file[23] << 16) | (std::uint32_t{file[24]} << 24);
  bits = (bits & 0xF0000000u) | 16383u | (16383u << 14);
  for (int i = 0; i < 4; ++i) file[21 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return file;
}

// Every ispe (image spatial extents) box of the file claims 20000 x 20000.
Bytes WithIspeClaiming20000Square(Bytes file) {
  const std::string ispe = "ispe";
  for (auto at = std::search(file.begin(), file.end(), ispe.begin(), ispe.end()); at != file.end();
       at = std::search(at + 4, file.end(), ispe.begin(), ispe.end())) {
    if (file.end() - at < 16) return {};
    for (int side = 0; side < 2; ++side) {
      const std::uint32_t v = 20000;
      auto p = at + 8 + 4 * side;  // after the name and the version/flags word
      p[0] = static_cast<std::uint8_t>(v >> 24), p[1] = static_cast<std::uint8_t>(v >> 16);
      p[2] = static_cast<std::uint8_t>(v >> 8), p[3] = static_cast<std::uint8_t>(v);
    }
  }
  return file;
}

struct OversizeCase {
  const char* name;
  std::function<Bytes()> make;
};

class OversizedHeaderTest : public testing::TestWithParam<OversizeCase> {};

TEST_P(OversizedHeaderTest, RefusedAsTooLarge) {
  const Bytes file = GetParam().make();
  ASSERT_FALSE(file.empty());
  try {
    OpenDecoder(ProbeImageBytes(file.data(), file.size()), file);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::TooLarge) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OversizedHeaderTest,
                         testing::Values(OversizeCase{"Webp", WebpClaiming16384Square},
                                         OversizeCase{"Heic",
                                                      [] {
                                                        return WithIspeClaiming20000Square(
                                                            test::EncodeWithTool(kHeic, {Quadrants(16, 16)}));
                                                      }},
                                         OversizeCase{"Avif",
                                                      [] {
                                                        return WithIspeClaiming20000Square(
                                                            test::EncodeWithTool(kAvif, {Quadrants(16, 16)}));
                                                      }}),
                         [](const testing::TestParamInfo<OversizeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brixel
