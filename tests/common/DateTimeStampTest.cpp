// The compact date-time stamp: padded month and day, unpadded time.
#include "common/DateTimeStamp.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

// tm_year counts from 1900 and tm_mon from 0, so At(2008, 3, 5, …) stores tm_year 108 and tm_mon
// 2. Every other field stays zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(DateTimeStamp, Examples) {
  // The date is always padded to eight digits, while hour, minute and second are not padded. So
  // 9:07:03 adds "973", giving 11 characters.
  EXPECT_EQ(DateTimeStamp(At(2008, 3, 5, 9, 7, 3)), "20080305973");
  EXPECT_EQ(DateTimeStamp(At(2009, 3, 5, 14, 7, 9)), "200903051479");
  EXPECT_EQ(DateTimeStamp(At(2009, 12, 31, 23, 59, 59)), "20091231235959");
  EXPECT_EQ(DateTimeStamp(At(2010, 1, 1, 0, 0, 0)), "20100101000");
}

TEST(DateTimeStamp, NowIsDigitsOnly) {
  const std::string now = DateTimeStamp();
  // The length runs from 8 date digits plus 3 time digits (11) to 8 plus 6 (14).
  EXPECT_GE(now.size(), 11u);
  EXPECT_LE(now.size(), 14u);
  EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace brixel
