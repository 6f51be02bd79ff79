// Reading the "Aan" and "CC" texts as lists of e-mail addresses, and keeping line breaks out of headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brixel {

// Splits `text` at commas and semicolons; each entry is trimmed of blanks, line breaks inside
// it are removed, and empty entries are dropped. An entry written "Name <address>" gives the
// address between the angle brackets. The addresses themselves are not checked.
std::vector<std::string> ParseAddressList(std::string_view text);

// Replaces every run of CR and LF characters by one blank, so a text taken from a settings
// field can never start a new header line or protocol command.
std::string FlattenLineBreaks(std::string_view text);

}  // namespace brixel
