// libcurl plumbing shared by the delivery clients (private to src/delivery: includes curl.h).
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>

namespace brixel::curl_support {

// Runs curl_global_init once per process; curl_global_cleanup follows at exit.
void EnsureCurlGlobal();

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// New handles; Error(Network) when libcurl cannot make one. Easy handles come with the
// settings every client wants: no signals (we run on worker threads), an error buffer.
EasyHandle NewEasyHandle();
MultiHandle NewMultiHandle();

// Appends `line` to `list`, keeping ownership in the Slist.
void Append(Slist& list, const std::string& line);

struct PerformResult {
  CURLcode code = CURLE_OK;
  std::string detail;  // libcurl's most detailed text for a failure; empty on success
};

// Runs the transfer set up on `easy` to its end on `multi`, waking at least every 100 ms to
// look at `cancel`. Connections stay in `multi`'s cache afterwards, so the next transfer of
// the same handle on the same multi reuses them. A set `cancel` gives
// CURLE_ABORTED_BY_CALLBACK. The URL is built without user name or password, so `detail`
// (which may quote the URL) never holds a secret.
PerformResult Perform(CURLM* multi, CURL* easy, const std::atomic<bool>* cancel);

}  // namespace brixel::curl_support
