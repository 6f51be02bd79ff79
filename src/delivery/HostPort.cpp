// Reading the "host" and "host:port" texts of the FTP and SMTP settings.
#include "delivery/HostPort.h"

#include <algorithm>

#include "common/Error.h"

namespace brixel {
namespace {

// Strips only spaces and tabs from both ends. A text made only of blanks gives an empty view,
// which both callers reject.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Letters, digits, '.', '-' and '_' make up names and IPv4 addresses; bytes above 0x7F
// are let through for internationalised names, which libcurl converts. Colons only appear
// in IPv6 addresses.
bool IsHostCharacter(unsigned char c, bool allow_colon) {
  if (c >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == '.' || c == '-' || c == '_') return true;
  return allow_colon && c == ':';
}

bool IsValidHost(std::string_view host, bool ipv6) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(),
                     [ipv6](char c) { return IsHostCharacter(static_cast<unsigned char>(c), ipv6); });
}

constexpr char kWords[] = "brixel::HostPort";

// Quotes the whole text as the user typed it, blanks included, not the trimmed or split part that
// failed.
[[noreturn]] void ThrowBadHost(std::string_view text) {
  throw Error(ErrorCode::InvalidArgument, "'" + std::string(text) + "' is not a valid host name",
              {kWords, BRIXEL_TR_NOOP("brixel::HostPort", "'%1' is geen geldige servernaam"), {std::string(text)}});
}

}  // namespace

// After ParseHostPort, a colon in host can only come from an IPv6 address, so it gets brackets.
// Host "::1" with port 2121 gives "[::1]:2121", and "example.com" with 21 gives "example.com:21".
std::string HostPort::Authority() const {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

int ParsePortNumber(std::string_view text) {
  const std::string_view digits = TrimBlanks(text);
  // Allowing at most five digits keeps std::stoi far from int overflow. "999999", "+21", "2 1" and
  // "" all leave value at 0, which the range check below rejects.
  const bool all_digits = !digits.empty() && digits.size() <= 5 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int value = all_digits ? std::stoi(std::string(digits)) : 0;
  if (value < 1 || value > 65535) {
    throw Error(ErrorCode::InvalidArgument, "'" + std::string(text) + "' is not a valid port number",
                {kWords, BRIXEL_TR_NOOP("brixel::HostPort", "'%1' is geen geldig poortnummer"), {std::string(text)}});
  }
  return value;
}

HostPort ParseHostPort(std::string_view text, int default_port) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) {
    throw Error(ErrorCode::InvalidArgument, "No host name given",
                {kWords, BRIXEL_TR_NOOP("brixel::HostPort", "Er is geen server opgegeven")});
  }

  HostPort result;
  result.port = default_port;
  // In the bracketed form, the host is the text up to the first ']' and must hold a colon, so
  // "[example.com]" is refused. Anything after ']' must be ":port", so "[::1]x" throws.
  if (trimmed.front() == '[') {
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) ThrowBadHost(text);
    const std::string_view host = trimmed.substr(1, close - 1);
    const std::string_view rest = trimmed.substr(close + 1);
    if (!IsValidHost(host, true) || host.find(':') == std::string_view::npos) ThrowBadHost(text);
    if (!rest.empty()) {
      if (rest.front() != ':') ThrowBadHost(text);
      result.port = ParsePortNumber(rest.substr(1));
    }
    result.host = host;
    return result;
  }

  // Two or more colons mean a bare IPv6 address such as "::1". It keeps default_port, because
  // "::1:21" cannot be split safely. One colon splits into a name and a port.
  const auto colons = std::count(trimmed.begin(), trimmed.end(), ':');
  if (colons > 1) {  // a bare IPv6 address; a port would need the brackets
    if (!IsValidHost(trimmed, true)) ThrowBadHost(text);
    result.host = trimmed;
    return result;
  }
  std::string_view host = trimmed;
  if (colons == 1) {
    const auto colon = trimmed.find(':');
    host = trimmed.substr(0, colon);
    result.port = ParsePortNumber(trimmed.substr(colon + 1));
  }
  // Checked without colons, so a name part holding '@', '/' or a blank throws. For example,
  // "user@host:21" fails here after its port was already accepted.
  if (!IsValidHost(host, false)) ThrowBadHost(text);
  result.host = host;
  return result;
}

}  // namespace brixel
