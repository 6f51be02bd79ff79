// Script address templates, percent-encoding and group folder names.
#include <gtest/gtest.h>

#include "common/Error.h"
#include "delivery/GroupFolderName.h"
#include "delivery/ScriptUrl.h"
#include "delivery/UrlEncoding.h"

namespace brixel {
namespace {

struct FilledTemplate {
  std::string url_template;
  std::vector<std::string> values;
  std::string expected;
};

TEST(FormatScriptUrl, FillsValuesInOrderPercentEncoded) {
  const std::vector<FilledTemplate> cases = {
      {"http://s.nl/add.php?foto=%s", {"foto 1.jpg"}, "http://s.nl/add.php?foto=foto%201.jpg"},
      {"f=%s", {"zon & zee.jpg"}, "f=zon%20%26%20zee.jpg"},
      {"f=%s", {"één.jpg"}, "f=%C3%A9%C3%A9n.jpg"},
      {"f=%s", {"AZaz09-._~"}, "f=AZaz09-._~"},
      {"f=%s", {"/?#%+=:@"}, "f=%2F%3F%23%25%2B%3D%3A%40"},
      {"x=100%%&f=%s", {"a"}, "x=100%&f=a"},
      {"%%%s%%", {"a"}, "%a%"},
      {"http://s.nl/klaar.php", {"a.jpg"}, "http://s.nl/klaar.php"},  // no %s: same address for every photo
      {"%s/%s", {"a", "b", "c"}, "a/b"},                              // values left over are ignored
      {"g=%s&o=%s&t=%s&d=%s&add=%s", {"groep", "mooie dag", "", "1-2-2024", "1"},
       "g=groep&o=mooie%20dag&t=&d=1-2-2024&add=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatScriptUrl(c.url_template, c.values), c.expected) << c.url_template;
}

// Every form of a text specifier takes a text value: the type letter in either case, an
// index, a width, left justification and a precision.
TEST(FormatScriptUrl, AcceptsEveryFormOfATextSpecifier) {
  const std::vector<FilledTemplate> cases = {
      {"f=%S", {"a b"}, "f=a%20b"},
      {"f=%0:s", {"a", "b"}, "f=a"},
      {"%1:s/%0:s/%s", {"a", "b"}, "b/a/b"},  // after an index the order goes on from the next value
      {"%1:s/%s", {"a", "b", "c"}, "b/c"},
      {"f=%5s", {"ab"}, "f=%20%20%20ab"},
      {"f=%-5s|", {"ab"}, "f=ab%20%20%20|"},
      {"f=%-s", {"ab"}, "f=ab"},
      {"f=%1s", {"abc"}, "f=abc"},                    // a width never cuts
      {"f=%.2s", {"abc"}, "f=ab"},                    // a precision does
      {"f=%.1s", {"één"}, "f=%C3%A9"},                // by characters, not bytes
      {"f=%4.2S", {"abc"}, "f=%20%20ab"},
      {"f=%3s", {"é"}, "f=%20%20%C3%A9"},
      {"f=%0:-4.3s|%%", {"abcdef"}, "f=abc%20|%"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatScriptUrl(c.url_template, c.values), c.expected) << c.url_template;
}

TEST(FormatScriptUrl, RefusesTemplatesItCannotFill) {
  const std::vector<FilledTemplate> cases = {
      {"f=%s&g=%s", {"a"}, ""},  // more %s than values
      {"f=%s", {}, ""},
      {"n=%d", {"1"}, ""},  // values that are not text
      {"n=%D", {"1"}, ""},
      {"n=%5d", {"1"}, ""},
      {"n=%0:x", {"1"}, ""},
      {"n=%*s", {"5", "1"}, ""},  // a width taken from the values is a number
      {"n=%.*s", {"5", "1"}, ""},
      {"n=%1:s", {"1"}, ""},      // an index past the values
      {"n=%s&m=%0:s&o=%s&p=%s", {"1", "2"}, ""},
      {"n=%:s", {"1"}, ""},
      {"n=%.s", {"1"}, ""},
      {"n=%5", {"1"}, ""},        // ends inside a specifier
      {"n=%99999999999s", {"1"}, ""},
      {"korting=10%", {"1"}, ""},  // a lone % at the end
      {"n=%\xC3\xA9", {"1"}, ""},
  };
  for (const auto& c : cases) {
    try {
      FormatScriptUrl(c.url_template, c.values);
      ADD_FAILURE() << "'" << c.url_template << "' was filled";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Format);
      EXPECT_EQ(std::string(e.what()).rfind("Invalid script address template '" + c.url_template + "'", 0), 0u)
          << e.what();
    }
  }
}

TEST(PercentEncode, KeepsOnlyUnreservedAndTheCharactersAskedFor) {
  EXPECT_EQ(PercentEncode("a b/c"), "a%20b%2Fc");
  EXPECT_EQ(PercentEncode("a b/c", "/"), "a%20b/c");
  EXPECT_EQ(PercentEncode(std::string("\x00\x7F\xFF", 3)), "%00%7F%FF");
}

TEST(SafeGroupFolderName, KeepsLettersDigitsDashAndUnderscore) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Zomer 2024", "Zomer_2024"},
      {"Ideeën & café!", "Ideeen_cafe"},
      {"Straße", "Strasse"},
      {"  Vakantie -- Frankrijk  ", "Vakantie_--_Frankrijk"},
      {"a/../b", "a_b"},
      {"foto_", "foto_"},
      {"x×y", "x_y"},
      {"", "groep"},
      {" .,!? ", "groep"},
      {"日本", "groep"},
      {std::string(100, 'a'), std::string(64, 'a')},
      {std::string(63, 'a') + " b", std::string(63, 'a')},  // cut after the separator: no trailing '_'
  };
  for (const auto& [title, expected] : cases) EXPECT_EQ(SafeGroupFolderName(title), expected) << title;
}

}  // namespace
}  // namespace brixel
