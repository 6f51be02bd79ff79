// Colour values and their text form: "clWhite"-style names or "$00BBGGRR".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brixel {

// A colour value as the settings and the engine pass it: 0x00BBGGRR for an explicit
// colour, or a negative value (0xFF0000nn) naming system colour nn by its low byte.
using ColorValue = std::int32_t;

inline constexpr ColorValue RgbToColorValue(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<ColorValue>(std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16));
}

// Text of a colour: one of the colour names when it equals one exactly (a system colour
// value gives its name, such as "clBtnFace"), otherwise "$" and eight upper-case
// hexadecimal digits of the value: RgbToColorValue(1, 2, 3) -> "$00030201".
std::string FormatColorText(ColorValue color);

// Reads a colour text: a colour name (standard or system, any letter case), or an
// integer: decimal, hexadecimal after "$" or "0x". Surrounding blanks are ignored.
// nullopt for anything else.
std::optional<ColorValue> ParseColorText(std::string_view text);

// Same, but throws brixel::Error(InvalidArgument, "\"<text>\" is not a colour") otherwise.
ColorValue ColorFromText(std::string_view text);

// The opaque 0xFFRRGGBB pixel of a colour value. A negative value is a system colour,
// looked up by its low byte in a fixed table of the classic Windows default system colours
// (black for an index without an entry); otherwise the low 24 bits are 0x00BBGGRR.
std::uint32_t ColorValueToArgb(ColorValue color);

}  // namespace brixel
