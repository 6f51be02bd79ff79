// The xdg-email arguments and running a stand-in xdg-email found on PATH.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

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

class XdgEmailTest : public ::testing::Test {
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
  // A stand-in xdg-email that records its arguments, NUL-separated, in one step.
  void InstallStandIn() {
    const auto script = temp_ / "bin" / "xdg-email";
    WriteBytes(script,
               "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$BRIXEL_XDG_RECORD.tmp\"\n"
               "mv \"$BRIXEL_XDG_RECORD.tmp\" \"$BRIXEL_XDG_RECORD\"\n");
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

// Waits (up to half a minute, for a loaded machine) until `file` exists.
bool AppearsSoon(const std::filesystem::path& file) {
  for (int i = 0; i < 600 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::filesystem::exists(file);
}

TEST_F(XdgEmailTest, PassesEveryArgumentUntouchedWithoutAShell) {
  InstallStandIn();
  const Arguments arguments =
      BuildXdgEmailArguments("$(touch gehackt); `id`", "Regel 1\nRegel \"2\" & 'drie' | *", "jan@x.nl",
                             {"/tmp/foto met spatie.jpg"});
  ASSERT_TRUE(StartXdgEmail(arguments));
  ASSERT_TRUE(AppearsSoon(temp_ / "arguments"));
  EXPECT_EQ(Recorded(), Arguments(arguments.begin() + 1, arguments.end()));
}

// The mail client is started detached: the call returns while the client still runs, the
// client is not our child and runs in a session of its own.
TEST_F(XdgEmailTest, StartReturnsWhileTheClientRunsOnOutsideOurProcess) {
  const auto script = temp_ / "bin" / "xdg-email";
  WriteBytes(script,
             "#!/usr/bin/python3\n"
             "import os, sys, time\n"
             "record = os.environ['BRIXEL_XDG_RECORD']\n"
             "with open(record + '.tmp', 'w') as f:\n"
             "    f.write(''.join(a + '\\0' for a in sys.argv[1:] + [str(os.getsid(0) == os.getpid()), str(os.getpid())]))\n"
             "os.rename(record + '.tmp', record)\n"
             "for _ in range(1200):  # never outlives the test by long\n"
             "    if os.path.exists(record + '.release'):\n"
             "        break\n"
             "    time.sleep(0.05)\n"
             "open(record + '.ended', 'w').close()\n");
  chmod(script.c_str(), 0755);
  const Arguments arguments = BuildXdgEmailArguments("Foto's", "$(id)", "jan@x.nl", {"/tmp/a b.jpg"});

  ASSERT_TRUE(StartXdgEmail(arguments));
  ASSERT_TRUE(AppearsSoon(temp_ / "arguments"));
  Arguments recorded = Recorded();
  ASSERT_GE(recorded.size(), 2u);
  const std::string client_pid = recorded.back();
  recorded.pop_back();
  Arguments expected(arguments.begin() + 1, arguments.end());
  expected.push_back("True");  // a session of its own
  EXPECT_EQ(recorded, expected);
  // Still running, and not our child: its parent is whoever adopted it.
  EXPECT_FALSE(std::filesystem::exists(temp_ / "arguments.ended"));
  const std::string stat = ReadBytes(std::filesystem::path("/proc") / client_pid / "stat");
  const std::size_t after_name = stat.rfind(')');
  ASSERT_NE(after_name, std::string::npos) << stat;
  std::istringstream fields(stat.substr(after_name + 1));
  std::string state;
  long parent = 0;
  fields >> state >> parent;
  EXPECT_NE(parent, static_cast<long>(getpid()));

  WriteBytes(temp_ / "arguments.release", "");
  EXPECT_TRUE(AppearsSoon(temp_ / "arguments.ended"));
}

TEST_F(XdgEmailTest, StartReportsAProgramThatCannotRun) {
  EXPECT_FALSE(StartXdgEmail({"brixel-no-such-program"}));
  EXPECT_FALSE(StartXdgEmail({}));
  // Not executable (named by its path, so that no other xdg-email on PATH is found).
  const std::string stand_in = (temp_ / "bin" / "xdg-email").string();
  WriteBytes(stand_in, "#!/bin/sh\nexit 0\n");
  chmod(stand_in.c_str(), 0644);
  EXPECT_FALSE(StartXdgEmail({stand_in, "--utf8"}));
  // Executable, but its interpreter is missing: the exec itself fails.
  WriteBytes(stand_in, "#!/no/such/interpreter\n");
  chmod(stand_in.c_str(), 0755);
  EXPECT_FALSE(StartXdgEmail({stand_in, "--utf8"}));
}

}  // namespace
}  // namespace brixel
