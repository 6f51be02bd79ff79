// libcurl plumbing shared by the delivery clients.
#include "delivery/CurlSupport.h"

#include <array>

#include <sys/select.h>

#include "common/Error.h"

namespace brixel::curl_support {
namespace {

class CurlGlobal {
 public:
  CurlGlobal() : result_(curl_global_init(CURL_GLOBAL_DEFAULT)) {}
  ~CurlGlobal() {
    if (result_ == CURLE_OK) curl_global_cleanup();
  }
  CURLcode Result() const { return result_; }

 private:
  CURLcode result_;
};

}  // namespace

void EnsureCurlGlobal() {
  static const CurlGlobal global;
  if (global.Result() != CURLE_OK) {
    throw Error(ErrorCode::Network,
                std::string("Cannot initialise the network library: ") + curl_easy_strerror(global.Result()));
  }
}

EasyHandle NewEasyHandle() {
  EnsureCurlGlobal();
  EasyHandle easy(curl_easy_init());
  if (!easy) throw Error(ErrorCode::Network, "Cannot create a network transfer");
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  return easy;
}

MultiHandle NewMultiHandle() {
  EnsureCurlGlobal();
  MultiHandle multi(curl_multi_init());
  if (!multi) throw Error(ErrorCode::Network, "Cannot create a network transfer");
  return multi;
}

void Append(Slist& list, const std::string& line) {
  curl_slist* extended = curl_slist_append(list.get(), line.c_str());
  if (!extended) throw Error(ErrorCode::Network, "Out of memory while preparing a network request");
  list.release();
  list.reset(extended);
}

namespace {

// The longest wait between two turns of the multi loop. The 100 ms cap is what keeps a
// cancel prompt while the server is silent. When libcurl waits on no socket at all, the
// wait is 1 ms: after a server's reply to EPSV or PASV, libcurl (7.88) opens the FTP data
// connection only on its next turn and until then names neither a socket nor a timer to
// wait for, so every such file would sit out the whole cap first (a tenth of a second for
// about every fifth file, over any network).
int WaitCapMs(CURLM* multi) {
  fd_set read_set;
  fd_set write_set;
  fd_set except_set;
  FD_ZERO(&read_set);
  FD_ZERO(&write_set);
  FD_ZERO(&except_set);
  int max_fd = -1;
  if (curl_multi_fdset(multi, &read_set, &write_set, &except_set, &max_fd) != CURLM_OK) return 100;
  return max_fd < 0 ? 1 : 100;
}

// Runs the multi loop until `easy` is done or `cancel` is set.
CURLcode RunToEnd(CURLM* multi, CURL* easy, const std::atomic<bool>* cancel) {
  for (;;) {
    if (cancel && cancel->load()) return CURLE_ABORTED_BY_CALLBACK;
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        // A connection attempt broken off by the cancel flag ends as a failed connect.
        const bool cancelled = message->data.result != CURLE_OK && cancel && cancel->load();
        return cancelled ? CURLE_ABORTED_BY_CALLBACK : message->data.result;
      }
    }
    // libcurl's own timers shorten the wait further.
    if (curl_multi_poll(multi, nullptr, 0, WaitCapMs(multi), nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
  }
}

}  // namespace

PerformResult Perform(CURLM* multi, CURL* easy, const std::atomic<bool>* cancel) {
  std::array<char, CURL_ERROR_SIZE> error{};
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error.data());
  PerformResult result;
  if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
    result.code = RunToEnd(multi, easy, cancel);
    // Taking the handle off also ends a transfer that was cancelled half-way; a finished
    // connection stays in the multi handle's cache for the next transfer.
    curl_multi_remove_handle(multi, easy);
  } else {
    result.code = CURLE_FAILED_INIT;
  }
  // The handle must not point at this stack frame afterwards.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
  if (result.code != CURLE_OK) {
    result.detail = error[0] != '\0' ? std::string(error.data()) : curl_easy_strerror(result.code);
  }
  return result;
}

}  // namespace brixel::curl_support
