// Running-key scrambling and 6-bit packing of the stored FTP values.
#include "settings/Scrambler.h"

#include <cstdlib>

#include "common/IntegerText.h"

namespace brixel {
namespace {

// Gives each character's index in kPackAlphabet, so it undoes the lookup PackGroup makes: 'B'
// gives 1 and '/' gives 63.
int AlphabetValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;  // outside the alphabet (a "=" or a blank from a hand edit): like "A"
}

// Leaves `value` as it was when the variable is unset, does not parse, or falls outside 0 to
// 65535.
void OverrideFromEnvironment(const char* name, std::uint16_t& value) {
  const char* text = std::getenv(name);
  if (text == nullptr) return;
  const std::string_view view(text);
  std::optional<std::int32_t> parsed;
  if (view.starts_with("0x") || view.starts_with("0X")) {
    parsed = ParseHexInt32(view.substr(2));
  } else if (!view.empty() && view.front() != '+' && view.front() != '-') {
    parsed = ParseDecimalInt32(view);
  }
  if (parsed && *parsed >= 0 && *parsed <= 0xFFFF) value = static_cast<std::uint16_t>(*parsed);
}

// One step of the running key; `cipher` is the scrambled byte in both directions.
std::uint16_t NextKey(std::uint16_t key, unsigned char cipher, const ScrambleConstants& c) {
  // The arithmetic runs in 32 bits and the cast keeps the low 16, so each key step wraps modulo
  // 65536.
  return static_cast<std::uint16_t>((static_cast<std::uint32_t>(key) + cipher) * c.multiplier + c.addend);
}

}  // namespace

ScrambleConstants ScrambleConstants::FromEnvironment() {
  ScrambleConstants constants;
  OverrideFromEnvironment("BRIXEL_SCRAMBLE_KEY", constants.key);
  OverrideFromEnvironment("BRIXEL_SCRAMBLE_MULTIPLIER", constants.multiplier);
  OverrideFromEnvironment("BRIXEL_SCRAMBLE_ADDEND", constants.addend);
  return constants;
}

// Packs at most the first 3 bytes, and an empty input gives "". For example, "A" (65) becomes
// digits 65&63 = 1 and 65>>6 = 1, which gives "BB".
std::string PackGroup(std::string_view bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 3; ++i) {
    v |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  std::string chars;
  // n bytes hold 8n bits, which need n+1 six-bit digits: 1 byte gives 2 characters, 2 bytes give
  // 3, and 3 bytes give 4.
  const std::size_t digits = bytes.empty() ? 0 : (bytes.size() < 3 ? bytes.size() : 3) + 1;
  for (std::size_t j = 0; j < digits; ++j) chars += kPackAlphabet[(v >> (6 * j)) & 63];
  return chars;
}

std::string UnpackGroup(std::string_view chars) {
  // PackGroup never emits one character, so a lone character has no byte to give.
  if (chars.size() < 2) return {};
  const std::size_t count = chars.size() < 4 ? chars.size() : 4;
  std::uint32_t v = 0;
  for (std::size_t j = 0; j < count; ++j) v |= static_cast<std::uint32_t>(AlphabetValue(chars[j])) << (6 * j);
  std::string bytes;
  // count characters hold count-1 bytes. "BB" rebuilds v = 1 | 1<<6 = 65, which gives "A".
  for (std::size_t i = 0; i + 1 < count; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

std::string PackText(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) text += PackGroup(bytes.substr(i, 3));
  return text;
}

std::string UnpackText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  // The last group may hold 2 or 3 characters; a single leftover character adds nothing.
  for (std::size_t i = 0; i < text.size(); i += 4) bytes += UnpackGroup(text.substr(i, 4));
  return bytes;
}

std::string ScrambleText(std::string_view plain, const ScrambleConstants& constants) {
  std::string cipher(plain);
  std::uint16_t key = constants.key;
  for (char& b : cipher) {
    // XORs each byte with the key's high byte, then feeds the output byte to NextKey.
    const auto c = static_cast<unsigned char>(static_cast<unsigned char>(b) ^ (key >> 8));
    b = static_cast<char>(c);
    key = NextKey(key, c, constants);
  }
  return cipher;
}

std::string UnscrambleText(std::string_view cipher, const ScrambleConstants& constants) {
  std::string plain(cipher);
  std::uint16_t key = constants.key;
  for (char& b : plain) {
    // Here the input byte is the cipher byte, so NextKey gets the same byte as it did while
    // scrambling, and both sides keep the same key sequence.
    const auto c = static_cast<unsigned char>(b);
    b = static_cast<char>(c ^ (key >> 8));
    key = NextKey(key, c, constants);
  }
  return plain;
}

std::string EncodeStoredValue(std::string_view plain, const ScrambleConstants& constants) {
  return PackText(ScrambleText(plain, constants));
}

std::string DecodeStoredValue(std::string_view stored, const ScrambleConstants& constants) {
  return UnscrambleText(UnpackText(stored), constants);
}

}  // namespace brixel
