// The sizes --max-size takes.
#include <gtest/gtest.h>

#include "cli/BatchOptions.h"

namespace brixel::cli {
namespace {

TEST(ByteSizeTest, BytesKilobytesAndMegabytes) {
  EXPECT_EQ(ParseByteSize("150000"), 150000u);
  EXPECT_EQ(ParseByteSize("200k"), 200u * 1024);
  EXPECT_EQ(ParseByteSize("200K"), 200u * 1024);
  // The M suffix multiplies by 1024 × 1024, so 1.5M is 1.5 × 1048576 = 1572864 bytes, which equals
  // 1536 × 1024.
  EXPECT_EQ(ParseByteSize("1.5M"), 1536u * 1024);
  EXPECT_EQ(ParseByteSize("0"), 0u);
  // The rejected cases cover: no digits, a fraction without a suffix, a missing digit on either
  // side of the point, two points, a sign, the G suffix, a space, and a value too large for the
  // result type.
  for (const char* bad : {"", "k", "1.5", ".5k", "5.k", "1.2.3M", "-1", "2G", "1 k", "99999999999999M"}) {
    EXPECT_EQ(ParseByteSize(bad), std::nullopt) << bad;
  }
}

TEST(ByteSizeTest, BoxesOfTheCallInOrder) {
  // The box from -W 800 comes first as 800x0, then each --size in call order, with the capital X
  // written lowercase by Name().
  const Command c = ParseCommandLine({"-o", "uit", "-W", "800", "--size", "1600x0", "--size", "320X320", "a.jpg"}, 1);
  ASSERT_EQ(c.options.boxes.size(), 3u);
  EXPECT_EQ(c.options.boxes[0].Name(), "800x0");
  EXPECT_EQ(c.options.boxes[1].Name(), "1600x0");
  EXPECT_EQ(c.options.boxes[2].Name(), "320x320");
  // An empty format field between the colons gives Jpeg while the size after it still applies.
  const Command own = ParseCommandLine({"-o", "uit", "--size", "1600x0:webp:300k", "--size", "320x320::50k", "a.jpg"}, 1);
  ASSERT_EQ(own.options.boxes.size(), 2u);
  EXPECT_EQ(own.options.FormatOf(own.options.boxes[0]), OutputFormat::Webp);
  EXPECT_EQ(own.options.MaxBytesOf(own.options.boxes[0]), 300u * 1024);
  EXPECT_EQ(own.options.FormatOf(own.options.boxes[1]), OutputFormat::Jpeg);
  EXPECT_EQ(own.options.MaxBytesOf(own.options.boxes[1]), 50u * 1024);
  EXPECT_THROW(ParseCommandLine({"-o", "uit", "--size", "1600x0:gif", "a.jpg"}, 1), UsageError);
  EXPECT_THROW(ParseCommandLine({"-o", "uit", "--size", "1600x0:webp:veel", "a.jpg"}, 1), UsageError);
  // A single --size yields exactly one box, with nothing added beside it.
  const Command only = ParseCommandLine({"-o", "uit", "--size", "1600x0", "a.jpg"}, 1);
  ASSERT_EQ(only.options.boxes.size(), 1u);
  EXPECT_EQ(only.options.boxes[0].width, 1600);
}

}  // namespace
}  // namespace brixel::cli
