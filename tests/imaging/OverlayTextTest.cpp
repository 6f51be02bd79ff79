// The overlay text: UTF-8 decoding, font choice and where and how glyphs change pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "OverlayTestPictures.h"
#include "imaging/overlay/OverlayFont.h"
#include "imaging/overlay/TextRenderer.h"
#include "imaging/overlay/Utf8CodePoints.h"

namespace brixel {
namespace {

// One decode case; `name` also becomes the test name, so each name must be unique and usable as a
// gtest identifier.
struct Utf8Case {
  std::string name;
  std::string bytes;
  std::u32string expected;
};

class Utf8DecodeTest : public testing::TestWithParam<Utf8Case> {};

// The cases require one U+FFFD per broken sequence, not one per byte: "TruncatedAtEnd" leaves two
// bytes of a three-byte sequence and expects a single replacement. "BrokenThenValid" requires the
// byte after a broken sequence to be decoded on its own rather than swallowed.
TEST_P(Utf8DecodeTest, DecodesOrReplaces) { EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    testing::Values(Utf8Case{"Ascii", "Foto 1", U"Foto 1"},
                    Utf8Case{"Accents", "\xC3\xA9 \xC3\xBC \xE2\x82\xAC", U"\u00E9 \u00FC \u20AC"},
                    Utf8Case{"FourBytes", "\xF0\x9F\x93\xB7", U"\U0001F4F7"},
                    Utf8Case{"Latin1Byte", "caf\xE9!", U"caf\uFFFD!"},
                    Utf8Case{"TruncatedAtEnd", "a\xE2\x82", U"a\uFFFD"},
                    Utf8Case{"StrayContinuation", "\x80x", U"\uFFFDx"},
                    Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
                    Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
                    Utf8Case{"BrokenThenValid", "\xE2\x82" "A", U"\uFFFDA"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// Either accepted family passes, since only one needs to be installed; the chosen font must still
// have a non-empty path.
TEST(OverlayFontTest, FindsABoldFaceOfAnAcceptedFamily) {
  const OverlayFontFile& font = FindOverlayFont();
  EXPECT_FALSE(font.path.empty());
  const bool verdana = MatchFontFamily("Verdana:bold", "Verdana").has_value();
  const bool dejavu = MatchFontFamily("DejaVu Sans:bold", "DejaVu Sans").has_value();
  EXPECT_TRUE(verdana || dejavu);
}

// A family that is not installed must give no match, even where the font system would hand back
// some other face in its place.
TEST(OverlayFontTest, SubstituteForAMissingFamilyIsRejected) {
  EXPECT_FALSE(MatchFontFamily("Brixel No Such Family:bold", "Brixel No Such Family").has_value());
}

// The expected values round to the nearest pixel at 96/72 pixels per point rather than truncating:
// 22 points is 22 * 96 / 72 = 29.33, giving 29, and 11 points is 14.67, giving 15.
TEST(PointsToPixelsTest, ConvertsAt96Dpi) {
  EXPECT_EQ(PointsToPixels(22), 29);  // 29.33
  EXPECT_EQ(PointsToPixels(11), 15);  // 14.67
  EXPECT_EQ(PointsToPixels(72), 96);
  EXPECT_EQ(PointsToPixels(0), 0);
}

// The extremes start past any real coordinate so that the first changed pixel sets all four; max_x
// of -1 means nothing changed.
struct Changes {
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  int count = 0;
  int pure_white = 0;
  bool all_toward_white = true;
};

// Walks `before`'s size, so `after` must be at least as large. A pixel counts as pure white when
// its RGB bits are all set, whatever its alpha.
Changes Compare(const Raster& before, const Raster& after) {
  Changes changes;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      const std::uint32_t a = before.At(x, y), b = after.At(x, y);
      if (a == b) continue;
      ++changes.count;
      changes.min_x = std::min(changes.min_x, x);
      changes.min_y = std::min(changes.min_y, y);
      changes.max_x = std::max(changes.max_x, x);
      changes.max_y = std::max(changes.max_y, y);
      if ((b & 0xFFFFFF) == 0xFFFFFF) ++changes.pure_white;
      // Toward white means no colour channel went down and alpha stayed the same; one darker
      // channel anywhere clears the flag.
      if (RedOf(b) < RedOf(a) || GreenOf(b) < GreenOf(a) || BlueOf(b) < BlueOf(a) || AlphaOf(b) != AlphaOf(a)) {
        changes.all_toward_white = false;
      }
    }
  }
  return changes;
}

struct TextCase {
  std::string name;
  std::string text;
  int points;
};

class TextPlacementTest : public testing::TestWithParam<TextCase> {};

// Only glyph pixels change, each toward white, all inside the line box that starts at
// (5, 5): the ascender line at y = 5, the pen at x = 5.
TEST_P(TextPlacementTest, ChangesOnlyGlyphPixelsInsideTheLineBox) {
  const TextCase& c = GetParam();
  const int pixels = PointsToPixels(c.points);
  const Raster before = test::MakePhoto(900, 300);
  Raster canvas = before;
  DrawTextLine(canvas, 5, 5, c.text, pixels);
  // Measured with the same text and pixel size as the draw, so the line box below matches what was
  // drawn.
  const TextLineMetrics line = MeasureTextLine(c.text, pixels);
  const Changes changes = Compare(before, canvas);

  ASSERT_GT(changes.count, 0);
  EXPECT_TRUE(changes.all_toward_white);
  EXPECT_GE(changes.min_x, 5);
  EXPECT_GE(changes.min_y, 5);
  // At 22 points (29 pixels) the slack is 29 / 8 = 3 pixels beyond the advance width.
  EXPECT_LT(changes.max_x, 5 + line.advance_width + pixels / 8);  // bold ink may pass the last advance a little
  EXPECT_LT(changes.max_y, 5 + line.ascent + line.descent);
  // The glyphs start near the corner, not somewhere further down or right.
  EXPECT_LT(changes.min_x, 5 + pixels / 4);
  // At 29 pixels, the first ink must lie within 7 pixels of x = 5 and within half the ascent of y
  // = 5.
  EXPECT_LT(changes.min_y, 5 + line.ascent / 2);
}

// "InvalidUtf8" ends in a lone Latin-1 byte; the line must still draw, using the replacement
// character for that byte.
INSTANTIATE_TEST_SUITE_P(Cases, TextPlacementTest,
                         testing::Values(TextCase{"Default", "Brixel foto's", 22},
                                         TextCase{"Accents", "\xC3\xA9 \xC3\xBC \xE2\x82\xAC", 22},
                                         TextCase{"Small", "Hg", 8},
                                         TextCase{"Large", "Brixel", 72},
                                         TextCase{"InvalidUtf8", "caf\xE9", 22}),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// 60 points is 80 pixels; strokes this wide leave more than 100 pixels fully white inside the
// antialiased edges.
TEST(TextDrawingTest, LargeTextHasPureWhiteCores) {
  const Raster before = test::MakePhoto(400, 200);
  Raster canvas = before;
  DrawTextLine(canvas, 5, 5, "IM", PointsToPixels(60));
  EXPECT_GT(Compare(before, canvas).pure_white, 100);
}

// "é", "ü" and "€" are drawn with their own glyphs: not as the bare letter, not as the
// font's missing-glyph box.
TEST(TextDrawingTest, AccentsAndEuroHaveTheirOwnGlyphs) {
  // Each draw starts from a fresh photo, so this only works if MakePhoto gives the same pixels
  // every time.
  auto draw = [](const std::string& text) {
    Raster canvas = test::MakePhoto(120, 60);
    DrawTextLine(canvas, 5, 5, text, PointsToPixels(22));
    return canvas;
  };
  const Raster blank = test::MakePhoto(120, 60);
  const Raster missing = draw("\xF3\xB0\x80\x80");  // U+F0000, private use, in no font we accept
  for (const char* accented : {"\xC3\xA9", "\xC3\xBC", "\xE2\x82\xAC"}) {
    const Raster drawn = draw(accented);
    EXPECT_GT(Compare(blank, drawn).count, 20) << accented;
    EXPECT_NE(drawn.pixels, missing.pixels) << accented;
  }
  // The accented letter must change more pixels than the bare "e", which shows the accent itself
  // was drawn.
  EXPECT_GT(Compare(blank, draw("\xC3\xA9")).count, Compare(blank, draw("e")).count);
}

// 5000 "W"s at 29 pixels run far past 200 pixels; drawing must stop at the canvas edge and still
// ink up to x >= 190.
TEST(TextDrawingTest, LongTextIsCutAtTheRightEdge) {
  const Raster before = test::MakePhoto(200, 60);
  Raster canvas = before;
  DrawTextLine(canvas, 5, 5, std::string(5000, 'W'), PointsToPixels(22));
  const Changes changes = Compare(before, canvas);
  EXPECT_GE(changes.max_x, 190);  // glyphs run up to the edge
  EXPECT_LT(changes.max_y, 60);
}

// On a 3 x 3 canvas the line box starting at (5, 5) lies wholly outside it, so no pixel may
// change.
TEST(TextDrawingTest, TextPastTheBottomOrOnATinyCanvasIsClipped) {
  Raster tiny = test::MakePhoto(3, 3);
  DrawTextLine(tiny, 5, 5, "Brixel", PointsToPixels(22));
  EXPECT_EQ(tiny.pixels, test::MakePhoto(3, 3).pixels);
  Raster low = test::MakePhoto(100, 20);
  // 48 points is 64 pixels and the canvas is only 20 rows high; the top of the glyphs between rows
  // 5 and 19 must still be drawn.
  DrawTextLine(low, 5, 5, "Hg", PointsToPixels(48));  // mostly below the last row
  EXPECT_NE(low.pixels, test::MakePhoto(100, 20).pixels);
}

// Both zero and negative point sizes must leave the canvas untouched.
TEST(TextDrawingTest, SizeBelowOnePixelDrawsNothing) {
  const Raster before = test::MakePhoto(100, 50);
  for (int points : {0, -5}) {
    Raster canvas = before;
    DrawTextLine(canvas, 5, 5, "Brixel", PointsToPixels(points));
    EXPECT_EQ(canvas.pixels, before.pixels) << points;
  }
}

// Conversions run on several threads at once; each draws with its own FreeType face and
// all must give the same pixels.
TEST(TextDrawingTest, ThreadsDrawIdenticalText) {
  // The reference is drawn on this thread before any worker starts.
  Raster reference = test::MakePhoto(300, 60);
  DrawTextLine(reference, 5, 5, "Parallel \xE2\x82\xAC", PointsToPixels(22));
  std::vector<Raster> results(4);
  std::vector<std::thread> threads;
  for (Raster& result : results) {
    // Each thread writes only its own element of `results`, so no two threads share a Raster.
    threads.emplace_back([&result] {
      for (int i = 0; i < 5; ++i) {
        result = test::MakePhoto(300, 60);
        // Sizes alternate between 22 and 32 points (i % 2 * 10 gives 0, 10, 0, 10, 0), so each
        // thread's face keeps changing size. The last draw at 22 points must then still match the
        // reference.
        DrawTextLine(result, 5, 5, "Parallel \xE2\x82\xAC", PointsToPixels(22 + i % 2 * 10));
      }
      result = test::MakePhoto(300, 60);
      DrawTextLine(result, 5, 5, "Parallel \xE2\x82\xAC", PointsToPixels(22));
    });
  }
  // All threads are joined before their results are read.
  for (std::thread& thread : threads) thread.join();
  for (const Raster& result : results) EXPECT_EQ(result.pixels, reference.pixels);
}

}  // namespace
}  // namespace brixel
