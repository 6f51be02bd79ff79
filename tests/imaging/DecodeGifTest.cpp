// GIF decoding: first image on its logical screen, interlacing, colour maps, damage, limits.
#include <gtest/gtest.h>

#include <string>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel {
namespace {

using decode_test::Bytes;
using decode_test::GifFrame;
using decode_test::GifSpec;
using Map = std::vector<std::array<std::uint8_t, 3>>;

// Each map has four entries, so the frame pattern (x + 2y) % 4 uses all of them.
const Map kGlobal = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
const Map kLocal = {{200, 200, 0}, {0, 200, 200}, {90, 90, 90}, {1, 2, 3}};

std::uint32_t Argb(const std::array<std::uint8_t, 3>& c) { return MakeArgb(255, c[0], c[1], c[2]); }

// Each index is (x + 2y) % 4, the same rule FramePixel uses to predict colours. For example, (1,
// 2) gives 5 % 4 = 1.
GifFrame Frame(int left, int top, int width, int height) {
  GifFrame frame;
  frame.left = left;
  frame.top = top;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame.indices.push_back(static_cast<std::uint8_t>((x + 2 * y) % 4));
  }
  return frame;
}

// Writes the logical screen size directly, for sizes giflib would not write.
void SetScreenSize(Bytes& gif, std::uint16_t width, std::uint16_t height) {
  // GIF stores the logical screen width and height as little-endian 16-bit values at bytes 6 to 9,
  // right after the six-byte signature.
  gif[6] = static_cast<std::uint8_t>(width);
  gif[7] = static_cast<std::uint8_t>(width >> 8);
  gif[8] = static_cast<std::uint8_t>(height);
  gif[9] = static_cast<std::uint8_t>(height >> 8);
}

// make builds the file, width and height are the expected raster size, and expected gives each
// pixel's colour.
struct GifCase {
  const char* name;
  std::function<Bytes()> make;
  int width;
  int height;
  // Expected pixel at (x, y) of the decoded picture.
  std::function<std::uint32_t(int, int)> expected;
};

// x and y are relative to the frame's own top-left corner, so callers subtract the frame offset.
std::uint32_t FramePixel(const Map& map, int x, int y) {
  return Argb(map[static_cast<std::size_t>((x + 2 * y) % 4)]);
}

std::vector<GifCase> GifCases() {
  return {
      {"GlobalMap",
       [] {
         return decode_test::MakeGif({4, 3, 0, kGlobal, {Frame(0, 0, 4, 3)}});
       },
       4, 3, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
      {"Interlaced",
       [] {
         GifFrame frame = Frame(0, 0, 5, 19);
         frame.interlaced = true;
         return decode_test::MakeGif({5, 19, 0, kGlobal, {frame}});
       },
       5, 19, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
      {"LocalMapWins",
       [] {
         GifFrame frame = Frame(0, 0, 4, 4);
         frame.local_map = kLocal;
         return decode_test::MakeGif({4, 4, 0, kGlobal, {frame}});
       },
       4, 4, [](int x, int y) { return FramePixel(kLocal, x, y); }},
      {"LocalMapOnly",
       [] {
         GifFrame frame = Frame(1, 1, 2, 2);
         frame.local_map = kLocal;
         return decode_test::MakeGif({4, 4, 0, {}, {frame}});
       },
       4, 4,
       [](int x, int y) {
         const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
         // With no global map, the screen outside the 2 x 2 frame at (1, 1) is opaque black.
         return inside ? FramePixel(kLocal, x - 1, y - 1) : 0xFF000000u;  // no screen colours: black
       }},
      {"TransparentIndexKeepsItsColour",
       [] {
         GifFrame frame = Frame(0, 0, 4, 2);
         // Index 1 is the transparent index, yet its pixels still decode to the map colour {0,
         // 255, 0} at full alpha.
         frame.transparent_index = 1;
         return decode_test::MakeGif({4, 2, 0, kGlobal, {frame}});
       },
       4, 2, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
      {"OnlyTheFirstOfTwoFrames",
       [] {
         GifFrame second = Frame(0, 0, 4, 3);
         // The second frame is all index 3, so if it were drawn every pixel would be {10, 20, 30}.
         for (auto& index : second.indices) index = 3;
         return decode_test::MakeGif({4, 3, 0, kGlobal, {Frame(0, 0, 4, 3), second}});
       },
       4, 3, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
      {"FrameOnScreenWithBackground",
       [] {
         return decode_test::MakeGif({6, 5, 3, kGlobal, {Frame(2, 1, 3, 2)}});
       },
       6, 5,
       [](int x, int y) {
         const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
         // Pixels outside the 3 x 2 frame at (2, 1) take background index 3 of the global map.
         return inside ? FramePixel(kGlobal, x - 2, y - 1) : Argb(kGlobal[3]);
       }},
      {"ScreenOfSizeZeroUsesTheFrame",
       [] {
         Bytes gif = decode_test::MakeGif({8, 8, 3, kGlobal, {Frame(5, 5, 3, 2)}});
         // With a 0 x 0 screen, the raster is the frame's 3 x 2 and the frame's (5, 5) offset is
         // dropped, so frame pixel (0, 0) becomes raster pixel (0, 0).
         SetScreenSize(gif, 0, 0);
         return gif;
       },
       3, 2, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
      {"FrameBeyondTheScreenUsesTheFrame",
       [] {
         Bytes gif = decode_test::MakeGif({8, 8, 3, kGlobal, {Frame(2, 2, 4, 4)}});
         // The 4 x 4 frame at (2, 2) reaches (6, 6), past the 4 x 4 screen. The raster is then the
         // frame alone, again without its offset.
         SetScreenSize(gif, 4, 4);
         return gif;
       },
       4, 4, [](int x, int y) { return FramePixel(kGlobal, x, y); }},
  };
}

class DecodeGifTest : public testing::TestWithParam<GifCase> {};

TEST_P(DecodeGifTest, PictureAsExpected) {
  const GifCase& c = GetParam();
  const Raster raster = DecodeImage(c.make());
  ASSERT_EQ(raster.width, c.width);
  ASSERT_EQ(raster.height, c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // ASSERT stops at the first wrong pixel, so a broken case gives one message rather than one
      // per pixel.
      ASSERT_EQ(raster.At(x, y), c.expected(x, y))
          << "pixel " << x << "," << y << ": " << decode_test::ArgbText(raster.At(x, y));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DecodeGifTest, testing::ValuesIn(GifCases()),
                         [](const testing::TestParamInfo<GifCase>& info) {
                           return std::string(info.param.name);
                         });

// Passes only when decoding throws Error with CorruptPicture and a message that starts with the
// GIF prefix. Exceptions of other types escape and fail the test.
void ExpectDamaged(const Bytes& data, const std::string& context) {
  try {
    DecodeImage(data);
    ADD_FAILURE() << context << ": decoded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture) << context << ": " << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("GIF data is damaged: ", 0), 0u) << context << ": " << e.what();
  }
}

TEST(DecodeGifDamageTest, EveryTruncationOfTheFirstImageFails) {
  for (bool interlaced : {false, true}) {
    GifFrame frame = Frame(0, 0, 24, 20);
    frame.interlaced = interlaced;
    const Bytes gif = decode_test::MakeGif({24, 20, 0, kGlobal, {frame}});
    // Only the trailer byte after the image's block terminator may go.
    for (std::size_t size = 3; size + 1 < gif.size(); ++size) {  // from the signature on
      ExpectDamaged(Bytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(size)),
                    "cut at " + std::to_string(size));
    }
    // Dropping just the last byte must still decode.
    EXPECT_NO_THROW(DecodeImage(Bytes(gif.begin(), gif.end() - 1)));
  }
}

TEST(DecodeGifDamageTest, FileWithoutImageFails) {
  // The file has a screen and a global map but no frame.
  const Bytes gif = decode_test::MakeGif({4, 4, 0, kGlobal, {}});
  ExpectDamaged(gif, "no image");
}

TEST(DecodeGifDamageTest, DecoderStaysFailedAfterItsFirstError) {
  const Bytes full = decode_test::MakeGif({16, 16, 0, kGlobal, {Frame(0, 0, 16, 16)}});
  // The file is cut short so that the first two-row read fails. The second identical read checks
  // that the error repeats instead of rows being handed out.
  const Bytes cut(full.begin(), full.end() - 8);
  auto decoder = OpenDecoder(ikGif, cut);
  Raster raster(decoder->Width(), decoder->Height());
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, 2), Error);
  EXPECT_THROW(decoder->ReadRows(raster.Row(0), raster.width, 2), Error);
}

TEST(DecodeGifLimitTest, HugeScreenOrFrameIsRefusedBeforeDecoding) {
  Bytes huge_screen = decode_test::MakeGif({4, 4, 0, kGlobal, {Frame(0, 0, 2, 2)}});
  // 65535 is the largest value the 16-bit screen fields can hold.
  SetScreenSize(huge_screen, 65535, 65535);
  // A frame descriptor claiming 65535 x 65535 (left, top, width, height follow the 0x2C).
  Bytes huge_frame = decode_test::MakeGif({4, 4, 0, kGlobal, {Frame(0, 0, 2, 2)}});
  // Skips the 13-byte header and the 4-entry, 3-byte global map (13 + 12 = 25), then treats the
  // first 0x2C byte as the image descriptor. Its width and height are bytes 5 to 8 after that
  // byte.
  for (std::size_t i = 13 + 3 * 4; i < huge_frame.size(); ++i) {
    if (huge_frame[i] == 0x2C) {
      for (std::size_t k : {5u, 6u, 7u, 8u}) huge_frame[i + k] = 0xFF;
      break;
    }
  }
  for (const Bytes* gif : {&huge_screen, &huge_frame}) {
    try {
      // OpenDecoder on its own must refuse the file, before any rows are requested.
      OpenDecoder(ikGif, *gif);
      ADD_FAILURE() << "accepted a huge picture";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::TooLarge) << e.what();
    }
  }
}

}  // namespace
}  // namespace brixel
