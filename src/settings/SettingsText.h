// Escaping of text values in the settings file, so multi-line values survive a save.
#pragma once

#include <string>
#include <string_view>

namespace brixel {

// An INI value ends at its line break, loses its surrounding blanks and one pair of
// enclosing double quotes. So that every text value reads back as it was written:
//   "\" -> "\\",  LF -> "\n",  CR -> "\r";
// and when the escaped text begins or ends with a blank or tab, or begins and ends with a
// double quote, it is wrapped in one more pair of double quotes (which reading removes).
// A single-line value without backslashes, blanks at its ends or enclosing quotes is stored
// byte for byte as before, so files of older versions read the same.
std::string EscapeSettingsText(std::string_view value);

// Undoes the escapes of a value as IniFile::ReadString returned it (quotes already removed).
// A backslash before any other character, or at the end, is kept as it is.
std::string UnescapeSettingsText(std::string_view stored);

}  // namespace brixel
