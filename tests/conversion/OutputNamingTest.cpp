// Output names: generated names and their example, unique names, extensions and target paths.
#include "conversion/OutputNaming.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

// One FileNameWithoutExt case: the input name or path and the stem expected from it.
struct WithoutExtCase {
  const char* name;
  const char* expected;
};

class FileNameWithoutExtTest : public testing::TestWithParam<WithoutExtCase> {};

// The input is streamed into the failure message, so a failing case shows which name it was.
TEST_P(FileNameWithoutExtTest, CutsAtTheLastDotOfTheName) {
  EXPECT_EQ(FileNameWithoutExt(GetParam().name), GetParam().expected) << GetParam().name;
}

// The cut is at the last dot only, so "scan.2009.bmp" keeps "scan.2009". A name without a dot is
// returned whole. ".jpg" has nothing before its dot and gives an empty stem. Folder parts are
// dropped up to the last '/'. In the final case the folder "/fotos/" goes first, and then the
// single dot cuts off ".v2:x".
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameWithoutExtTest,
    testing::Values(WithoutExtCase{"IMG_0001.JPG", "IMG_0001"}, WithoutExtCase{"scan.2009.bmp", "scan.2009"},
                    WithoutExtCase{"readme", "readme"}, WithoutExtCase{"strand.JPG", "strand"},
                    WithoutExtCase{"/home/jan/duin.bmp", "duin"}, WithoutExtCase{"map.d/readme", "readme"},
                    WithoutExtCase{".jpg", ""}, WithoutExtCase{"", ""},
                    // Only "/" separates folders: ':' and '\\' belong to the name.
                    WithoutExtCase{"Shot 12:30:45.jpg", "Shot 12:30:45"}, WithoutExtCase{"C:foto.jpg", "C:foto"},
                    WithoutExtCase{"back\\slash.png", "back\\slash"},
                    WithoutExtCase{"/fotos/12:30.v2:x", "12:30"}));

// A generated name is built from the prefix, an optional stem, the number and the appendix. It
// always ends in the rule's extension, never the source's, so "strand.JPG" and "duin.bmp" both end
// in ".jpeg". A negative number keeps its minus sign.
TEST(OutputNaming, GeneratedNamesCountOnAndKeepTheChosenExtension) {
  GeneratedNameRule rule;
  rule.prefix = "vak";
  rule.appendix = "_nl";
  rule.extension = ".jpeg";
  EXPECT_EQ(MakeGeneratedName(rule, "strand.JPG", 7), "vak7_nl.jpeg");
  EXPECT_EQ(MakeGeneratedName(rule, "duin.bmp", 8), "vak8_nl.jpeg");
  EXPECT_EQ(MakeGeneratedName(rule, "duin.bmp", -2), "vak-2_nl.jpeg");
  // FileNameExampleText takes the number as text and builds the same shape of name behind
  // "Voorbeeld: ".
  EXPECT_EQ(FileNameExampleText(rule, "7"), "Voorbeeld: vak7_nl.jpeg");

  rule.include_file_name = true;
  // With include_file_name, the stem sits between prefix and number with no separator. For
  // example, stem "Shot 12:30:45" and number 457 run together as "Shot 12:30:45457".
  EXPECT_EQ(MakeGeneratedName(rule, "strand.JPG", 7), "vakstrand7_nl.jpeg");
  EXPECT_EQ(MakeGeneratedName(rule, "duin.bmp", 8), "vakduin8_nl.jpeg");
  EXPECT_EQ(MakeGeneratedName(rule, "Shot 12:30:45.jpg", 457), "vakShot 12:30:45457_nl.jpeg");
  // Because no real file is known here, the example uses the placeholder stem "bestandsnaam".
  EXPECT_EQ(FileNameExampleText(rule, "7"), "Voorbeeld: vakbestandsnaam7_nl.jpeg");

  // A default rule has an empty prefix and appendix and uses ".jpg", so the name is just the
  // number.
  EXPECT_EQ(MakeGeneratedName(GeneratedNameRule{}, "x.gif", 0), "0.jpg");
  EXPECT_EQ(FileNameExampleText(GeneratedNameRule{}, "0"), "Voorbeeld: 0.jpg");
}

// A unique name is the stamp text, then the index with no separator, then ".jpg". For example,
// stamp "2009030514710" with index 12 gives "200903051471012.jpg".
TEST(OutputNaming, UniqueNameIsStampIndexAndJpg) {
  EXPECT_EQ(MakeUniqueName(0, "200903051479"), "2009030514790.jpg");
  EXPECT_EQ(MakeUniqueName(12, "2009030514710"), "200903051471012.jpg");
  // The one-argument form supplies its own stamp, so only its digits-only shape and the index
  // suffix can be checked.
  const std::string now = MakeUniqueName(3);
  EXPECT_TRUE(now.ends_with("3.jpg"));
  EXPECT_EQ(now.substr(0, now.size() - 4).find_first_not_of("0123456789"), std::string::npos);
}

// NormalizeNumberText returns its input unchanged when ParseWholeNumber accepts it, and "0"
// otherwise. Accepted forms include a sign and the "$" and "0x" prefixes, up to 2147483647.
// Rejected forms include the empty text, blanks, decimals, trailing letters, a lone sign and
// 2147483648.
TEST(OutputNaming, NormalizeNumberTextKeepsWholeNumbersOnly) {
  for (const char* kept : {"650", "0", "-5", "+5", "$10", "0x10", "2147483647"}) {
    EXPECT_EQ(NormalizeNumberText(kept), kept);
  }
  for (const char* zeroed : {"", "12a", " 650", "650 ", "6.5", "abc", "2147483648", "-"}) {
    EXPECT_EQ(NormalizeNumberText(zeroed), "0") << zeroed;
  }
  EXPECT_EQ(ParseWholeNumber("-5"), -5);
  // The "$" prefix reads the digits as hexadecimal, so "$10" is 16.
  EXPECT_EQ(ParseWholeNumber("$10"), 16);
  EXPECT_EQ(ParseWholeNumber("12a"), std::nullopt);
}

// One WithJpgExtension case: the input name and the expected result.
struct JpgCase {
  const char* name;
  const char* expected;
};

class WithJpgExtensionTest : public testing::TestWithParam<JpgCase> {};

// The text after the last dot is replaced by lowercase "jpg", whatever its case. A name without a
// dot gets ".jpg" appended, and a trailing dot just receives "jpg".
TEST_P(WithJpgExtensionTest, ReplacesOrAppends) { EXPECT_EQ(WithJpgExtension(GetParam().name), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Names, WithJpgExtensionTest,
    testing::Values(JpgCase{"strand.bmp", "strand.jpg"}, JpgCase{"a", "a.jpg"}, JpgCase{"vak7_nl.jpeg", "vak7_nl.jpg"},
                    JpgCase{"x.JPEG", "x.jpg"}, JpgCase{"duin.jpg", "duin.jpg"},
                    JpgCase{"scan.2009.gif", "scan.2009.jpg"}, JpgCase{"trailing.", "trailing.jpg"}));

// A separator is added only when the folder lacks one. The name goes through the same extension
// change as WithJpgExtension.
TEST(OutputNaming, TargetPathJoinsFolderAndJpgName) {
  EXPECT_EQ(TargetPathFor("/home/jan/fotos/", "strand.bmp"), std::filesystem::path("/home/jan/fotos/strand.jpg"));
  EXPECT_EQ(TargetPathFor("/home/jan/fotos", "vak7_nl.jpeg"), std::filesystem::path("/home/jan/fotos/vak7_nl.jpg"));
  // A name that starts with "/" stays inside the folder instead of replacing it.
  EXPECT_EQ(TargetPathFor("/home/jan/fotos/", "/etc/passwd").string(), "/home/jan/fotos//etc/passwd.jpg");
}

}  // namespace
}  // namespace brixel
