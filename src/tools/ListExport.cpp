// Template filling for the list export, with markup escaping for the tag kinds.
#include "tools/ListExport.h"

#include <cstddef>

namespace brixel {
namespace {

// Indexed by the ExportKind value cast to size_t, so the order must match the enum: Fotos 0,
// FotosPlusMap 1, Html 2, Xml 3.
constexpr std::array<std::string_view, 4> kKindNames = {"FOTOS", "FOTOS + MAP", "HTML", "XML"};
// Same index as kKindNames. Each template holds the placeholder in lower case, which PlaceholderAt
// matches directly; the two list kinds are the bare placeholder.
constexpr std::array<std::string_view, 4> kTemplates = {
    "<bestandsnaam>",
    "<bestandsnaam>",
    R"(<img src="/fotos/<bestandsnaam>" border="0" alt="Mijn foto" title="Mijn foto">)",
    "<img><bestandsnaam></img>",
};

// Only A–Z change, so bytes of UTF-8 multibyte letters (0x80 and up) pass through as they are and
// can never match the placeholder by folding.
char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Only the template side is lowered; kExportPlaceholder is all lower case, so "<BestandsNaam>"
// matches as well.
bool PlaceholderAt(std::string_view text, std::size_t pos) {
  // The caller keeps pos < size, so the subtraction cannot wrap. For "ab<best" at pos 2 only 5
  // characters remain, fewer than the placeholder's 14, so the answer is false.
  if (text.size() - pos < kExportPlaceholder.size()) return false;
  for (std::size_t i = 0; i < kExportPlaceholder.size(); ++i) {
    if (AsciiLower(text[pos + i]) != kExportPlaceholder[i]) return false;
  }
  return true;
}

}  // namespace

const std::array<std::string_view, 4>& ExportKindNames() { return kKindNames; }

// Unchecked index: kind must be one of the four enumerators.
std::string_view ExportKindName(ExportKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::string_view ExportTemplate(ExportKind kind) { return kTemplates[static_cast<std::size_t>(kind)]; }

// Any index outside 0..3, such as -1 for a combo with nothing chosen or 4, falls back to Fotos.
ExportKind ExportKindFromIndex(int index) {
  return index >= 0 && index < static_cast<int>(kKindNames.size()) ? static_cast<ExportKind>(index)
                                                                   : ExportKind::Fotos;
}

// '&' is escaped in the same single pass, so the entities this produces are never escaped a second
// time: "a&b<c" gives "a&amp;b&lt;c".
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch; break;
    }
  }
  return out;
}

std::string ExportLine(std::string_view template_text, ExportKind kind, std::string_view folder,
                       std::string_view file_name) {
  std::string value;
  // The folder counts only for FOTOS + MAP. An empty folder adds nothing, so the value never
  // starts with a lone "/".
  if (kind == ExportKind::FotosPlusMap && !folder.empty()) {
    value = folder;
    // "/fotos" gives "/fotos/x.jpg", and "/fotos/" keeps its single slash.
    if (value.back() != '/') value += '/';
  }
  value += file_name;
  if (kind == ExportKind::Html || kind == ExportKind::Xml) value = EscapeMarkup(value);

  // One scan of the template; the inserted value is never searched again, so a file
  // name that itself reads "<bestandsnaam>" cannot multiply.
  std::string line;
  std::size_t pos = 0;
  // Example: the template "<img><BESTANDSNAAM></img>" with the value "a.jpg" gives
  // "<img>a.jpg</img>".
  while (pos < template_text.size()) {
    if (PlaceholderAt(template_text, pos)) {
      line += value;
      pos += kExportPlaceholder.size();
    } else {
      line += template_text[pos++];
    }
  }
  return line;
}

std::string ExportText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The separator goes only between lines. No CRLF is added after the last line, and an empty
    // list gives "".
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace brixel
