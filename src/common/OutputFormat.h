// The file kinds a conversion writes, with their names, extensions and MIME types.
#pragma once

#include <optional>
#include <string_view>

namespace brixel {

enum class OutputFormat { Jpeg, Webp, Avif };

// The settings-file and command-line name: "jpg", "webp", "avif".
std::string_view OutputFormatName(OutputFormat format);
// "jpg"/"jpeg" (any case), "webp", "avif"; nullopt for anything else.
std::optional<OutputFormat> OutputFormatFromName(std::string_view name);
// ".jpg", ".webp", ".avif".
std::string_view OutputExtension(OutputFormat format);
// "image/jpeg", "image/webp", "image/avif".
std::string_view OutputMimeType(OutputFormat format);

}  // namespace brixel
