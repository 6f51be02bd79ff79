// Pictures shown as meant: orientation of JPEG, PNG, WebP, HEIF and AVIF, and ICC profiles to sRGB.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "imaging/DecodeTestImages.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/PngEncoder.h"
#include "support/PhotoMetadata.h"
#include "support/PictureEncoders.h"

namespace brixel {
namespace {

using test::Bytes;

enum Corner { TL, TR, BL, BR };

constexpr std::uint32_t kRed = MakeArgb(0xFF, 255, 0, 0), kGreen = MakeArgb(0xFF, 0, 255, 0),
                        kBlue = MakeArgb(0xFF, 0, 0, 255), kWhite = MakeArgb(0xFF, 255, 255, 255);
// The upright picture: 32 x 16, red, green / blue, white.
constexpr std::uint32_t kShown[4] = {kRed, kGreen, kBlue, kWhite};

// Where each stored corner (TL, TR, BL, BR) is shown, from the EXIF definition of the
// orientation: the side the stored row 0 and column 0 are shown on.
constexpr std::array<std::array<Corner, 4>, 9> kShownCorner = {{
    {},
    {TL, TR, BL, BR},  // 1: row 0 top, column 0 left
    {TR, TL, BR, BL},  // 2: row 0 top, column 0 right
    {BR, BL, TR, TL},  // 3: row 0 bottom, column 0 right
    {BL, BR, TL, TR},  // 4: row 0 bottom, column 0 left
    {TL, BL, TR, BR},  // 5: row 0 left, column 0 top
    {TR, BR, TL, BL},  // 6: row 0 right, column 0 top
    {BR, TR, BL, TL},  // 7: row 0 right, column 0 bottom
    {BL, TL, BR, TR},  // 8: row 0 left, column 0 bottom
}};

// The stored picture that orientation `o` shows as the upright one (32 x 16 times `scale`).
Raster Stored(int o, int scale = 1) {
  const bool swaps = o >= 5;
  Raster r((swaps ? 16 : 32) * scale, (swaps ? 32 : 16) * scale);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const int stored_corner = (y < r.height / 2 ? 0 : 2) + (x < r.width / 2 ? 0 : 1);
      r.At(x, y) = kShown[kShownCorner[o][stored_corner]];
    }
  }
  return r;
}

Exiv2::ExifData OrientationExif(int o) {
  Exiv2::ExifData exif;
  exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(o);
  return exif;
}

enum class Kind { Jpeg, Png, Webp };

// A JPEG run through one of Debian's encoders, which take its EXIF block and ICC profile over.
Bytes Reencoded(const std::vector<std::string>& command, const Bytes& jpeg) {
  return test::EncodeFilesWithTool(command, {{"photo.jpg", jpeg}});
}

Bytes Tagged(Kind kind, const Raster& stored, int o) {
  if (kind == Kind::Png)
    return test::InsertPngChunk(EncodePng(stored, false), "eXIf", test::ExifBlock(OrientationExif(o)));
  const Bytes jpeg = test::EditMetadata(EncodeJpeg(stored, 100),
                                        [&](test::PhotoMetadata& m) { m.exif = OrientationExif(o); });
  if (kind == Kind::Webp) {
    // libwebp leaves the EXIF chunk to the reader, as JPEG and PNG decoders do.
    return Reencoded({"cwebp", "-quiet", "-lossless", "-metadata", "exif", "{in0}", "-o", "{out}"}, jpeg);
  }
  return jpeg;
}

void ExpectColourNear(std::uint32_t actual, std::uint32_t expected, int tolerance, const std::string& where) {
  EXPECT_NEAR(RedOf(actual), RedOf(expected), tolerance) << where;
  EXPECT_NEAR(GreenOf(actual), GreenOf(expected), tolerance) << where;
  EXPECT_NEAR(BlueOf(actual), BlueOf(expected), tolerance) << where;
}

void ExpectQuadrants(const Raster& r, const std::string& what) {
  const int qx = r.width / 4, qy = r.height / 4;
  ExpectColourNear(r.At(qx, qy), kRed, 16, what + " top left");
  ExpectColourNear(r.At(3 * qx, qy), kGreen, 16, what + " top right");
  ExpectColourNear(r.At(qx, 3 * qy), kBlue, 16, what + " bottom left");
  ExpectColourNear(r.At(3 * qx, 3 * qy), kWhite, 16, what + " bottom right");
}

class OrientationTest : public testing::TestWithParam<std::tuple<Kind, int>> {};

TEST_P(OrientationTest, ShownUprightAndFittedAfterTurning) {
  const auto [kind, o] = GetParam();
  const Raster stored = Stored(o);
  const Bytes bytes = Tagged(kind, stored, o);

  const Raster shown = DecodeImage(bytes);
  ASSERT_EQ(shown.width, 32);
  ASSERT_EQ(shown.height, 16);
  ExpectQuadrants(shown, "decoded");

  // The box works on the upright picture: 16 wide gives 16 x 8, not 16 x 32.
  const Raster canvas = RenderFittedCanvas(bytes, 16, 0, 0x00FFFFFF);
  ASSERT_EQ(canvas.width, 16);
  ASSERT_EQ(canvas.height, 8);
  ExpectQuadrants(canvas, "fitted");

  // Without orientation the stored pixels come as they are.
  const Raster as_stored = DecodeImage(bytes, {.apply_orientation = false});
  EXPECT_EQ(as_stored.width, stored.width);
  EXPECT_EQ(as_stored.height, stored.height);
  ExpectColourNear(as_stored.At(2, 2), stored.At(2, 2), 16, "stored top left");
}

// Shrink-on-load takes its box in upright sides: 13 x 6 of a 128 x 64 picture allows 1/8
// (16 x 8 leaves 6/5 of the box), 14 x 6 only 1/4, whichever way the stored pixels lie.
// JPEG and WebP reduce alike; PNG cannot reduce and stays whole.
TEST_P(OrientationTest, ReducedWhileDecodingForAnUprightBox) {
  const auto [kind, o] = GetParam();
  const Bytes bytes = Tagged(kind, Stored(o, 4), o);
  for (const auto& [box_width, jpeg_width] : {std::pair{13, 16}, std::pair{14, 32}}) {
    const std::unique_ptr<ImageDecoder> decoder = OpenDecoder(ProbeImageBytes(bytes.data(), bytes.size()), bytes);
    decoder->ReduceWhileDecoding(box_width, 6);
    const int expected_width = kind == Kind::Png ? 128 : jpeg_width;
    ASSERT_EQ(decoder->Width(), expected_width);
    ASSERT_EQ(decoder->Height(), expected_width / 2);
    Raster shown(decoder->Width(), decoder->Height());
    decoder->ReadRows(shown.pixels.data(), shown.width, shown.height);
    ExpectQuadrants(shown, "reduced for " + std::to_string(box_width));
  }
  // The fast conversion fits the same canvas from the reduced picture.
  const Raster canvas = RenderFittedCanvas(bytes, 16, 0, 0x00FFFFFF, {}, true);
  ASSERT_EQ(canvas.width, 16);
  ASSERT_EQ(canvas.height, 8);
  ExpectQuadrants(canvas, "fast fitted");
}

INSTANTIATE_TEST_SUITE_P(JpegPngAndWebp, OrientationTest,
                         testing::Combine(testing::Values(Kind::Jpeg, Kind::Png, Kind::Webp),
                                          testing::Range(1, 9)),
                         [](const testing::TestParamInfo<std::tuple<Kind, int>>& info) {
                           const Kind kind = std::get<0>(info.param);
                           return std::string(kind == Kind::Jpeg  ? "Jpeg"
                                              : kind == Kind::Png ? "Png"
                                                                  : "Webp") +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Orientation, InvalidOrDamagedTagShowsTheStoredPixels) {
  const Raster stored = Stored(1);
  const Bytes plain = EncodePng(stored, false);
  const Bytes garbage = {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  for (const Bytes& exif :
       {test::ExifBlock(OrientationExif(9)), test::ExifBlock(OrientationExif(0)), garbage}) {
    const Raster decoded = DecodeImage(test::InsertPngChunk(plain, "eXIf", exif));
    EXPECT_EQ(decoded.pixels, stored.pixels);
  }
}

// --- colour profiles ---------------------------------------------------------------

const char kProfiles[] = "/usr/share/color/icc/colord/";

Raster Flat(int w, int h, std::uint32_t colour) {
  Raster r(w, h);
  for (std::uint32_t& p : r.pixels) p = colour;
  return r;
}

Bytes IccChunk(const Bytes& profile) {
  uLongf size = compressBound(static_cast<uLong>(profile.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, profile.data(), static_cast<uLong>(profile.size())), Z_OK);
  packed.resize(size);
  // Profile name "Adobe RGB", its terminator, compression method 0, the zlib stream.
  const std::string head("Adobe RGB\0\0", 11);
  Bytes chunk(head.size() + packed.size());
  std::copy(head.begin(), head.end(), chunk.begin());
  std::copy(packed.begin(), packed.end(), chunk.begin() + static_cast<long>(head.size()));
  return chunk;
}

// Adobe RGB (200, 100, 50) is sRGB (227, 100, 42): worked out with the published
// Adobe RGB and sRGB matrices and transfer curves, independent of Little CMS.
constexpr std::uint32_t kAdobePatch = MakeArgb(0xFF, 200, 100, 50);
constexpr std::uint32_t kAdobePatchInSrgb = MakeArgb(0xFF, 227, 100, 42);

TEST(ColourProfile, AdobeRgbJpegAndPngComeOutInSrgb) {
  const Bytes adobe = test::FileBytes(std::string(kProfiles) + "AdobeRGB1998.icc");
  const Raster patch = Flat(16, 16, kAdobePatch);
  const Bytes jpeg = test::WithIccProfile(EncodeJpeg(patch, 100), adobe);
  const Bytes png = test::InsertPngChunk(EncodePng(patch, false), "iCCP", IccChunk(adobe));
  ExpectColourNear(DecodeImage(jpeg).At(8, 8), kAdobePatchInSrgb, 3, "JPEG");
  ExpectColourNear(DecodeImage(png).At(8, 8), kAdobePatchInSrgb, 2, "PNG");
  // The conversion comes before the fit, so the output carries it too.
  ExpectColourNear(RenderFittedCanvas(jpeg, 4, 4, 0x00FFFFFF).At(2, 2), kAdobePatchInSrgb, 3, "fitted");
  // And also when the picture is turned.
  const Bytes turned = test::EditMetadata(jpeg, [](test::PhotoMetadata& m) { m.exif = OrientationExif(6); });
  ExpectColourNear(DecodeImage(turned).At(8, 8), kAdobePatchInSrgb, 3, "turned");
}

// Conversions run on several threads at once and share one cached transform per profile.
TEST(ColourProfile, PhotosWithOneProfileDecodeSideBySide) {
  const Bytes adobe = test::FileBytes(std::string(kProfiles) + "AdobeRGB1998.icc");
  const Bytes jpeg = test::WithIccProfile(EncodeJpeg(Flat(64, 64, kAdobePatch), 100), adobe);
  std::vector<std::future<std::uint32_t>> decodes;
  for (int i = 0; i < 8; ++i) {
    decodes.push_back(std::async(std::launch::async, [&jpeg] { return DecodeImage(jpeg).At(32, 32); }));
  }
  for (auto& decode : decodes) ExpectColourNear(decode.get(), kAdobePatchInSrgb, 3, "parallel");
}

TEST(ColourProfile, SrgbAndBrokenProfilesLeaveThePixelsAlone) {
  Raster picture(16, 16);
  for (int i = 0; i < 256; ++i) picture.pixels[i] = MakeArgb(0xFF, i, 255 - i, (i * 7) & 0xFF);
  const Bytes plain = EncodeJpeg(picture, 95);
  const Raster expected = DecodeImage(plain);
  const Bytes srgb = test::FileBytes(std::string(kProfiles) + "sRGB.icc");
  Bytes broken = srgb;  // cut off inside its tag table below
  broken.resize(200);
  const Bytes nonsense(600, 0x5A);
  for (const Bytes* profile : {&srgb, static_cast<const Bytes*>(&broken), &nonsense}) {
    EXPECT_EQ(DecodeImage(test::WithIccProfile(plain, *profile)).pixels, expected.pixels);
  }
}

// A made-up CMYK printer profile: grey of lightness 100 x (1 - cyan) x (1 - black). Plain
// conversion would make full cyan (0, 255, 255); through the profile it is black.
Bytes GreyCmykProfile() {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 2.1);  // a bare grid is stored as lut16, which version 4 tags cannot hold
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 2, 4, 3, nullptr);
  cmsStageSampleCLut16bit(
      grid,
      [](const cmsUInt16Number in[], cmsUInt16Number out[], void*) -> cmsInt32Number {
        const cmsCIELab lab{100.0 * (1.0 - in[0] / 65535.0) * (1.0 - in[3] / 65535.0), 0.0, 0.0};
        cmsFloat2LabEncoded(out, &lab);
        return TRUE;
      },
      nullptr, 0);
  cmsPipelineInsertStage(lut, cmsAT_BEGIN, grid);
  cmsWriteTag(profile, cmsSigAToB0Tag, lut);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsPipelineFree(lut);
  cmsCloseProfile(profile);
  return bytes;
}

TEST(ColourProfile, CmykJpegGoesThroughItsProfile) {
  decode_test::JpegSpec spec;
  spec.width = 32;
  spec.height = 16;
  spec.color = decode_test::JpegColor::CmykAdobe;
  spec.quality = 100;
  // Stored inverted: left half no ink at all, right half full cyan.
  spec.sample = [](int x, int) -> std::array<std::uint8_t, 4> {
    return x < 16 ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                  : std::array<std::uint8_t, 4>{0, 255, 255, 255};
  };
  const Bytes plain = decode_test::MakeJpeg(spec);
  ExpectColourNear(DecodeImage(plain).At(24, 8), MakeArgb(0xFF, 0, 255, 255), 8, "plain cyan");

  const Bytes profiled = test::WithIccProfile(plain, GreyCmykProfile());
  const Raster decoded = DecodeImage(profiled);
  ExpectColourNear(decoded.At(4, 8), kWhite, 8, "no ink");
  ExpectColourNear(decoded.At(24, 8), MakeArgb(0xFF, 0, 0, 0), 8, "full cyan through the profile");
  EXPECT_EQ(AlphaOf(decoded.At(24, 8)), 0xFF);
}

// --- WebP, HEIF and AVIF ------------------------------------------------------------

// A HEIF or AVIF file made with libheif's encoder: `stored` with the irot/imir boxes that
// show it as orientation `o` does, and an EXIF block that says `o` as well, as phones
// write both. The boxes are the file's way up; the tag must not turn it a second time.
Bytes HeifWithTransform(const Raster& stored, int o, heif_compression_format format) {
  Bytes file;
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_image* image = nullptr;
  heif_image_handle* handle = nullptr;
  heif_encoding_options* options = heif_encoding_options_alloc();
  if (heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok &&
      heif_encoder_set_lossless(encoder, 1).code == heif_error_Ok &&
      heif_image_create(stored.width, stored.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
              .code == heif_error_Ok &&
      heif_image_add_plane(image, heif_channel_interleaved, stored.width, stored.height, 8).code ==
          heif_error_Ok) {
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < stored.height; ++y) {
      for (int x = 0; x < stored.width; ++x) {
        std::uint8_t* p = plane + y * stride + 3 * x;
        const std::uint32_t c = stored.At(x, y);
        p[0] = RedOf(c), p[1] = GreenOf(c), p[2] = BlueOf(c);
      }
    }
    options->image_orientation = static_cast<heif_orientation>(o);
    const Bytes exif = test::ExifBlock(OrientationExif(o));
    heif_writer writer{1, [](heif_context*, const void* data, std::size_t size, void* out) {
                         auto* bytes = static_cast<const std::uint8_t*>(data);
                         static_cast<Bytes*>(out)->assign(bytes, bytes + size);
                         return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
                       }};
    if (heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok &&
        heif_context_add_exif_metadata(context, handle, exif.data(), static_cast<int>(exif.size())).code ==
            heif_error_Ok) {
      heif_context_write(context, &writer, &file);
    }
  }
  if (handle != nullptr) heif_image_handle_release(handle);
  if (image != nullptr) heif_image_release(image);
  if (encoder != nullptr) heif_encoder_release(encoder);
  heif_encoding_options_free(options);
  heif_context_free(context);
  EXPECT_FALSE(file.empty()) << "libheif could not make the test picture";
  return file;
}

class HeifTransformTest : public testing::TestWithParam<std::tuple<heif_compression_format, int>> {};

TEST_P(HeifTransformTest, TurnedByItsBoxesAndNotAgainByItsExifTag) {
  const auto [format, o] = GetParam();
  const Bytes file = HeifWithTransform(Stored(o), o, format);
  ASSERT_FALSE(file.empty());
  const Raster shown = DecodeImage(file);
  ASSERT_EQ(shown.width, 32);
  ASSERT_EQ(shown.height, 16);
  ExpectQuadrants(shown, "decoded");
  const Raster canvas = RenderFittedCanvas(file, 16, 0, 0x00FFFFFF);
  ASSERT_EQ(canvas.height, 8);
  ExpectQuadrants(canvas, "fitted");
}

INSTANTIATE_TEST_SUITE_P(HeicAndAvif, HeifTransformTest,
                         testing::Combine(testing::Values(heif_compression_HEVC, heif_compression_AV1),
                                          testing::Values(2, 3, 6, 7, 8)),
                         [](const testing::TestParamInfo<std::tuple<heif_compression_format, int>>& info) {
                           return std::string(std::get<0>(info.param) == heif_compression_HEVC ? "Heic"
                                                                                               : "Avif") +
                                  std::to_string(std::get<1>(info.param));
                         });

// heif-enc copies a tagged JPEG's EXIF block into the HEIC. Whether it also writes the tag
// as irot depends on its version (Debian 12's 1.15 does not); either way the picture is
// shown as the file's boxes say, never turned by the EXIF tag.
TEST(HeifOrientation, HeifEncOfATaggedPhotoFollowsTheBoxesNotTheTag) {
  const Raster stored = Stored(6);
  const Bytes heic =
      Reencoded({"heif-enc", "-q", "100", "{in0}", "-o", "{out}"}, Tagged(Kind::Jpeg, stored, 6));
  ASSERT_FALSE(heic.empty());
  const std::string irot = "irot";
  const bool has_irot = std::search(heic.begin(), heic.end(), irot.begin(), irot.end()) != heic.end();
  const Raster shown = DecodeImage(heic);
  if (has_irot) {
    ASSERT_EQ(shown.width, 32);
    ExpectQuadrants(shown, "turned by irot");
  } else {
    ASSERT_EQ(shown.width, stored.width);
    ASSERT_EQ(shown.height, stored.height);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{13, 2}, std::pair{2, 29}, std::pair{13, 29}}) {
      ExpectColourNear(shown.At(x, y), stored.At(x, y), 16, "as stored");
    }
  }
}

struct ProfiledCase {
  const char* name;
  std::vector<std::string> command;
};

class ProfiledPictureTest : public testing::TestWithParam<ProfiledCase> {};

// Each encoder takes the JPEG's Adobe RGB profile over and keeps the pixels exactly.
TEST_P(ProfiledPictureTest, AdobeRgbComesOutInSrgb) {
  const Bytes adobe = test::FileBytes(std::string(kProfiles) + "AdobeRGB1998.icc");
  const Bytes file =
      Reencoded(GetParam().command, test::WithIccProfile(EncodeJpeg(Flat(16, 16, kAdobePatch), 100), adobe));
  ASSERT_FALSE(file.empty());
  ExpectColourNear(DecodeImage(file).At(8, 8), kAdobePatchInSrgb, 3, "decoded");
  // The pipelines draw these kinds over the background; the colour step comes first.
  ExpectColourNear(RenderFittedCanvas(file, 8, 8, 0x00FFFFFF).At(4, 4), kAdobePatchInSrgb, 3, "fitted");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfiledPictureTest,
                         testing::Values(ProfiledCase{"Webp",
                                                      {"cwebp", "-quiet", "-lossless", "-metadata", "icc",
                                                       "{in0}", "-o", "{out}"}},
                                         ProfiledCase{"Heic",
                                                      {"heif-enc", "-L", "-p", "chroma=444",
                                                       "--matrix_coefficients=0", "{in0}", "-o", "{out}"}},
                                         ProfiledCase{"Avif",
                                                      {"heif-enc", "-A", "-L", "-p", "chroma=444",
                                                       "--matrix_coefficients=0", "{in0}", "-o", "{out}"}}),
                         [](const testing::TestParamInfo<ProfiledCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brixel
