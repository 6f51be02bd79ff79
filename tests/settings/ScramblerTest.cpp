// The stored-value scrambler: packing examples, the running key and the round trip.
#include "settings/Scrambler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>

namespace brixel {
namespace {

struct PackCase {
  std::string plain;
  std::string packed;
};

class PackTextTest : public testing::TestWithParam<PackCase> {};

TEST_P(PackTextTest, PacksLeastSignificantDigitFirstAndUnpacksBack) {
  const PackCase& c = GetParam();
  EXPECT_EQ(PackText(c.plain), c.packed);
  EXPECT_EQ(UnpackText(c.packed), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Examples, PackTextTest,
                         testing::Values(PackCase{"", ""}, PackCase{"a", "hB"}, PackCase{"ab", "hJG"},
                                         PackCase{"abc", "hJ2Y"}, PackCase{"abcd", "hJ2YkB"},
                                         PackCase{std::string("\0\xFF", 2), "A8P"}));

struct UnpackCase {
  std::string stored;
  std::string bytes;
};

class UnpackTextTest : public testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackTextTest, HandEditedTexts) { EXPECT_EQ(UnpackText(GetParam().stored), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(
    Examples, UnpackTextTest,
    testing::Values(UnpackCase{"//", "\xFF"},                               // bits above the byte are dropped
                    UnpackCase{"hJ==", std::string("\x61\x02\x00", 3)},     // "=" counts as "A"
                    UnpackCase{"hJ  ", std::string("\x61\x02\x00", 3)},     // so does a blank
                    UnpackCase{"hJ2YX", "abc"},                             // a lone last character is ignored
                    UnpackCase{"X", ""}));

TEST(Scrambler, StoredLengthFollowsTheGroups) {
  for (const auto& [n, expected] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {65535, 87380}}) {
    EXPECT_EQ(EncodeStoredValue(std::string(n, 'x'), ScrambleConstants{}).size(), expected) << n;
  }
}

TEST(Scrambler, EmptyValueForAnyKey) {
  for (std::uint16_t key : {0, 1, 0x8000, 0xFFFF}) {
    ScrambleConstants c;
    c.key = key;
    EXPECT_EQ(EncodeStoredValue("", c), "");
    EXPECT_EQ(DecodeStoredValue("", c), "");
  }
}

TEST(Scrambler, RunningKeyUsesTheCipherByte) {
  // Worked by hand with key 0x1234, multiplier 0x0100, addend 5. The multiplier moves the
  // low byte of K + c into the high byte, so the next XOR shows which byte the key took.
  // byte 0: 'A' (0x41) ^ 0x12 = 0x53; key = (0x1234 + 0x53) * 0x100 + 5 = 0x8705
  // byte 1: 'B' (0x42) ^ 0x87 = 0xC5; key = (0x8705 + 0xC5) * 0x100 + 5 = 0xCA05
  // byte 2: 'C' (0x43) ^ 0xCA = 0x89.
  // Updating with the plain byte instead would give key 0x7505 after byte 0 and 0x37 for
  // byte 1.
  const ScrambleConstants c{0x1234, 0x0100, 5};
  EXPECT_EQ(ScrambleText("ABC", c), "\x53\xC5\x89");
  EXPECT_EQ(UnscrambleText("\x53\xC5\x89", c), "ABC");
}

// Known answers with the built-in constants: a change of the key update, the packing or a
// constant would make every stored FTP value unreadable, so it must fail here.
struct KnownAnswer {
  const char* plain;
  const char* stored;
};

class DefaultConstantsTest : public testing::TestWithParam<KnownAnswer> {};

TEST_P(DefaultConstantsTest, EncodeAndDecodeTheKnownAnswer) {
  EXPECT_EQ(EncodeStoredValue(GetParam().plain, ScrambleConstants::Defaults()), GetParam().stored);
  EXPECT_EQ(DecodeStoredValue(GetParam().stored, ScrambleConstants::Defaults()), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Values, DefaultConstantsTest,
                         testing::Values(KnownAnswer{"secret", "YxKsU60d"},
                                         KnownAnswer{"ftp.example.nl", "Nld5rByGks7hEKIVgKC"}));

TEST(Scrambler, KeyArithmeticWrapsAt16Bits) {
  const ScrambleConstants c{0xFFFF, 0xFFFF, 0xFFFF};
  const std::string plain("\xFF\x00\x7F\x80", 4);
  EXPECT_EQ(UnscrambleText(ScrambleText(plain, c), c), plain);
}

TEST(Scrambler, ChangedCharacterChangesItsByteAndTheKeysAfterIt) {
  const ScrambleConstants c{};
  const std::string plain = "secret";
  std::string stored = EncodeStoredValue(plain, c);
  ASSERT_EQ(stored.size(), 8u);
  // The third character holds bits 12..17: the high half of byte 1 and part of byte 2.
  stored[2] = stored[2] == 'A' ? 'B' : 'A';
  const std::string decoded = DecodeStoredValue(stored, c);
  ASSERT_EQ(decoded.size(), plain.size());
  EXPECT_EQ(decoded[0], plain[0]);
  EXPECT_NE(decoded[1], plain[1]);
  EXPECT_NE(decoded.substr(2), plain.substr(2));
}

TEST(Scrambler, RoundTripOfRandomBytesForSeveralConstants) {
  std::mt19937 random(20080305);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::vector<ScrambleConstants> constant_sets{
      ScrambleConstants{}, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {1, 2, 3}, {0xBEEF, 0x8E35, 0}};
  std::vector<std::string> values{std::string(1, '\0'), std::string(1, '\xFF'), std::string(3, '\0'),
                                  std::string(5, '\xFF')};
  for (std::size_t length : {1, 2, 3, 4, 5, 6, 7, 100, 2047, 65535}) {
    std::string value(length, '\0');
    for (char& b : value) b = static_cast<char>(byte(random));
    values.push_back(value);
  }
  for (const ScrambleConstants& c : constant_sets) {
    for (const std::string& value : values) {
      const std::string stored = EncodeStoredValue(value, c);
      EXPECT_EQ(stored.find_first_not_of(kPackAlphabet), std::string::npos);
      EXPECT_EQ(DecodeStoredValue(stored, c), value) << "key " << c.key << " length " << value.size();
    }
  }
}

TEST(Scrambler, OtherConstantsDecodeToOtherText) {
  ScrambleConstants other;
  other.key ^= 0x0100;
  EXPECT_NE(DecodeStoredValue(EncodeStoredValue("ftp.example.nl", {}), other), "ftp.example.nl");
}

class ScrambleEnvironmentTest : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("BRIXEL_SCRAMBLE_KEY");
    unsetenv("BRIXEL_SCRAMBLE_MULTIPLIER");
    unsetenv("BRIXEL_SCRAMBLE_ADDEND");
  }
};

TEST_F(ScrambleEnvironmentTest, DefaultsWithoutVariables) {
  TearDown();
  // Without variables, values stored by earlier versions still decode.
  const ScrambleConstants c = ScrambleConstants::FromEnvironment();
  EXPECT_EQ(EncodeStoredValue("secret", c), "YxKsU60d");
  EXPECT_EQ(DecodeStoredValue("Nld5rByGks7hEKIVgKC", c), "ftp.example.nl");
}

TEST_F(ScrambleEnvironmentTest, ValidValuesOverrideInvalidOnesAreIgnored) {
  const ScrambleConstants d = ScrambleConstants::Defaults();
  struct Case {
    const char* text;
    std::uint16_t expected;
  };
  for (const Case& c : {Case{"12345", 12345}, Case{"0x00ff", 0xFF}, Case{"0XBEEF", 0xBEEF}, Case{"65535", 65535},
                        Case{"0", 0}, Case{"65536", d.key}, Case{"-1", d.key}, Case{"12a", d.key},
                        Case{"", d.key}, Case{"0x", d.key}, Case{" 5", d.key}, Case{"0x10000", d.key}}) {
    setenv("BRIXEL_SCRAMBLE_KEY", c.text, 1);
    EXPECT_EQ(ScrambleConstants::FromEnvironment().key, c.expected) << c.text;
  }
  setenv("BRIXEL_SCRAMBLE_MULTIPLIER", "7", 1);
  setenv("BRIXEL_SCRAMBLE_ADDEND", "0x9", 1);
  const ScrambleConstants c = ScrambleConstants::FromEnvironment();
  EXPECT_EQ(c.multiplier, 7);
  EXPECT_EQ(c.addend, 9);
}

}  // namespace
}  // namespace brixel
