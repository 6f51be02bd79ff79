// Colour names, "$00BBGGRR" texts and the classic system colour table.
#include "common/Color.h"

#include <array>
#include <cstdio>
#include <span>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/IntegerText.h"

namespace brixel {
namespace {

struct NamedColor {
  std::string_view name;
  ColorValue value;
};

// A system colour value: the high byte set, the low byte the Windows COLOR_* index.
constexpr ColorValue SystemColor(int index) {
  return static_cast<ColorValue>(0xFF000000u | static_cast<std::uint32_t>(index));
}

// Writing takes the first name whose value matches, so every value has one name.
constexpr std::array<NamedColor, 20> kStandardColors{{
    {"clBlack", RgbToColorValue(0, 0, 0)},
    {"clMaroon", RgbToColorValue(128, 0, 0)},
    {"clGreen", RgbToColorValue(0, 128, 0)},
    {"clOlive", RgbToColorValue(128, 128, 0)},
    {"clNavy", RgbToColorValue(0, 0, 128)},
    {"clPurple", RgbToColorValue(128, 0, 128)},
    {"clTeal", RgbToColorValue(0, 128, 128)},
    {"clGray", RgbToColorValue(128, 128, 128)},
    {"clSilver", RgbToColorValue(192, 192, 192)},
    {"clRed", RgbToColorValue(255, 0, 0)},
    {"clLime", RgbToColorValue(0, 255, 0)},
    {"clYellow", RgbToColorValue(255, 255, 0)},
    {"clBlue", RgbToColorValue(0, 0, 255)},
    {"clFuchsia", RgbToColorValue(255, 0, 255)},
    {"clAqua", RgbToColorValue(0, 255, 255)},
    {"clWhite", RgbToColorValue(255, 255, 255)},
    {"clMoneyGreen", RgbToColorValue(192, 220, 192)},
    {"clSkyBlue", RgbToColorValue(166, 202, 240)},
    {"clCream", RgbToColorValue(255, 251, 240)},
    {"clMedGray", RgbToColorValue(160, 160, 164)},
}};

constexpr std::array<NamedColor, 30> kSystemColors{{
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
}};

// The classic Windows 2000 ("Windows Classic" scheme) default of every COLOR_* index, as
// 0xRRGGBB. Files made on Windows may name these colours; here they are fixed, not the
// desktop's theme, so a profile converts to the same background everywhere.
constexpr std::array<std::uint32_t, 31> kClassicSystemRgb{
    0xD4D0C8,  //  0 scroll bar
    0x3A6EA5,  //  1 desktop background
    0x0A246A,  //  2 active caption
    0x808080,  //  3 inactive caption
    0xD4D0C8,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3D dark shadow
    0xD4D0C8,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0x000000,  // 25 (no colour has this index)
    0x000080,  // 26 hot-tracked item
    0xA6CAF0,  // 27 active caption gradient
    0xC0C0C0,  // 28 inactive caption gradient
    0x0A246A,  // 29 menu highlight
    0xD4D0C8,  // 30 menu bar
};

std::optional<ColorValue> ColorFromName(std::string_view name) {
  for (const auto& table : {std::span<const NamedColor>(kStandardColors), std::span<const NamedColor>(kSystemColors)}) {
    for (const NamedColor& c : table) {
      if (EqualsIgnoringAsciiCase(c.name, name)) return c.value;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string FormatColorText(ColorValue color) {
  for (const auto& table : {std::span<const NamedColor>(kStandardColors), std::span<const NamedColor>(kSystemColors)}) {
    for (const NamedColor& c : table) {
      if (c.value == color) return std::string(c.name);
    }
  }
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
  return text;
}

std::optional<ColorValue> ParseColorText(std::string_view text) {
  text = TrimBlanks(text);
  if (auto named = ColorFromName(text)) return named;
  return ParseInteger(text);
}

ColorValue ColorFromText(std::string_view text) {
  if (auto color = ParseColorText(text)) return *color;
  throw Error(ErrorCode::InvalidArgument, "\"" + std::string(text) + "\" is not a colour");
}

std::uint32_t ColorValueToArgb(ColorValue color) {
  std::uint32_t rgb;
  if (color < 0) {
    const std::uint32_t index = static_cast<std::uint32_t>(color) & 0xFF;
    rgb = index < kClassicSystemRgb.size() ? kClassicSystemRgb[index] : 0;
  } else {
    const auto bgr = static_cast<std::uint32_t>(color);
    rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  }
  return 0xFF000000u | rgb;
}

}  // namespace brixel
