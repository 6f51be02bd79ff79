// Names, extensions and MIME types of the output formats.
#include "common/OutputFormat.h"

#include "common/AsciiText.h"

namespace brixel {

std::string_view OutputFormatName(OutputFormat format) {
  switch (format) {
    case OutputFormat::Webp: return "webp";
    case OutputFormat::Avif: return "avif";
    // Jpeg leaves the switch for the return below, so a value outside the enumerators also gets
    // "jpg".
    case OutputFormat::Jpeg: break;
  }
  return "jpg";
}

std::optional<OutputFormat> OutputFormatFromName(std::string_view name) {
  // Blanks around the name are dropped and case is ignored, so " JPEG " gives Jpeg;
  // OutputFormatName then writes it back as "jpg".
  name = TrimBlanks(name);
  if (EqualsIgnoringAsciiCase(name, "jpg") || EqualsIgnoringAsciiCase(name, "jpeg")) return OutputFormat::Jpeg;
  if (EqualsIgnoringAsciiCase(name, "webp")) return OutputFormat::Webp;
  if (EqualsIgnoringAsciiCase(name, "avif")) return OutputFormat::Avif;
  return std::nullopt;
}

std::string_view OutputExtension(OutputFormat format) {
  switch (format) {
    case OutputFormat::Webp: return ".webp";
    case OutputFormat::Avif: return ".avif";
    // As in OutputFormatName, anything not listed gets the JPEG extension.
    case OutputFormat::Jpeg: break;
  }
  return ".jpg";
}

std::string_view OutputMimeType(OutputFormat format) {
  switch (format) {
    case OutputFormat::Webp: return "image/webp";
    case OutputFormat::Avif: return "image/avif";
    // Any value not listed gets the JPEG MIME type.
    case OutputFormat::Jpeg: break;
  }
  return "image/jpeg";
}

}  // namespace brixel
