// Header texts of an e-mail: encoded words for non-ASCII subjects and attachment names, the
// Date value.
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

// The Content-Disposition value of an attachment named `file_name` (UTF-8). A name of
// printable ASCII only gives 'attachment; filename="<name>"' (with '"' and '\\' escaped);
// any other name is percent-encoded as RFC 2231 defines: "filename*=UTF-8''<name>", split
// into numbered parts ("filename*0*=", "filename*1*=", ...) on folded lines when long.
std::string AttachmentDisposition(std::string_view file_name);

// The Content-Type value of an attachment: `type`, then the name once more as the "name"
// parameter that readers without RFC 2231 look at: quoted as it is when plain ASCII,
// otherwise as RFC 2047 encoded words inside the quotes.
std::string AttachmentContentType(std::string_view type, std::string_view file_name);

// The Date header value for `when` in UTC, in the fixed English form of RFC 5322:
// "Tue, 05 Mar 2024 14:03:09 +0000" (independent of the user's locale).
std::string MailDate(std::time_t when);

}  // namespace brixel
