// Host and port texts of the FTP and SMTP settings.
#include <gtest/gtest.h>

#include "common/Error.h"
#include "delivery/HostPort.h"

namespace brixel {
namespace {

TEST(ParseHostPort, ReadsHostAndOptionalPort) {
  struct Case {
    std::string text;
    std::string host;
    int port;
  };
  const std::vector<Case> cases = {
      {"ftp.example.nl", "ftp.example.nl", 21},
      {" ftp.example.nl:2121 ", "ftp.example.nl", 2121},
      {"127.0.0.1", "127.0.0.1", 21},
      {"127.0.0.1:990", "127.0.0.1", 990},
      {"[::1]:2121", "::1", 2121},
      {"[::1]", "::1", 21},
      {"::1", "::1", 21},
      {"2001:db8::7", "2001:db8::7", 21},
      {"mijn_server-01.nl", "mijn_server-01.nl", 21},
      {"bücher.de", "bücher.de", 21},
  };
  for (const auto& c : cases) {
    const HostPort parsed = ParseHostPort(c.text, 21);
    EXPECT_EQ(parsed.host, c.host) << c.text;
    EXPECT_EQ(parsed.port, c.port) << c.text;
  }
}

TEST(ParseHostPort, RefusesTextsThatAreNoHost) {
  for (const std::string text : {"", "   ", "host:", "host:abc", "host:0", "host:70000", "host/pad", "jan@host",
                                 "host name", "host?x", "host#x", "[::1", "[::1]x", "[::1]:", "[]", "[host]",
                                 "ftp://host", "host\r\nUSER x"}) {
    try {
      ParseHostPort(text, 21);
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument) << text;
    }
  }
}

TEST(HostPort, AuthorityBracketsIpv6) {
  EXPECT_EQ((HostPort{"::1", 2121}).Authority(), "[::1]:2121");
  EXPECT_EQ((HostPort{"ftp.example.nl", 21}).Authority(), "ftp.example.nl:21");
}

TEST(ParsePortNumber, AcceptsWholeNumbersFromOneTo65535) {
  EXPECT_EQ(ParsePortNumber("25"), 25);
  EXPECT_EQ(ParsePortNumber(" 587 "), 587);
  EXPECT_EQ(ParsePortNumber("65535"), 65535);
  for (const std::string text : {"", " ", "abc", "25a", "-1", "+25", "2.5", "0", "65536", "99999999999"}) {
    try {
      ParsePortNumber(text);
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid port number");
    }
  }
}

}  // namespace
}  // namespace brixel
