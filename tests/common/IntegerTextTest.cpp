// Whole-number parsing: decimal range, hexadecimal forms, refusals.
#include "common/IntegerText.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

struct Case {
  const char* text;
  // nullopt marks a text that must be refused; any other value is the exact result expected.
  std::optional<std::int32_t> expected;
};

class ParseIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(ParseIntegerTest, AcceptsOnlyWholeNumbers) { EXPECT_EQ(ParseInteger(GetParam().text), GetParam().expected) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerTest,
    testing::Values(Case{"0", 0}, Case{"650", 650}, Case{"-5", -5}, Case{"+12", 12}, Case{"007", 7},
                    Case{"2147483647", INT32_MAX}, Case{"-2147483648", INT32_MIN}, Case{"2147483648", std::nullopt},
                    Case{"99999999999999999999", std::nullopt}, Case{"$10", 16}, Case{"$ff", 255},
                    Case{"0x10", 16}, Case{"0XfF", 255}, Case{"$FFFFFFFF", -1}, Case{"-$10", -16},
                    Case{"$100000000", std::nullopt}, Case{"", std::nullopt}, Case{"-", std::nullopt},
                    Case{"$", std::nullopt}, Case{"0x", std::nullopt}, Case{"12a", std::nullopt},
                    Case{" 5", std::nullopt}, Case{"5 ", std::nullopt}, Case{"1.0", std::nullopt},
                    Case{"--5", std::nullopt}, Case{"+-5", std::nullopt}));

TEST(IntegerText, DecimalAndHexParts) {
  // The decimal part knows no "$" prefix, and "-0" is accepted as 0.
  EXPECT_EQ(ParseDecimalInt32("$10"), std::nullopt);
  EXPECT_EQ(ParseDecimalInt32("-0"), 0);
  EXPECT_EQ(ParseHexInt32("00000000000010"), 16);  // leading zeros do not count against 32 bits
  // The hex part takes bare digits only: a sign is refused, and so is an empty text.
  EXPECT_EQ(ParseHexInt32("-1"), std::nullopt);
  EXPECT_EQ(ParseHexInt32(""), std::nullopt);
}

}  // namespace
}  // namespace brixel
