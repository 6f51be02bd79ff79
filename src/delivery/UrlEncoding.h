// Percent-encoding of texts that go into a URL.
#pragma once

#include <string>
#include <string_view>

namespace brixel {

// Keeps the unreserved characters A-Z a-z 0-9 - . _ ~ (and any in `also_keep`) and writes
// every other byte of the UTF-8 text as %XX with upper-case hex digits; a blank is %20.
std::string PercentEncode(std::string_view text, std::string_view also_keep = {});

}  // namespace brixel
