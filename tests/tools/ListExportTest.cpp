// Lines of the list export: templates, placeholder matching, values and escaping.
#include "tools/ListExport.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

// Names are listed in the same order as the indices `ExportKindFromIndex` takes: 3 is XML, and an
// index out of range such as -1 falls back to the first kind.
TEST(ListExport, KindsAndTheirTemplatesInListOrder) {
  const auto& names = ExportKindNames();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "FOTOS");
  EXPECT_EQ(names[1], "FOTOS + MAP");
  EXPECT_EQ(names[2], "HTML");
  EXPECT_EQ(names[3], "XML");
  EXPECT_EQ(ExportTemplate(ExportKind::Fotos), "<bestandsnaam>");
  EXPECT_EQ(ExportTemplate(ExportKind::FotosPlusMap), "<bestandsnaam>");
  EXPECT_EQ(ExportTemplate(ExportKind::Html),
            R"(<img src="/fotos/<bestandsnaam>" border="0" alt="Mijn foto" title="Mijn foto">)");
  EXPECT_EQ(ExportTemplate(ExportKind::Xml), "<img><bestandsnaam></img>");
  EXPECT_EQ(ExportKindFromIndex(3), ExportKind::Xml);
  EXPECT_EQ(ExportKindFromIndex(-1), ExportKind::Fotos);
}

// `label` becomes the test's name, so each must be unique and made only of letters, digits and
// underscores.
struct LineCase {
  const char* label;
  std::string_view template_text;
  ExportKind kind;
  std::string_view folder;
  std::string_view file_name;
  std::string_view expected;
};

class ExportLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ExportLineTest, FillsTheTemplate) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ExportLine(c.template_text, c.kind, c.folder, c.file_name), c.expected);
}

// The shipped HTML template, shared by several cases so they follow it if it changes.
const std::string_view kHtml = ExportTemplate(ExportKind::Html);

// The kind alone picks the value: FOTOS gives the bare name, FOTOS + MAP the folder and name, with
// a slash added only when the folder lacks one, and HTML and XML the name escaped for markup. The
// placeholder is matched regardless of case at every place it occurs, an unclosed one stays as
// text, and an inserted value is never scanned again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportLineTest,
    testing::Values(
        LineCase{"PlainName", "<bestandsnaam>", ExportKind::Fotos, "/home/an/fotos", "a.jpg", "a.jpg"},
        LineCase{"FullPathAddsSlash", "<bestandsnaam>", ExportKind::FotosPlusMap, "/home/an/fotos", "a.jpg",
                 "/home/an/fotos/a.jpg"},
        LineCase{"FullPathKeepsSlash", "<bestandsnaam>", ExportKind::FotosPlusMap, "/home/an/fotos/", "a.jpg",
                 "/home/an/fotos/a.jpg"},
        LineCase{"HtmlTemplate", kHtml, ExportKind::Html, "/x", "a.jpg",
                 R"(<img src="/fotos/a.jpg" border="0" alt="Mijn foto" title="Mijn foto">)"},
        LineCase{"XmlTemplate", "<img><bestandsnaam></img>", ExportKind::Xml, "/x", "a.jpg",
                 "<img>a.jpg</img>"},
        LineCase{"PlaceholderTwice", "<bestandsnaam>|<bestandsnaam>", ExportKind::Fotos, "/x", "a.jpg",
                 "a.jpg|a.jpg"},
        LineCase{"PlaceholderInCapitals", "[<BESTANDSNAAM>] [<BestandsNaam>]", ExportKind::Fotos, "/x", "a.jpg",
                 "[a.jpg] [a.jpg]"},
        LineCase{"NoPlaceholder", "vaste tekst", ExportKind::Fotos, "/x", "a.jpg", "vaste tekst"},
        LineCase{"BrokenPlaceholderStays", "<bestandsnaam <bestandsnaam", ExportKind::Fotos, "/x", "a.jpg",
                 "<bestandsnaam <bestandsnaam"},
        // The value follows the kind, not the template: an HTML tag gets the full local path.
        LineCase{"FullPathInEditedHtmlTemplate", kHtml, ExportKind::FotosPlusMap, "/home/an", "a.jpg",
                 R"(<img src="/fotos//home/an/a.jpg" border="0" alt="Mijn foto" title="Mijn foto">)"},
        LineCase{"HtmlEscapesName", kHtml, ExportKind::Html, "/x", R"(a"&<b>'.jpg)",
                 R"(<img src="/fotos/a&quot;&amp;&lt;b&gt;&#39;.jpg" border="0" alt="Mijn foto" title="Mijn foto">)"},
        LineCase{"XmlEscapesName", "<img><bestandsnaam></img>", ExportKind::Xml, "/x", R"(a"&<b>.jpg)",
                 "<img>a&quot;&amp;&lt;b&gt;.jpg</img>"},
        LineCase{"FotosKeepsNameAsIs", "<bestandsnaam>", ExportKind::Fotos, "/x", R"(a"&<b>.jpg)",
                 R"(a"&<b>.jpg)"},
        LineCase{"FullPathKeepsNameAsIs", "<bestandsnaam>", ExportKind::FotosPlusMap, "/a&b", R"(a"&<b>.jpg)",
                 R"(/a&b/a"&<b>.jpg)"},
        // A name that itself reads like the placeholder is inserted once, not expanded again.
        LineCase{"ValueNotRescanned", "<bestandsnaam>-<bestandsnaam>", ExportKind::Fotos, "/x",
                 "<bestandsnaam>", "<bestandsnaam>-<bestandsnaam>"},
        LineCase{"EmptyTemplate", "", ExportKind::Html, "/x", "a.jpg", ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// Lines are joined with CR LF between them and none after the last; an empty list gives empty
// text.
TEST(ListExport, ExportTextJoinsWithCarriageReturnLineFeed) {
  EXPECT_EQ(ExportText({}), "");
  EXPECT_EQ(ExportText({"a.jpg"}), "a.jpg");
  EXPECT_EQ(ExportText({"a.jpg", "b.jpg", "c.jpg"}), "a.jpg\r\nb.jpg\r\nc.jpg");
}

}  // namespace
}  // namespace brixel
