// A detached program reports how it ended, even though it is not our child.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "common/DetachedProgram.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::TempDir;
using test::WriteBytes;

struct ExitCase {
  const char* script;
  std::optional<int> exit_code;
};

class DetachedProgramExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(DetachedProgramExitTest, ReportsTheExitCode) {
  TempDir dir;
  const std::string program = (dir / "programma").string();
  WriteBytes(program, GetParam().script);
  chmod(program.c_str(), 0755);

  DetachedProgram started = DetachedProgram::Start({program, "een argument"});
  ASSERT_TRUE(started.Started());
  // The descriptor becomes readable once the program has ended.
  pollfd end{started.EndDescriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&end, 1, -1), 1);
  EXPECT_EQ(started.TakeExitCode(), GetParam().exit_code);
  EXPECT_FALSE(started.TakeExitCode());  // taken once
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DetachedProgramExitTest,
    testing::Values(ExitCase{"#!/bin/sh\nexit 0\n", 0},
                    // xdg-email's "a required tool could not be found"
                    ExitCase{"#!/bin/sh\nexit 3\n", 3},
                    // the argument arrives as one
                    ExitCase{"#!/bin/sh\n[ \"$1\" = \"een argument\" ] && exit 7\nexit 1\n", 7},
                    // ended by a signal: no exit code
                    ExitCase{"#!/bin/sh\nkill -KILL $$\n", std::nullopt}));

TEST(DetachedProgramTest, NotStartedHasNothingToWatch) {
  DetachedProgram missing = DetachedProgram::Start({"brixel-no-such-program"});
  EXPECT_FALSE(missing.Started());
  EXPECT_EQ(missing.EndDescriptor(), -1);
  EXPECT_FALSE(missing.TakeExitCode());
  EXPECT_FALSE(DetachedProgram::Start({}).Started());
}

}  // namespace
}  // namespace brixel
