// Percent-encoding of texts that go into a URL.
#include "delivery/UrlEncoding.h"

#include <algorithm>

namespace brixel {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char byte) {
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

bool IsBlankOrControl(unsigned char byte) { return byte <= 0x20 || byte == 0x7F; }

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view also_keep) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved || (byte != 0 && also_keep.find(c) != std::string_view::npos)) {
      out += c;
    } else {
      AppendEscaped(out, byte);
    }
  }
  return out;
}

std::string BrowserStyleAddress(std::string_view address) {
  const auto blank_or_c0 = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!address.empty() && blank_or_c0(address.front())) address.remove_prefix(1);
  while (!address.empty() && blank_or_c0(address.back())) address.remove_suffix(1);

  // The scheme and host are left to the URL parser (which refuses a blank there); the
  // path, query and fragment start at the first '/', '?' or '#' after them.
  // A "://" counts only before the first of those (not in "www.x.nl/r?u=http://y").
  const std::size_t scheme_end = address.find("://");
  const bool has_scheme = scheme_end != std::string_view::npos && address.find_first_of("/?#") == scheme_end + 1;
  const std::size_t host_start = has_scheme ? scheme_end + 3 : 0;
  const std::size_t path_start = std::min(address.find_first_of("/?#", host_start), address.size());

  std::string out;
  out.reserve(address.size() + 16);
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto byte = static_cast<unsigned char>(address[i]);
    if (byte == '\t' || byte == '\n' || byte == '\r') continue;
    const bool escape = i >= path_start && (IsBlankOrControl(byte) || byte == '"' || byte == '<' ||
                                            byte == '>' || byte >= 0x80);
    if (escape) {
      AppendEscaped(out, byte);
    } else {
      out += address[i];
    }
  }
  return out;
}

}  // namespace brixel
