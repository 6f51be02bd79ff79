// Filling the web-site script address templates ("...?foto=%s") with encoded values.
#pragma once

#include <string>
#include <vector>

namespace brixel {

// Copies `url_template` literally except for its specifiers: "%s" takes the next value in
// order, percent-encoded as a URL component (PercentEncode), and "%%" gives one "%". Values
// left over are ignored. A template that asks for more values than given, or holds any other
// specifier ("%d", "%5s", a lone "%" at the end), throws
// Error(Format, "Invalid script address template '<template>': ...").
std::string FormatScriptUrl(const std::string& url_template, const std::vector<std::string>& values);

}  // namespace brixel
