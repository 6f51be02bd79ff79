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

// Text of a colour: one of the colour names when it equals one exactly, otherwise "$"
// and eight upper-case hexadecimal digits of the value.
std::string FormatColorText(ColorValue color);

// Reads a colour text: a colour name (standard or system, any letter case), or an
// integer: decimal, hexadecimal after "$" or "0x". Surrounding blanks are ignored.
// nullopt for anything else.
std::optional<ColorValue> ParseColorText(std::string_view text);

// Same, but throws brixel::Error(InvalidArgument) naming the text when it is not a colour.
ColorValue ColorFromText(std::string_view text);

// The opaque 0xFFRRGGBB pixel of a colour value; system colours come from a fixed
// table of the classic default system colours.
std::uint32_t ColorValueToArgb(ColorValue color);

}  // namespace brixel
