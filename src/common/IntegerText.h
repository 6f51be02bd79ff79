// Parsing whole numbers from text the way the settings file and the number fields read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brixel {

// Optional "+" or "-", then one or more decimal digits; the value must fit 32 bits.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

// One or more hexadecimal digits (either case) whose value fits 32 bits unsigned, taken as
// a 32-bit two's-complement number: "FFFFFFFF" is -1.
std::optional<std::int32_t> ParseHexInt32(std::string_view digits);

// An integer as the program's number fields and colour texts take it: optional "+" or
// "-", then decimal digits, or "$" / "0x" / "0X" and hexadecimal digits. No blanks.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace brixel
