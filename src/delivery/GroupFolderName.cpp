// Turning a website title into a folder name that is safe on any FTP server and in a URL.
#include "delivery/GroupFolderName.h"

#include <algorithm>
#include <cstddef>

namespace brixel {
namespace {

constexpr std::size_t kMaxLength = 64;

// Plain letters for U+00C0 to U+00FF; an empty entry is not a letter (× and ÷).
constexpr const char* kLatin1Letters[64] = {
    "A", "A", "A", "A", "A",  "A", "AE", "C",  "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O",  "O", "O",  "",   "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a",  "a", "ae", "c",  "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o",  "o", "o",  "",   "o", "u", "u", "u", "u", "y", "th", "y"};

bool IsKept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

}  // namespace

std::string SafeGroupFolderName(const std::string& title) {
  std::string out;
  bool separator_pending = false;
  auto append = [&](const std::string& kept) {
    if (separator_pending && !out.empty()) out += '_';
    separator_pending = false;
    out += kept;
  };
  for (std::size_t i = 0; i < title.size();) {
    const auto c = static_cast<unsigned char>(title[i]);
    if (IsKept(c)) {
      append(std::string(1, static_cast<char>(c)));
      ++i;
      continue;
    }
    const std::size_t length = std::min(SequenceLength(c), title.size() - i);
    const auto next = length == 2 ? static_cast<unsigned char>(title[i + 1]) : 0;
    if (c == 0xC3 && next >= 0x80 && next <= 0xBF && *kLatin1Letters[next - 0x80] != '\0') {
      append(kLatin1Letters[next - 0x80]);
    } else {
      separator_pending = true;
    }
    i += length;
  }
  if (out.size() > kMaxLength) {
    out.resize(kMaxLength);
    while (!out.empty() && out.back() == '_') out.pop_back();  // no separator left dangling
  }
  return out.empty() ? "groep" : out;
}

}  // namespace brixel
