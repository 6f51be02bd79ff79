// Closing the sockets of a libcurl transfer so that data still on its way reaches the server.
#include "delivery/GracefulClose.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace brixel::curl_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kCancelCheck{100};

}  // namespace

void GracefulClose::Attach(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &GracefulClose::OnCloseSocket);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

int GracefulClose::OnCloseSocket(void* self_pointer, curl_socket_t socket) {
  const auto* self = static_cast<const GracefulClose*>(self_pointer);
  // A listening socket has no peer (and takes a shutdown without complaint); a socket that
  // was never connected, or was reset, has nothing left to lose.
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || shutdown(socket, SHUT_WR) != 0) {
    return close(socket);
  }

  const Clock::time_point deadline = Clock::now() + self->limit_;
  std::array<char, 4096> discard{};
  for (;;) {
    if (self->cancel_ && self->cancel_->load()) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd entry{socket, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::min(left, kCancelCheck).count()));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t got = recv(socket, discard.data(), discard.size(), MSG_DONTWAIT);
    if (got == 0) break;  // the server has closed its side: everything arrived
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
  }
  return close(socket);
}

}  // namespace brixel::curl_support
