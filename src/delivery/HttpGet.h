// Fetching a web-site script address with a plain HTTP GET.
#pragma once

#include <string>

#include "delivery/NetworkHooks.h"

namespace brixel {

struct HttpResponse {
  long status = 0;           // the HTTP status of the last answer, 200 for a normal page
  std::string content_type;  // as the server sent it, may be empty
  std::string final_url;     // the address answered after redirects, without password
  std::string body;          // the page itself
};

// GETs `url` as a browser would send it (see BrowserStyleAddress: a blank in it goes out as
// %20), following redirects, and gives up after `timeout_ms` in total (0: no limit). Only http and
// https addresses are fetched, also as redirect targets: a settings value can never make
// the program open a local file or talk another protocol. The answer is returned as it
// is; an error status such as 404 is not an exception.
// Throws Error(InvalidArgument) for an address that is not http or https, and
// Error(Network) when the server cannot be reached, does not answer within the time, sends
// more than 16 MiB, or redirects elsewhere than http or https. Error texts show the address
// without any password it may hold.
HttpResponse HttpGet(const std::string& url, int timeout_ms = 2000, const NetworkHooks& hooks = {});

}  // namespace brixel
