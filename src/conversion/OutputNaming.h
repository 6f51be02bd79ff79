// Output file names of a conversion run and the target path with its ".jpg" extension.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// Cuts the extension at the last "." unless a "/" comes after it, then keeps the part after
// the last "/": "IMG_0001.JPG" -> "IMG_0001", "scan.2009.bmp" -> "scan.2009",
// "readme" -> "readme", "Shot 12:30:45.jpg" -> "Shot 12:30:45".
std::string FileNameWithoutExt(std::string_view name);

// DateTimeStamp() of the moment of the call (or the given stamp), then the index in
// decimal, then ".jpg".
std::string MakeUniqueName(int index);
std::string MakeUniqueName(int index, std::string_view stamp);

// A whole number as the width, height and number fields take it: optional "+" or "-",
// then decimal digits fitting 32 bits, or "$"/"0x" and 1 to 8 hexadecimal digits (taken as
// 32 bits). No blanks. nullopt for anything else.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The text unchanged when ParseWholeNumber accepts it, else "0".
std::string NormalizeNumberText(std::string_view text);

// The name with its extension (from its last "." after the last "/") replaced by ".jpg";
// a name without one gets ".jpg" appended: "x.JPEG" -> "x.jpg", "a" -> "a.jpg".
std::string WithJpgExtension(std::string_view file_name);

// The folder, a "/" unless it ends in one, then WithJpgExtension(output_name). Joined as
// text: an output name beginning with "/" does not replace the folder.
std::filesystem::path TargetPathFor(const std::filesystem::path& folder, std::string_view output_name);

}  // namespace brixel
