// Fetching a web-site script address with a plain HTTP GET.
#include "delivery/HttpGet.h"

#include <algorithm>

#include "common/Error.h"
#include "delivery/CurlSupport.h"
#include "delivery/ProtocolTrace.h"
#include "delivery/UrlEncoding.h"

namespace brixel {
namespace {

// 16u << 20 is 16 × 1,048,576 bytes, the 16 MiB named in the error message below.
constexpr std::size_t kMaxBody = 16u << 20;

struct Page {
  std::string body;
  bool too_large = false;
};

// This is the libcurl write callback. It appends each chunk to the Page given as user data, and
// returning CURL_WRITEFUNC_ERROR instead of the byte count ends the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* page = static_cast<Page*>(user);
  const std::size_t bytes = size * count;
  // The test runs before appending, so body never grows past kMaxBody. A chunk that would cross
  // the limit is dropped whole, and too_large marks why the transfer failed.
  if (page->body.size() + bytes > kMaxBody) {
    page->too_large = true;
    return CURL_WRITEFUNC_ERROR;
  }
  page->body.append(data, bytes);
  return bytes;
}

// Gives an empty string when the part is absent or libcurl fails. It copies the text and then
// frees libcurl's allocation.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

// The address as it may be shown: any password in it removed.
std::string WithoutPassword(CURLU* url) {
  // This removes the password from the handle itself, so every later read of the same handle lacks
  // it. That is why HttpGet reads the full URL before calling this.
  curl_url_set(url, CURLUPART_PASSWORD, nullptr, 0);
  return UrlPart(url, CURLUPART_URL);
}

constexpr char kWords[] = "brixel::HttpGet";

}  // namespace

HttpResponse HttpGet(const std::string& url, int timeout_ms, const NetworkHooks& hooks) {
  curl_support::EnsureCurlGlobal();
  // Parse first, so the scheme can be checked and messages can show the address without a
  // password. An address without a scheme gets libcurl's guess ("www." gives http). A blank
  // typed in a script address ("?album=Mijn album") is sent as %20, as a browser does.
  const std::string address = BrowserStyleAddress(url);
  curl_support::Url parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK) {
    throw Error(ErrorCode::InvalidArgument, "'" + url + "' is not a valid web address",
                {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "'%1' is geen geldig webadres"), {url}});
  }
  const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
  // Must be read before WithoutPassword changes parsed, so the request still carries any
  // credentials written in the address while messages only show shown_url.
  const std::string full_url = UrlPart(parsed.get(), CURLUPART_URL);
  const std::string shown_url = WithoutPassword(parsed.get());
  if (scheme != "http" && scheme != "https") {
    throw Error(ErrorCode::InvalidArgument, "Only http and https addresses can be opened, not '" + shown_url + "'",
                {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "Alleen http- en https-adressen kunnen worden geopend, niet '%1'"), {shown_url}});
  }

  // Declared before the handle so they outlive it: libcurl holds pointers to them.
  Page page;
  curl_support::ProtocolTrace trace(hooks.log);
  auto easy = curl_support::NewEasyHandle();
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, full_url.c_str());
  // Limits the first request and every redirect to http and https. A redirect to another scheme
  // then fails with CURLE_UNSUPPORTED_PROTOCOL, which gets its own message below.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  // A negative timeout becomes 0, which for libcurl means no time limit at all.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeout_ms, 0)));
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Brixel/" BRIXEL_VERSION);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression libcurl can undo
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &page);
  trace.Attach(handle);

  auto multi = curl_support::NewMultiHandle();
  // hooks.cancel is handed to Perform. The switch below reads CURLE_ABORTED_BY_CALLBACK as a
  // cancelled request.
  const curl_support::PerformResult result = curl_support::Perform(multi.get(), handle, hooks.cancel);
  switch (result.code) {
    case CURLE_OK:
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      throw Error(ErrorCode::Network, "Request to " + shown_url + " cancelled",
                  {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "Het opvragen van %1 is afgebroken"), {shown_url}});
    case CURLE_OPERATION_TIMEDOUT:
      throw Error(ErrorCode::Network,
                  "No answer from " + shown_url + " within " + std::to_string(timeout_ms) + " ms",
                  {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "Geen antwoord van %1 binnen %2 ms"), {shown_url, std::to_string(timeout_ms)}});
    case CURLE_UNSUPPORTED_PROTOCOL:
      throw Error(ErrorCode::Network, shown_url + " redirects to an address that is not http or https",
                  {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "%1 verwijst door naar een adres dat niet met http of https begint"), {shown_url}});
    // A stop caused by Collect's size limit does not have its own code, so the too_large flag
    // tells it apart from other failures and gives a clearer message.
    default:
      if (page.too_large) {
        throw Error(ErrorCode::Network, "The page at " + shown_url + " is larger than 16 MiB",
                    {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "De pagina op %1 is groter dan 16 MiB"), {shown_url}});
      }
      throw Error(ErrorCode::Network, "Cannot fetch " + shown_url + ": " + result.detail,
                  {kWords, BRIXEL_TR_NOOP("brixel::HttpGet", "Kan %1 niet ophalen: %2"), {shown_url, result.detail}});
  }

  HttpResponse response;
  // After followed redirects, this is the status of the last response.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
  char* content_type = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &content_type) == CURLE_OK && content_type) {
    response.content_type = content_type;
  }
  char* final_url = nullptr;
  curl_support::Url answered(curl_url());
  // The address reached after redirects is parsed again so its password can be removed. If this
  // fails, final_url keeps the value HttpResponse starts with.
  if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &final_url) == CURLE_OK && final_url && answered &&
      curl_url_set(answered.get(), CURLUPART_URL, final_url, 0) == CURLUE_OK) {
    response.final_url = WithoutPassword(answered.get());
  }
  response.body = std::move(page.body);
  return response;
}

}  // namespace brixel
