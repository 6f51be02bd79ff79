// Closing the sockets of a libcurl transfer so that data still on its way reaches the server (private to src/delivery).
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>

namespace brixel::curl_support {

// libcurl closes an FTP data connection as soon as it has handed the last bytes to the
// system. Over TLS 1.3 the server's session tickets usually sit unread on that socket by
// then, and closing a socket with unread data makes the system reset the connection at
// once, dropping the bytes not yet delivered: the server sees the upload end early and
// stores a truncated file, while the client believes it sent everything.
//
// Attached to an easy handle, this closes each socket gracefully instead: it says that no
// more data follows (after everything queued), reads and discards what the server still
// sends until the server closes its side, and only then closes. The wait is capped by
// `limit` and ends within about 100 ms when `cancel` is set. A socket that was never
// connected (a listening socket of active FTP) is closed at once.
class GracefulClose {
 public:
  GracefulClose(std::chrono::milliseconds limit, const std::atomic<bool>* cancel) : limit_(limit), cancel_(cancel) {}
  GracefulClose(const GracefulClose&) = delete;
  GracefulClose& operator=(const GracefulClose&) = delete;

  // The object must outlive the transfers (and the connection cache) of `easy`.
  void Attach(CURL* easy);

 private:
  static int OnCloseSocket(void* self, curl_socket_t socket);

  std::chrono::milliseconds limit_;
  const std::atomic<bool>* cancel_;
};

}  // namespace brixel::curl_support
