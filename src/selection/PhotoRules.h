// The small rules that decide which files are photos and how photo rows compare and show sizes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brixel {

// Photo test of the add paths: the extension (from the last ".", ASCII lower-cased)
// contains "jpg", "jpeg", "gif", "bmp", "heic", "heif", "webp", "avif" or "png" anywhere
// (so ".jpgx" passes, ".tif" does not).
bool IsPhotoForAdding(std::string_view file_name);

// Exact test of the photo finder: the extension is exactly ".jpg", ".jpeg", ".gif", ".bmp",
// ".heic", ".heif", ".webp", ".avif" or ".png" (in any letter case).
bool IsPhotoExact(std::string_view file_name);

// Duplicate test of the selection list: same name and same folder, compared after
// lower-casing ASCII letters only.
bool IsSameSelectionEntry(std::string_view name_a, std::string_view folder_a, std::string_view name_b,
                          std::string_view folder_b);

// "%s kB" with bytes / 1024 to one decimal, the given decimal separator, no grouping:
// 1536 -> "1,5 kB" with ','.
std::string FormatSizeText(std::uint64_t bytes, char decimal_separator);

}  // namespace brixel
