// Percent-encoding of texts that go into a URL.
#pragma once

#include <string>
#include <string_view>

namespace brixel {

// Keeps the unreserved characters A-Z a-z 0-9 - . _ ~ (and any in `also_keep`) and writes
// every other byte of the UTF-8 text as %XX with upper-case hex digits; a blank is %20.
std::string PercentEncode(std::string_view text, std::string_view also_keep = {});

// A typed web address as a browser sends it: blanks and control characters around it are
// dropped, tabs and line breaks inside it removed, and after the host every other blank or
// control character, '"', '<', '>' and every non-ASCII byte is percent-encoded, so
// "http://x/s.php?album=Mijn album" asks for "/s.php?album=Mijn%20album". Escapes already
// present ("%26") and all other characters stay as they are.
std::string BrowserStyleAddress(std::string_view address);

}  // namespace brixel
