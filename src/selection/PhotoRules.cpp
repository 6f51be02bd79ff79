// Photo tests by extension, the duplicate test and the size text of photo rows.
#include "selection/PhotoRules.h"

#include <array>
#include <cstdio>

#include "common/AsciiText.h"

namespace brixel {
namespace {

// The extension from the last "." of the name (folder part ignored), ASCII lower-cased;
// empty when there is none.
std::string LowerExtension(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return AsciiLower(file_name.substr(dot));
}

// The classic four, then the kinds phones and the web use, and PNG (screenshots, exports;
// a transparent one is converted onto the profile's background colour).
constexpr std::array<std::string_view, 9> kPhotoExtensions{".jpg",  ".jpeg", ".gif",  ".bmp", ".heic",
                                                           ".heif", ".webp", ".avif", ".png"};

}  // namespace

bool IsPhotoForAdding(std::string_view file_name) {
  const std::string ext = LowerExtension(file_name);
  for (std::string_view photo : kPhotoExtensions) {
    if (ext.find(photo.substr(1)) != std::string::npos) return true;
  }
  return false;
}

bool IsPhotoExact(std::string_view file_name) {
  const std::string ext = LowerExtension(file_name);
  for (std::string_view photo : kPhotoExtensions) {
    if (ext == photo) return true;
  }
  return false;
}

bool IsSameSelectionEntry(std::string_view name_a, std::string_view folder_a, std::string_view name_b,
                          std::string_view folder_b) {
  return EqualsIgnoringAsciiCase(name_a, name_b) && EqualsIgnoringAsciiCase(folder_a, folder_b);
}

std::string FormatSizeText(std::uint64_t bytes, char decimal_separator) {
  // bytes / 1024 has a finite decimal expansion, so rounding it to tenths is exact in
  // integers: halves go away from zero, as the "0.0" float format rounds the decimal value.
  const std::uint64_t whole = bytes / 1024;
  const std::uint64_t rest = bytes % 1024;
  const std::uint64_t tenths = whole * 10 + (rest * 10 + 512) / 1024;
  char text[48];
  std::snprintf(text, sizeof text, "%llu%c%u kB", static_cast<unsigned long long>(tenths / 10), decimal_separator,
                static_cast<unsigned>(tenths % 10));
  return text;
}

}  // namespace brixel
