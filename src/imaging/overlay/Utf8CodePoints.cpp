// UTF-8 decoding with U+FFFD for every ill-formed sequence.
#include "imaging/overlay/Utf8CodePoints.h"

#include <cstdint>

namespace brixel {

namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;  // below this the sequence is an overlong form
    if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
      out.push_back(kReplacementCharacter);  // continuation byte or 0xF8..0xFF as a lead
      ++i;
      continue;
    }
    int taken = 1;
    while (taken < length && i + taken < text.size() &&
           IsContinuation(static_cast<std::uint8_t>(text[i + taken]))) {
      value = (value << 6) | (static_cast<std::uint8_t>(text[i + taken]) & 0x3F);
      ++taken;
    }
    const bool complete = taken == length;
    const bool valid = complete && value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    out.push_back(valid ? value : kReplacementCharacter);
    i += taken;  // a broken sequence consumes only the bytes that belonged to it
  }
  return out;
}

}  // namespace brixel
