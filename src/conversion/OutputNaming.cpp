// Name builders of the conversion run and the ".jpg" target path.
#include "conversion/OutputNaming.h"

#include "common/AsciiText.h"
#include "common/DateTimeStamp.h"
#include "common/IntegerText.h"

namespace brixel {

// The number is written by std::to_string, so with prefix "IMG_", the file name included, source
// "a.JPG", number 7, no appendix and ".jpg", the name is "IMG_a7.jpg".
std::string MakeGeneratedName(const GeneratedNameRule& rule, std::string_view source_file_name, long long number) {
  std::string name = rule.prefix;
  if (rule.include_file_name) name += FileNameWithoutExt(source_file_name);
  name += std::to_string(number);
  name += rule.appendix;
  name += rule.extension;
  return name;
}

std::string FileNameExampleText(const GeneratedNameRule& rule, std::string_view number_text) {
  std::string text = "Voorbeeld: " + rule.prefix;
  if (rule.include_file_name) text += "bestandsnaam";
  text += number_text;
  text += rule.appendix;
  text += rule.extension;
  return text;
}

// Only "/" separates folders on Linux: ':' and '\\' are ordinary characters of a file name
// ("Shot 12:30:45.jpg").
std::string FileNameWithoutExt(std::string_view name) {
  // Searching for both "." and "/" together means a dot inside a folder part is never taken as the
  // extension: "dir.v2/photo" keeps "dir.v2/photo" here and becomes "photo" below.
  const std::size_t last = name.find_last_of("./");
  if (last != std::string_view::npos && name[last] == '.') name = name.substr(0, last);
  const std::size_t separator = name.find_last_of('/');
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return std::string(name);
}

std::string MakeUniqueName(int index) { return MakeUniqueName(index, DateTimeStamp()); }

std::string MakeUniqueName(int index, std::string_view stamp) {
  return std::string(stamp) + std::to_string(index) + ".jpg";
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) { return ParseInteger(text); }

std::string NormalizeNumberText(std::string_view text) {
  // BoxSide parses this result again, so a field like "12 px" becomes "0" and then 0.
  return ParseWholeNumber(text) ? std::string(text) : std::string("0");
}

std::string WithJpgExtension(std::string_view file_name) { return WithOutputExtension(file_name, OutputFormat::Jpeg); }

std::string WithOutputExtension(std::string_view file_name, OutputFormat format) {
  // The same last-"." rule as FileNameWithoutExt: "scan.2009.bmp" with WebP gives "scan.2009" plus
  // the WebP extension.
  const std::size_t last = file_name.find_last_of("./");
  if (last != std::string_view::npos && file_name[last] == '.') file_name = file_name.substr(0, last);
  return std::string(file_name) + std::string(OutputExtension(format));
}

std::filesystem::path TargetPathFor(const std::filesystem::path& folder, std::string_view output_name,
                                    OutputFormat format) {
  std::string path = folder.string();
  // An empty folder adds no "/", so the result is the bare file name, which is a relative path.
  if (!path.empty() && path.back() != '/') path += '/';
  path += WithOutputExtension(output_name, format);
  return path;
}

std::string ProfileNamePart(std::string_view profile_name) {
  std::string part(TrimBlanks(profile_name));
  bool only_dots = true;
  for (char& c : part) {
    // A replaced character is tested after replacing, so "./" becomes "._" and no longer counts as
    // dots only; ".." becomes "__".
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    if (c != '.') only_dots = false;
  }
  if (only_dots) return part.empty() ? "_" : std::string(part.size(), '_');
  return part;
}

std::string WithProfileSuffix(std::string_view output_name, std::string_view profile_name) {
  const std::size_t last = output_name.find_last_of("./");
  std::string suffix(1, '_');  // (built up, as "_" + part trips a false GCC 12 warning)
  suffix += ProfileNamePart(profile_name);
  // When a "/" comes after the last dot, or there is no dot, the suffix goes at the end: ("a.b/c",
  // "web") -> "a.b/c_web".
  if (last == std::string_view::npos || output_name[last] != '.') return std::string(output_name) + suffix;
  return std::string(output_name.substr(0, last)) + suffix + std::string(output_name.substr(last));
}

}  // namespace brixel
