// Header texts of an e-mail: encoded words for non-ASCII subjects and the Date value.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace brixel {

// A plain ASCII text is returned as it is. Any other UTF-8 text becomes RFC 2047 encoded
// words ("=?UTF-8?B?...?="), each holding whole characters and short enough for one header
// line, separated by a folding line break ("\r\n ") that mail readers join back together.
// Line breaks in `text` must have been removed before (see FlattenLineBreaks).
std::string EncodeHeaderText(std::string_view text);

// The Date header value for `when` in UTC, in the fixed English form of RFC 5322:
// "Tue, 05 Mar 2024 14:03:09 +0000" (independent of the user's locale).
std::string MailDate(std::time_t when);

}  // namespace brixel
