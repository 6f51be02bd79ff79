// Output file names of a conversion run and the target path with its ".jpg" extension.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/OutputFormat.h"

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

// The name with its extension replaced the same way by the format's (".jpg", ".webp",
// ".avif"); for JPEG this is WithJpgExtension.
std::string WithOutputExtension(std::string_view file_name, OutputFormat format);

// The folder, a "/" unless it ends in one, then WithOutputExtension(output_name, format).
// Joined as text: an output name beginning with "/" does not replace the folder.
std::filesystem::path TargetPathFor(const std::filesystem::path& folder, std::string_view output_name,
                                    OutputFormat format = OutputFormat::Jpeg);

// A profile name as one part of a file or folder name, for runs that write several
// profiles: surrounding blanks dropped, "/" and control characters replaced by "_", and a
// name of dots only (".", "..") or nothing at all made "_", so it can never leave the
// folder it is put in.
std::string ProfileNamePart(std::string_view profile_name);

// The output name with "_" and the profile's name part before its extension:
// ("IMG_1.JPG", "web") -> "IMG_1_web.JPG"; a name without extension gets it at the end.
std::string WithProfileSuffix(std::string_view output_name, std::string_view profile_name);

}  // namespace brixel
