// HTTP GET of script addresses against a real http.server on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "ServerProcess.h"
#include "common/Error.h"
#include "delivery/HttpGet.h"
#include "delivery/ScriptUrl.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ServerProcess;
using test::TempDir;

class HttpGetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = test::MissingServerPrerequisite("http.server")) {
      GTEST_SKIP() << "HTTP tests need a local web server: " << *missing;
    }
    server_ = std::make_unique<ServerProcess>(
        "http_server.py", std::vector<std::string>{"--log", (temp_ / "http.log").string()}, temp_ / "http.err");
  }
  void TearDown() override { server_.reset(); }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }
  std::vector<std::string> RequestedPaths() const {
    std::vector<std::string> paths;
    std::ifstream in(temp_ / "http.log");
    for (std::string line; std::getline(in, line);) paths.push_back(line);
    return paths;
  }

  TempDir temp_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(HttpGetTest, PerPhotoAddressReachesTheServerEncoded) {
  const std::string url = FormatScriptUrl(Base() + "/add.php?foto=%s&x=100%%", {"mijn foto & zo.jpg"});
  const HttpResponse response = HttpGet(url, 2000);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.content_type, "text/html; charset=utf-8");
  EXPECT_NE(response.body.find("Pagina /add.php"), std::string::npos) << response.body;
  EXPECT_EQ(RequestedPaths(), std::vector<std::string>{"/add.php?foto=mijn%20foto%20%26%20zo.jpg&x=100%"});
}

TEST_F(HttpGetTest, BlanksAndOtherUnsafeCharactersAreSentEncodedAsABrowserDoes) {
  const struct {
    std::string address;
    std::string asked_path;
  } cases[] = {
      {FormatScriptUrl(Base() + "/s.php?album=Mijn album&f=%s", {"foto 1.jpg"}),
       "/s.php?album=Mijn%20album&f=foto%201.jpg"},
      {" \t" + Base() + "/mijn map/pagina.php?t=een\r\ntwee \n", "/mijn%20map/pagina.php?t=eentwee"},
      {Base() + "/caf\xC3\xA9.php?x=\"<y>\"&z=%26", "/caf%C3%A9.php?x=%22%3Cy%3E%22&z=%26"},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(HttpGet(c.address, 2000).status, 200);
    expected.push_back(c.asked_path);
  }
  EXPECT_EQ(RequestedPaths(), expected);
}

TEST_F(HttpGetTest, FollowsRedirectsWithinHttp) {
  const HttpResponse response = HttpGet(Base() + "/redirect", 2000);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.final_url, Base() + "/page");
  EXPECT_EQ(RequestedPaths(), (std::vector<std::string>{"/redirect", "/page"}));
}

TEST_F(HttpGetTest, RefusesARedirectToAFile) {
  try {
    HttpGet(Base() + "/redirect-to-file", 2000);
    FAIL() << "followed a redirect to file://";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
  }
}

TEST_F(HttpGetTest, GivesUpOnAServerThatNeverAnswers) {
  // No timing is asserted: returning at all is the point.
  try {
    HttpGet(Base() + "/hang", 300);
    FAIL() << "a page that never came was returned";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    EXPECT_NE(std::string(e.what()).find("No answer"), std::string::npos) << e.what();
  }
  EXPECT_EQ(RequestedPaths(), std::vector<std::string>{"/hang"});
}

TEST(HttpGetWithoutServer, OnlyHttpAndHttpsAddressesAreOpened) {
  for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://x/"}) {
    try {
      HttpGet(url, 2000);
      ADD_FAILURE() << url << " was fetched";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument) << url;
    }
  }
}

TEST(HttpGetWithoutServer, ErrorTextsHideThePasswordOfTheAddress) {
  const int port = test::UnusedLocalPort();
  try {
    HttpGet("http://jan:Geheim99@127.0.0.1:" + std::to_string(port) + "/x", 2000);
    FAIL() << "fetched from a closed port";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    EXPECT_EQ(std::string(e.what()).find("Geheim99"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace brixel
