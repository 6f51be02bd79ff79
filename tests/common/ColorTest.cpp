// Colour texts in both directions, system colours and their pixels.
#include "common/Color.h"

#include <gtest/gtest.h>

#include <cctype>

#include "common/Error.h"

namespace brixel {
namespace {

struct NameCase {
  const char* name;
  // These are the channel values the colour name must stand for, each from 0 to 255.
  std::uint8_t r, g, b;
};

class ColorNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ColorNameTest, NameAndValueBothWays) {
  const NameCase& c = GetParam();
  const ColorValue value = RgbToColorValue(c.r, c.g, c.b);
  EXPECT_EQ(FormatColorText(value), c.name);
  EXPECT_EQ(ParseColorText(c.name), value);
  std::string upper = c.name;
  // The char is cast to unsigned char before toupper, because a negative char value is undefined
  // for toupper. The parse must ignore case: "CLBLACK" gives the same value as "clBlack".
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(ParseColorText(upper), value);
  // The pixel is opaque ARGB with red in the high colour byte. For example, clSkyBlue 166, 202,
  // 240 gives 0xFFA6CAF0.
  EXPECT_EQ(ColorValueToArgb(value), 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
}

INSTANTIATE_TEST_SUITE_P(
    StandardNames, ColorNameTest,
    testing::Values(NameCase{"clBlack", 0, 0, 0}, NameCase{"clMaroon", 128, 0, 0}, NameCase{"clGreen", 0, 128, 0},
                    NameCase{"clOlive", 128, 128, 0}, NameCase{"clNavy", 0, 0, 128}, NameCase{"clPurple", 128, 0, 128},
                    NameCase{"clTeal", 0, 128, 128}, NameCase{"clGray", 128, 128, 128},
                    NameCase{"clSilver", 192, 192, 192}, NameCase{"clMedGray", 160, 160, 164},
                    NameCase{"clRed", 255, 0, 0}, NameCase{"clLime", 0, 255, 0}, NameCase{"clYellow", 255, 255, 0},
                    NameCase{"clBlue", 0, 0, 255}, NameCase{"clFuchsia", 255, 0, 255}, NameCase{"clAqua", 0, 255, 255},
                    NameCase{"clWhite", 255, 255, 255}, NameCase{"clMoneyGreen", 192, 220, 192},
                    NameCase{"clSkyBlue", 166, 202, 240}, NameCase{"clCream", 255, 251, 240}));

TEST(Color, OtherColoursAreDollarAndEightDigits) {
  // The text shows blue in the high byte and red in the low byte. For example, r=1, g=2, b=3 is
  // 0x030201, printed as "$00030201", which is the decimal 197121 used in the parse cases.
  EXPECT_EQ(FormatColorText(RgbToColorValue(1, 2, 3)), "$00030201");
  EXPECT_EQ(FormatColorText(RgbToColorValue(0xAB, 0xCD, 0xEF)), "$00EFCDAB");
  EXPECT_EQ(FormatColorText(static_cast<ColorValue>(0xFF000063)), "$FF000063");  // no system colour 99
}

struct ParseCase {
  const char* text;
  ColorValue value;
};

class ColorParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ColorParseTest, ReadsNumbersAndNames) {
  EXPECT_EQ(ParseColorText(GetParam().text), GetParam().value) << GetParam().text;
  // ColorFromText must agree with ParseColorText on every accepted text; it differs only in
  // throwing on refusal.
  EXPECT_EQ(ColorFromText(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColorParseTest,
    testing::Values(ParseCase{"$00030201", RgbToColorValue(1, 2, 3)}, ParseCase{"$00efcdab", RgbToColorValue(0xAB, 0xCD, 0xEF)},
                    ParseCase{"0x00FF00", RgbToColorValue(0, 255, 0)}, ParseCase{"0X10", 16},
                    ParseCase{"197121", RgbToColorValue(1, 2, 3)}, ParseCase{"  clwhite  ", RgbToColorValue(255, 255, 255)},
                    ParseCase{"-16777201", static_cast<ColorValue>(0xFF00000F)},
                    ParseCase{"clBtnFace", static_cast<ColorValue>(0xFF00000F)},
                    ParseCase{"CLBTNFACE", static_cast<ColorValue>(0xFF00000F)},
                    ParseCase{"clScrollBar", static_cast<ColorValue>(0xFF000000)},
                    ParseCase{"clInfoBk", static_cast<ColorValue>(0xFF000018)},
                    ParseCase{"cl3DDkShadow", static_cast<ColorValue>(0xFF000015)}));

// Values with 0xFF in the high byte format back to their names and turn into pixels through a
// fixed table, not through their low bytes.
TEST(Color, SystemColoursKeepTheirNamesAndUseTheClassicTable) {
  const ColorValue btn_face = ColorFromText("clBtnFace");
  EXPECT_EQ(FormatColorText(btn_face), "clBtnFace");
  EXPECT_EQ(ColorValueToArgb(btn_face), 0xFFD4D0C8u);
  EXPECT_EQ(ColorValueToArgb(ColorFromText("clWindow")), 0xFFFFFFFFu);
  EXPECT_EQ(ColorValueToArgb(ColorFromText("clWindowText")), 0xFF000000u);
  EXPECT_EQ(ColorValueToArgb(ColorFromText("clHighlight")), 0xFF0A246Au);
  EXPECT_EQ(ColorValueToArgb(ColorFromText("clInfoBk")), 0xFFFFFFE1u);
  // An index with no table entry falls back to opaque black rather than failing.
  EXPECT_EQ(ColorValueToArgb(static_cast<ColorValue>(0xFF0000FE)), 0xFF000000u);  // no such index: black
}

TEST(Color, OtherTextsAreNotColours) {
  // Surrounding spaces are accepted, as "  clwhite  " shows, but an inner space ("12 34") is
  // refused. "$100000000" has nine hex digits and so exceeds 32 bits. "clWhite2" refuses a valid
  // name followed by extra text.
  for (const char* text : {"", "wit", "clWit", "$", "$1G", "0x", "12 34", "$100000000", "1.5", "clWhite2"}) {
    EXPECT_FALSE(ParseColorText(text).has_value()) << text;
    try {
      ColorFromText(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
      // The error text quotes the input verbatim, including the empty string, which gives "\"\" is
      // not a colour".
      EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) + "\" is not a colour");
    }
  }
}

}  // namespace
}  // namespace brixel
