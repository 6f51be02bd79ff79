// Reading the "host" and "host:port" texts of the FTP and SMTP settings.
#pragma once

#include <string>
#include <string_view>

namespace brixel {

struct HostPort {
  std::string host;  // a name or an address; an IPv6 address without its brackets
  int port = 0;

  // "host:21" or "[::1]:2121": the form used in URLs and in error messages.
  std::string Authority() const;
};

// Accepts "host", "host:port", "[v6-address]", "[v6-address]:port" and a bare IPv6 address
// (more than one colon, no brackets, so no port). Surrounding blanks are ignored. A missing
// port gives `default_port`. Throws Error(InvalidArgument) naming the text when the host is
// empty or holds characters that cannot be part of a host name (blanks, '/', '@', '?', '#'...),
// so a settings value can never change the rest of the URL built from it, or when the port
// is not a valid port number.
HostPort ParseHostPort(std::string_view text, int default_port);

// A whole number from 1 to 65535, blanks around it allowed. Anything else, an empty text
// included, throws Error(InvalidArgument, "'<text>' is not a valid port number").
int ParsePortNumber(std::string_view text);

}  // namespace brixel
