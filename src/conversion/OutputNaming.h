// Output file names of a conversion run and the target path with its ".jpg" extension.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brixel {

// The "Nieuwe bestandsnamen" rule: prefix, optionally the source name without its
// extension, the number in decimal (no padding, minus sign kept), appendix, extension.
struct GeneratedNameRule {
  std::string prefix;
  bool include_file_name = false;
  std::string appendix;
  std::string extension = ".jpg";
};

std::string MakeGeneratedName(const GeneratedNameRule& rule, std::string_view source_file_name, long long number);

// "Voorbeeld: " + prefix + ("bestandsnaam" when included) + number text + appendix + extension.
std::string FileNameExampleText(const GeneratedNameRule& rule, std::string_view number_text);

// Cuts the extension at the last "." unless a "/" or ":" comes after it, then keeps the
// part after the last folder separator: "IMG_0001.JPG" -> "IMG_0001", "readme" -> "readme".
std::string FileNameWithoutExt(std::string_view name);

// DateTimeStamp of `stamp_time` (or now), then the index, then ".jpg".
std::string MakeUniqueName(int index);
std::string MakeUniqueName(int index, std::string_view stamp);

// The text unchanged when it parses as a whole number, else "0".
std::string NormalizeNumberText(std::string_view text);

// The name with its extension (from its last ".") replaced by ".jpg"; a name without
// a "." gets ".jpg" appended.
std::string WithJpgExtension(std::string_view file_name);

// folder / WithJpgExtension(output_name).
std::filesystem::path TargetPathFor(const std::filesystem::path& folder, std::string_view output_name);

}  // namespace brixel
