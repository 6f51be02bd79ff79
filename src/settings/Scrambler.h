// The scrambled form of the stored FTP values: a running 16-bit key, then 6-bit packing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brixel {

// The three constants of the running key. The stored values are scrambled, not encrypted:
// anyone with the program can decode them. What keeps the FTP password from other users is
// the settings file's owner-only mode. The built-in defaults can be replaced per
// installation through the environment (see FromEnvironment); values stored with other
// constants decode to other text.
struct ScrambleConstants {
  std::uint16_t key = 0x2B5F;         // start key
  std::uint16_t multiplier = 0x8E35;  // key update: K := (K + c) * multiplier + addend
  std::uint16_t addend = 0x3A91;

  static ScrambleConstants Defaults() { return {}; }
  // Defaults, each replaced by BRIXEL_SCRAMBLE_KEY, BRIXEL_SCRAMBLE_MULTIPLIER and
  // BRIXEL_SCRAMBLE_ADDEND when set to a decimal or "0x" hexadecimal number from 0 to
  // 65535; other values are ignored.
  static ScrambleConstants FromEnvironment();
};

// The 64 characters of the stored form; character i stands for the 6-bit value i.
inline constexpr std::string_view kPackAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 1 to 3 bytes -> 2 to 4 characters: the bytes as a little-endian number, emitted as 6-bit
// digits least significant first ("abc" -> "hJ2Y", the reverse of base64's digit order).
std::string PackGroup(std::string_view bytes);
// 2 to 4 characters -> 1 to 3 bytes; a character outside the alphabet counts as 0, bits
// above the bytes produced are dropped. A single character yields no byte.
std::string UnpackGroup(std::string_view chars);

// Whole texts in groups of 3 bytes / 4 characters. A single leftover character at the end
// of a stored text (never produced by PackText) is ignored.
std::string PackText(std::string_view bytes);
std::string UnpackText(std::string_view text);

// Running-key XOR; the key update uses the cipher byte in both directions, so the two are
// inverse for the same constants. The result has the input's length.
std::string ScrambleText(std::string_view plain, const ScrambleConstants& constants);
std::string UnscrambleText(std::string_view cipher, const ScrambleConstants& constants);

// PackText(ScrambleText(plain)) and UnscrambleText(UnpackText(stored)). Never fail: a value
// edited by hand just decodes to other bytes.
std::string EncodeStoredValue(std::string_view plain, const ScrambleConstants& constants);
std::string DecodeStoredValue(std::string_view stored, const ScrambleConstants& constants);

}  // namespace brixel
