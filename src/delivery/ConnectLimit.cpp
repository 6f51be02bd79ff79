// A time limit on the TCP connection attempt of a libcurl transfer alone.
#include "delivery/ConnectLimit.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brixel::curl_support {
namespace {

using Clock = std::chrono::steady_clock;

// How often a pending connection looks at the cancel flag.
constexpr std::chrono::milliseconds kCancelCheck{100};

// libcurl counts the greeting and login as connecting; with the TCP part limited here its own
// connect clock is set out of reach, so those replies wait as long as any other reply.
constexpr long kLibcurlConnectTimeoutMs = 24L * 60 * 60 * 1000;

// The port of a peer address, or 0 when the address has none. libcurl also asks for sockets
// that are bound and listened on (the data connection of active FTP); their address is a
// local one with port 0, and those must not be connected.
int PeerPort(const curl_sockaddr& address) {
  sockaddr_storage storage{};
  std::memcpy(&storage, &address.addr, std::min<std::size_t>(address.addrlen, sizeof storage));
  if (address.family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port);
  if (address.family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(storage).sin6_port);
  return 0;
}

// Closes `socket` and reports `error` to libcurl, which gives up on this address.
curl_socket_t Fail(int socket, int error) {
  close(socket);
  errno = error;
  return CURL_SOCKET_BAD;
}

}  // namespace

ConnectLimit::ConnectLimit(std::chrono::milliseconds limit, const std::atomic<bool>* cancel)
    : limit_(limit), cancel_(cancel) {}

void ConnectLimit::Attach(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &ConnectLimit::OnOpenSocket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &ConnectLimit::OnSocketOptions);
  curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kLibcurlConnectTimeoutMs);
}

curl_socket_t ConnectLimit::OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address) {
  if (purpose != CURLSOCKTYPE_IPCXN || PeerPort(*address) == 0) {
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  }
  return static_cast<ConnectLimit*>(self)->Connect(*address);
}

int ConnectLimit::OnSocketOptions(void*, curl_socket_t socket, curlsocktype purpose) {
  // Only sockets connected by Connect have a peer; libcurl connects any other itself. An
  // accepted data connection must get a plain OK: libcurl treats anything else as an abort.
  if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKOPT_OK;
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  const bool connected = getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
  return connected ? CURL_SOCKOPT_ALREADY_CONNECTED : CURL_SOCKOPT_OK;
}

std::string ConnectLimit::FailureDetail(const PerformResult& result) const {
  if (result.code == CURLE_COULDNT_CONNECT && last_attempt_timed_out_) {
    return "Connection timed out after " + std::to_string(limit_.count()) + " milliseconds";
  }
  return result.detail;
}

curl_socket_t ConnectLimit::Connect(const curl_sockaddr& address) {
  const Clock::time_point deadline = Clock::now() + limit_;
  last_attempt_timed_out_ = false;
  const int fd = socket(address.family, address.socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.protocol);
  if (fd < 0) return CURL_SOCKET_BAD;
  if (connect(fd, &address.addr, address.addrlen) == 0) return fd;
  if (errno != EINPROGRESS && errno != EINTR) return Fail(fd, errno);

  for (;;) {
    if (cancel_ && cancel_->load()) return Fail(fd, ECANCELED);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      last_attempt_timed_out_ = true;
      return Fail(fd, ETIMEDOUT);
    }
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::min(left, kCancelCheck).count()));
    if (ready < 0 && errno != EINTR) return Fail(fd, errno);
    if (ready > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return Fail(fd, errno);
      if (error != 0) return Fail(fd, error);
      return fd;
    }
  }
}

}  // namespace brixel::curl_support
