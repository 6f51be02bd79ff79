// Reading the "Aan" and "CC" texts as lists of e-mail addresses, and keeping line breaks out of headers.
#include "delivery/AddressList.h"

namespace brixel {
namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Line breaks are removed before brackets are looked for, so "Ann\r\n<a@b>" still gives "a@b"; the
// first '<' and the last '>' bound the address.
std::string AddressOf(std::string_view entry) {
  std::string without_breaks;
  for (const char c : entry) {
    if (c != '\r' && c != '\n') without_breaks += c;
  }
  const auto open = without_breaks.find('<');
  const auto close = without_breaks.rfind('>');
  // Needs both brackets with '>' after '<'; otherwise, as for "a@b>" or "> <", the whole trimmed
  // entry is the address.
  if (open != std::string::npos && close != std::string::npos && close > open) {
    return Trim(std::string_view(without_breaks).substr(open + 1, close - open - 1));
  }
  return Trim(without_breaks);
}

}  // namespace

std::vector<std::string> ParseAddressList(std::string_view text) {
  std::vector<std::string> addresses;
  std::size_t start = 0;
  // Using <= lets empty text run once, giving one empty entry that is dropped; "a@b;" likewise
  // yields only "a@b".
  while (start <= text.size()) {
    const auto end = text.find_first_of(",;", start);
    const auto length = (end == std::string_view::npos ? text.size() : end) - start;
    std::string address = AddressOf(text.substr(start, length));
    if (!address.empty()) addresses.push_back(std::move(address));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return addresses;
}

std::string FlattenLineBreaks(std::string_view text) {
  std::string out;
  bool in_break = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      // Only the first CR or LF of a run adds a blank: "a\r\n\nb" gives "a b".
      if (!in_break) out += ' ';
      in_break = true;
    } else {
      out += c;
      in_break = false;
    }
  }
  return out;
}

}  // namespace brixel
