// The export window's lines: a template with "<bestandsnaam>" filled per result row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brixel {

// In the order of the kind list (item index 0..3).
enum class ExportKind { Fotos = 0, FotosPlusMap = 1, Html = 2, Xml = 3 };

inline constexpr std::string_view kExportPlaceholder = "<bestandsnaam>";

// "FOTOS", "FOTOS + MAP", "HTML", "XML".
const std::array<std::string_view, 4>& ExportKindNames();
std::string_view ExportKindName(ExportKind kind);
// The template a kind puts into the template field.
std::string_view ExportTemplate(ExportKind kind);
// Item index to kind; an index outside 0..3 gives Fotos.
ExportKind ExportKindFromIndex(int index);

// One line: every "<bestandsnaam>" in `template_text`, found in any ASCII letter case,
// replaced by the value. The value is folder + "/" (when the folder does not end in one)
// + file name for "FOTOS + MAP", else the file name, whatever the template. For the HTML
// and XML kinds the value is escaped for markup (& < > " ' become entities) so a file name
// can never break out of the tag; the list kinds give it as it is.
std::string ExportLine(std::string_view template_text, ExportKind kind, std::string_view folder,
                       std::string_view file_name);

// The lines joined with carriage return and line feed, as the clipboard gets them.
std::string ExportText(const std::vector<std::string>& lines);

// & < > " ' as markup entities.
std::string EscapeMarkup(std::string_view text);

}  // namespace brixel
