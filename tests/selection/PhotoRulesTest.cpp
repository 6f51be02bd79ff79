// Which file names are photos, duplicate rows, and the "kB" size text.
#include "selection/PhotoRules.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

struct PhotoCase {
  const char* name;
  bool for_adding;
  bool exact;
};

class PhotoTest : public testing::TestWithParam<PhotoCase> {};

// Each name runs through both checks, so every row fixes the answer of the looser adding test and
// of the exact test together. In the table, a name that passes the exact test always passes the
// adding test too.
TEST_P(PhotoTest, AddingTestAndExactTest) {
  EXPECT_EQ(IsPhotoForAdding(GetParam().name), GetParam().for_adding) << GetParam().name;
  EXPECT_EQ(IsPhotoExact(GetParam().name), GetParam().exact) << GetParam().name;
}

// Only the text after the last dot counts, so "scan.2009.BMP" passes and "a.jpg.bak" fails. A name
// with no dot ("jpg") or with nothing after the dot ("a.") fails both checks. The adding test also
// takes a last extension that holds a photo extension with extra letters (".jpg2", ".xbmp",
// ".heics"). The exact test wants the whole extension, in any ASCII case. Non-ASCII bytes inside
// the extension fail both.
INSTANTIATE_TEST_SUITE_P(
    Names, PhotoTest,
    testing::Values(PhotoCase{"a.JPG", true, true}, PhotoCase{"a.Jpeg", true, true},
                    PhotoCase{"a.gif", true, true}, PhotoCase{"a.bmp", true, true},
                    PhotoCase{"a.jpg2", true, false}, PhotoCase{"a.xbmp", true, false},
                    PhotoCase{"a.jpgx", true, false}, PhotoCase{"a.png", true, true},
                    PhotoCase{"a.tif", false, false}, PhotoCase{"jpg", false, false},
                    PhotoCase{"a.jpg.bak", false, false}, PhotoCase{"scan.2009.BMP", true, true},
                    PhotoCase{".jpg", true, true}, PhotoCase{"a.", false, false},
                    PhotoCase{"map.jpg/readme", false, false}, PhotoCase{"a.J\xC3\xA9PG", false, false},
                    PhotoCase{"IMG_0001.HEIC", true, true}, PhotoCase{"a.heif", true, true},
                    PhotoCase{"a.WebP", true, true}, PhotoCase{"a.Avif", true, true},
                    PhotoCase{"a.heics", true, false}, PhotoCase{"a.webp.part", false, false},
                    PhotoCase{"a.hei", false, false}, PhotoCase{"avif", false, false}));

// Both the names and the folders must match, each ignoring ASCII case. A name that only shares a
// prefix ("foto1.jpg") is a different entry.
TEST(PhotoRules, SameEntryIgnoresAsciiCaseOfNameAndFolder) {
  EXPECT_TRUE(IsSameSelectionEntry("Foto.JPG", "/home/jan/Vakantie/", "foto.jpg", "/home/jan/Vakantie/"));
  EXPECT_TRUE(IsSameSelectionEntry("Foto.JPG", "/home/jan/VAKANTIE/", "foto.jpg", "/home/jan/vakantie/"));
  EXPECT_FALSE(IsSameSelectionEntry("Foto.JPG", "/home/jan/Vakantie/", "foto.jpg", "/home/jan/Werk/"));
  EXPECT_FALSE(IsSameSelectionEntry("foto1.jpg", "/a/", "foto.jpg", "/a/"));
  // Only A to Z fold: "É" and "é" are different names.
  EXPECT_FALSE(IsSameSelectionEntry("\xC3\x89t\xC3\xA9.jpg", "/a/", "\xC3\xA9t\xC3\xA9.jpg", "/a/"));
}

struct SizeCase {
  std::uint64_t bytes;
  char separator;
  const char* text;
};

class SizeTextTest : public testing::TestWithParam<SizeCase> {};

// The text is bytes divided by 1024 with one decimal, the given separator and " kB". It never
// switches to MB: 1048576 bytes gives "1024,0 kB".
TEST_P(SizeTextTest, KilobytesToOneDecimal) {
  EXPECT_EQ(FormatSizeText(GetParam().bytes, GetParam().separator), GetParam().text) << GetParam().bytes;
}

// 51 bytes is 0.0498 kB and stays "0,0", while 52 bytes is 0.0507 kB and becomes "0,1". 1023 bytes
// rounds up to "1,0". 5000000000 bytes, past 32 bits, still gives the exact "4882812,5".
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeTextTest,
    testing::Values(SizeCase{1536, ',', "1,5 kB"}, SizeCase{1048576, ',', "1024,0 kB"}, SizeCase{0, ',', "0,0 kB"},
                    SizeCase{1536, '.', "1.5 kB"},
                    SizeCase{51, ',', "0,0 kB"},    // 0.0498...
                    SizeCase{52, ',', "0,1 kB"},    // 0.0507...
                    SizeCase{1075, ',', "1,0 kB"},  // 1.0498...
                    SizeCase{1076, ',', "1,1 kB"},  // 1.0507...
                    SizeCase{1126, ',', "1,1 kB"},  // 1.0996...
                    SizeCase{1127, ',', "1,1 kB"},  // 1.1005...
                    SizeCase{10 * 1024 * 1024 + 1000, ',', "10241,0 kB"},
                    SizeCase{1023, ',', "1,0 kB"},  // 0.999...
                    SizeCase{5000000000ull, ',', "4882812,5 kB"}));

TEST(PhotoRules, ExactHalfTenthsRoundAwayFromZero) {
  // 0.05 kB is 51.2 bytes, so no byte count lands on a half tenth; multiples of 1024/20
  // do: 256 bytes = 0.25 kB -> "0,3", 768 bytes = 0.75 kB -> "0,8".
  EXPECT_EQ(FormatSizeText(256, ','), "0,3 kB");
  // 768 bytes is exactly 0.75 kB and gives "0,8".
  EXPECT_EQ(FormatSizeText(768, ','), "0,8 kB");
  // 1280 bytes is exactly 1.25 kB and gives "1,3" where rounding half to even would give "1,2". So
  // ties go up and are not sent to the even digit.
  EXPECT_EQ(FormatSizeText(1024 + 256, ','), "1,3 kB");
}

}  // namespace
}  // namespace brixel
