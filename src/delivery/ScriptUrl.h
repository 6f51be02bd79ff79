// Filling the web-site script address templates ("...?foto=%s") with encoded values.
#pragma once

#include <string>
#include <vector>

namespace brixel {

// Copies `url_template` literally except for its specifiers: "%%" gives one "%", and a text
// specifier "%" [index ":"] ["-"] [width] ["." precision] "s" (or "S") takes a value,
// percent-encoded as a URL component (PercentEncode): the next one in order, or the one the
// index names (counted from 0; the specifiers after it go on from the next one). The
// precision cuts the value to that many characters, the width pads it with blanks on the
// left (on the right after "-"). Values left over are ignored. A template that asks for more
// values than given, for a value that is not text ("%d", "%*s"), or that ends in a lone "%"
// throws Error(Format, "Invalid script address template '<template>': ...").
std::string FormatScriptUrl(const std::string& url_template, const std::vector<std::string>& values);

}  // namespace brixel
