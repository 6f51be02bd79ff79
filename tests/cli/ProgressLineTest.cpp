// The progress bar's text and the JSON line of brixel-batch, as pure functions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/JsonLine.h"
#include "cli/ProgressBar.h"

namespace brixel::cli {
namespace {

struct LineCase {
  const char* name;
  int done, total;
  double elapsed;
  int columns;
  const char* expected;
};

class ProgressLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, Formats) {
  const LineCase& c = GetParam();
  const std::string line = FormatProgressLine(c.done, c.total, c.elapsed, c.columns);
  EXPECT_EQ(line, c.expected);
  EXPECT_LT(static_cast<int>(line.size()), c.columns) << "the last column is never written";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTest,
    ::testing::Values(
        // Nothing done yet: no speed to tell, and the arrow at the start.
        LineCase{"Start", 0, 40, 0.0, 80,
                 "[>                                       ]  0/40  -- photos/s  --:-- left"},
        // 10 of 40 in 4 s: 2.5 a second, 30 left take 12 s.
        LineCase{"Quarter", 10, 40, 4.0, 80,
                 "[==========>                             ]  10/40  2.5 photos/s  0:12 left"},
        LineCase{"Done", 7, 7, 2.0, 80,
                 "[========================================]  7/7  3.5 photos/s  0:00 left"},
        // A narrow terminal gets a shorter bar...
        LineCase{"Narrow", 1, 4, 1.0, 50, "[====>            ]  1/4  1.0 photos/s  0:03 left"},
        // ...a very narrow one only the numbers, cut to fit.
        LineCase{"NoRoomForTheBar", 1, 4, 1.0, 30, "1/4  1.0 photos/s  0:03 left"},
        LineCase{"Cut", 1, 4, 1.0, 12, "1/4  1.0 ph"},
        // Slow photos: time left in hours.
        LineCase{"Hours", 1, 1000, 10.0, 80,
                 "[>                                       ]  1/1000  0.1 photos/s  2:46:30 left"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatDurationTest, MinutesSecondsAndHours) {
  EXPECT_EQ(FormatDuration(0), "0:00");
  EXPECT_EQ(FormatDuration(59.4), "0:59");
  EXPECT_EQ(FormatDuration(59.6), "1:00");
  EXPECT_EQ(FormatDuration(3599), "59:59");
  EXPECT_EQ(FormatDuration(3600), "1:00:00");
  EXPECT_EQ(FormatDuration(-3), "0:00");
}

TEST(PhotoJsonLineTest, ConvertedPhotoHasEveryMemberInOrder) {
  const std::string line =
      PhotoJsonLine({"in/a.png", "out/a.jpg", 640, 480, 51234, "converted", {}, "jpeg", 71, std::string("met")});
  EXPECT_EQ(line, R"({"source":"in/a.png","target":"out/a.jpg","width":640,"height":480,"bytes":51234,)"
                  R"("status":"converted","error":null,"format":"jpeg","quality":71,"budget":"met"})");
}

struct EscapeCase {
  const char* name;
  std::string source;
  std::string expected_json;  // how "source" is written
  std::string expected_text;  // what a JSON reader gets back
};

class JsonEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscapeTest, SourceNameReadsBack) {
  const EscapeCase& c = GetParam();
  const std::string line = PhotoJsonLine({c.source, {}, {}, {}, {}, "failed", "not a file", "jpeg", {}, {}});
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one object, one line";
  EXPECT_NE(line.find("\"source\":\"" + c.expected_json + "\""), std::string::npos) << line;
  const nlohmann::json parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["source"], c.expected_text);
  EXPECT_TRUE(parsed["target"].is_null());
  EXPECT_TRUE(parsed["bytes"].is_null());
  EXPECT_EQ(parsed["error"], "not a file");
}

INSTANTIATE_TEST_SUITE_P(
    Names, JsonEscapeTest,
    ::testing::Values(EscapeCase{"Plain", "a b.jpg", "a b.jpg", "a b.jpg"},
                      EscapeCase{"QuoteAndBackslash", "say \"cheese\"\\.jpg", R"(say \"cheese\"\\.jpg)",
                                 "say \"cheese\"\\.jpg"},
                      EscapeCase{"LineBreakAndTab", "two\nlines\t.jpg", R"(two\nlines\t.jpg)",
                                 "two\nlines\t.jpg"},
                      EscapeCase{"OtherControl", std::string("bell\x07.jpg"), R"(bell\u0007.jpg)",
                                 std::string("bell\x07.jpg")},
                      EscapeCase{"Utf8KeptAsItIs", "caf\xc3\xa9 \xe2\x82\xac.jpg",
                                 "caf\xc3\xa9 \xe2\x82\xac.jpg", "caf\xc3\xa9 \xe2\x82\xac.jpg"},
                      // Latin-1 bytes in a file name are not UTF-8: replaced, never passed through.
                      EscapeCase{"NotUtf8", "caf\xe9.jpg", "caf\xef\xbf\xbd.jpg", "caf\xef\xbf\xbd.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brixel::cli
