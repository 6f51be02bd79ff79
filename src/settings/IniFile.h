// The settings file as an INI file that follows the Windows profile-function rules.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brixel {

// True when `section` can head a section of the file: not blank, no "]" (which would end
// the header early) and no line break or NUL (which would split it).
bool IsValidSectionName(std::string_view section);

// An INI file reached through its path. The object holds no copy of the file: every read
// goes to the file and every write replaces the file at once, so two IniFile objects on
// one file never disagree.
//
// Reading rules: section and key names match without regard to ASCII case (and without
// their surrounding blanks); a value is the text after the first "=" without surrounding
// blanks, and loses one pair of enclosing double quotes; a value is cut at 2047 bytes (never
// inside a UTF-8 sequence). A missing file, section or key gives the caller's default.
// Where a section or key occurs twice, the first one counts.
//
// Writing rules: a key's line is replaced in place, or the key is added after the last key
// of its section; a missing section is added at the end of the file; a missing file is
// created (its folder must exist). All other lines (comments, unknown keys, blank lines)
// stay byte for byte. The file is UTF-8 text, replaced atomically (temporary file + rename)
// with mode 0600, because it holds the FTP credentials. A failed write throws
// Error(ErrorCode::Settings, "Unable to write to <full path>") and leaves the file as it was.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
  // Decimal text, or "0x"/"0X" followed by hexadecimal digits (up to 8, taken as 32 bits);
  // anything else, trailing garbage included, gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  // Read as an integer with default 1 or 0; any integer other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // A value holding a line break or a zero byte, an empty key, a key holding "=" or a
  // section name holding "]" would corrupt the file: those throw Error(InvalidArgument)
  // before anything is written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);   // decimal
  void WriteBool(std::string_view section, std::string_view key, bool value);     // "1" / "0"
  // Writes several keys of one section in one replacement of the file, in the given order,
  // each by the rules of WriteString: the file is read, checked and replaced once instead
  // of once per key. Every key and value is checked before anything is written.
  void WriteStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);

  // Section names in file order, as the Windows call returns them: the list, each name
  // followed by a zero character and a final zero, holds at most 16384 bytes; names that
  // would not fit are left out.
  std::vector<std::string> ReadSections() const;
  bool SectionExists(std::string_view section) const;

  // Removes the section's header and all its lines; a missing section is no error (and
  // the file is then not rewritten).
  void EraseSection(std::string_view section);

  static constexpr std::size_t kMaxValueLength = 2047;
  static constexpr std::size_t kSectionListLimit = 16384;

 private:
  std::filesystem::path path_;
};

}  // namespace brixel
