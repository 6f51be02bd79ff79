// The xdg-email arguments and running a stand-in xdg-email found on PATH.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "delivery/MailClientDraft.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using Arguments = std::vector<std::string>;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(BuildXdgEmailArguments, OneArgumentPerValue) {
  EXPECT_EQ(BuildXdgEmailArguments("Foto's", "Hoi Jan,\nGroeten", "jan@x.nl", {"/a/b c.jpg", "/d.jpg"}),
            (Arguments{"xdg-email", "--utf8", "--subject", "Foto's", "--body", "Hoi Jan,\nGroeten", "--attach",
                       "/a/b c.jpg", "--attach", "/d.jpg", "jan@x.nl"}));
  // A blank recipient adds none; an empty subject or body is left out (xdg-email refuses it).
  EXPECT_EQ(BuildXdgEmailArguments("", "", "   ", {"/d.jpg"}),
            (Arguments{"xdg-email", "--utf8", "--attach", "/d.jpg"}));
  EXPECT_EQ(BuildXdgEmailArguments("S", "", "a@x.nl; b@y.nl", {}),
            (Arguments{"xdg-email", "--utf8", "--subject", "S", "a@x.nl", "b@y.nl"}));
  // An "address" that xdg-email would read as an option is not passed on.
  EXPECT_EQ(BuildXdgEmailArguments("S", "", "--attach; a@x.nl", {}),
            (Arguments{"xdg-email", "--utf8", "--subject", "S", "a@x.nl"}));
}

class RunXdgEmailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    const std::string new_path = (temp_ / "bin").string() + ":" + old_path_;
    setenv("PATH", new_path.c_str(), 1);
    setenv("BRIXEL_XDG_RECORD", (temp_ / "arguments").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("BRIXEL_XDG_RECORD");
  }
  // A stand-in xdg-email that records its arguments, NUL-separated, and exits with `status`.
  void InstallStandIn(int status) {
    const auto script = temp_ / "bin" / "xdg-email";
    WriteBytes(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$BRIXEL_XDG_RECORD\"\nexit " + std::to_string(status) + "\n");
    chmod(script.c_str(), 0755);
  }
  Arguments Recorded() const {
    Arguments arguments;
    const std::string bytes = ReadBytes(temp_ / "arguments");
    for (std::size_t start = 0; start < bytes.size();) {
      const auto end = bytes.find('\0', start);
      arguments.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return arguments;
  }

  TempDir temp_;
  std::string old_path_;
};

TEST_F(RunXdgEmailTest, PassesEveryArgumentUntouchedWithoutAShell) {
  InstallStandIn(0);
  const Arguments arguments =
      BuildXdgEmailArguments("$(touch gehackt); `id`", "Regel 1\nRegel \"2\" & 'drie' | *", "jan@x.nl",
                             {"/tmp/foto met spatie.jpg"});
  EXPECT_TRUE(RunXdgEmail(arguments));
  EXPECT_EQ(Recorded(), Arguments(arguments.begin() + 1, arguments.end()));
}

TEST_F(RunXdgEmailTest, ReportsFailureForANonZeroExitOrAMissingProgram) {
  InstallStandIn(3);
  EXPECT_FALSE(RunXdgEmail(BuildXdgEmailArguments("S", "B", "a@x.nl", {})));
  EXPECT_FALSE(RunXdgEmail({"brixel-no-such-program"}));
  EXPECT_FALSE(RunXdgEmail({}));
}

}  // namespace
}  // namespace brixel
