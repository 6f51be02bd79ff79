// Whole-number parsing shared by the settings file, colour texts and number fields.
#include "common/IntegerText.h"

namespace brixel {

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit sum from overflowing on long digit runs; 2^31
    // itself is let through so that "-2147483648" can reach the range check below.
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  // After the sign is applied, "2147483648" fails here while "-2147483648" gives INT32_MIN.
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseHexInt32(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Capping after each digit keeps the 64-bit sum small, so nine or more digits fail at once.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // The 32 bits are reused as they stand: "80000000" gives INT32_MIN.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  std::optional<std::int32_t> hex;
  // A prefix with nothing after it, or a sign after the prefix ("$-1"), fails in ParseHexInt32.
  if (rest.starts_with("$")) {
    hex = ParseHexInt32(rest.substr(1));
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    hex = ParseHexInt32(rest.substr(2));
  } else {
    // The whole text, sign included, goes on, since ParseDecimalInt32 reads the sign itself.
    return ParseDecimalInt32(text);
  }
  if (!hex) return std::nullopt;
  // Negating in unsigned arithmetic wraps like 32-bit integers do ("-$80000000").
  const std::uint32_t bits = static_cast<std::uint32_t>(*hex);
  // Example: "-$FFFFFFFF" holds -1, so 0u - 0xFFFFFFFF wraps to 1.
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace brixel
