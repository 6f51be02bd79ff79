// A time limit on the TCP connection attempt of a libcurl transfer alone (private to src/delivery).
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <string>

#include "delivery/CurlSupport.h"

namespace brixel::curl_support {

// libcurl counts the server's greeting and the login (EHLO, USER, PASS...) as part of
// connecting, so its own connect timeout would also end a server that is merely slow to
// greet. This object makes the TCP connection itself, non-blocking and with `limit`, and
// hands libcurl a socket that is already connected; the greeting and every later reply are
// then waited for like any other reply (the client's reply timeout and cancel hook).
//
// Each address tried gets the whole limit, so a host name whose IPv6 address cannot be
// reached is still reached over IPv4 afterwards. A `cancel` set to true ends the attempt
// within about 100 ms; the transfer then fails and Perform reports it as cancelled. Attach
// it to an easy handle once; it must outlive the transfers of that handle.
class ConnectLimit {
 public:
  ConnectLimit(std::chrono::milliseconds limit, const std::atomic<bool>* cancel);
  ConnectLimit(const ConnectLimit&) = delete;
  ConnectLimit& operator=(const ConnectLimit&) = delete;

  void Attach(CURL* easy);

  // libcurl's detail text for a failed transfer, except that a connection attempt that ran
  // out of time says so ("Connection timed out after 1000 milliseconds"): libcurl itself
  // only sees a socket it could not get.
  std::string FailureDetail(const PerformResult& result) const;

 private:
  static curl_socket_t OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
  static int OnSocketOptions(void* self, curl_socket_t socket, curlsocktype purpose);
  curl_socket_t Connect(const curl_sockaddr& address);

  std::chrono::milliseconds limit_;
  const std::atomic<bool>* cancel_;
  bool last_attempt_timed_out_ = false;
};

}  // namespace brixel::curl_support
