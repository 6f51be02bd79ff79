// What a blocking network call needs from its caller: where protocol lines go, when to give up, whom to trust.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace brixel {

class CertificateError;

// The network clients block until the server has answered, so they are meant to run on a
// worker thread. The hooks are used on that thread; a window marshals the lines itself.
struct NetworkHooks {
  // Receives the protocol exchange as lines: "> USER bob" for a command sent, "< 230 Login
  // successful." for a reply. Passwords, login exchanges and authorisation headers are
  // masked before they get here. May be empty.
  std::function<void(const std::string&)> log;

  // When set to true (from any thread) the call in progress breaks off within about 100 ms and
  // throws Error(Network, "... cancelled"). This is the hard stop for a hanging server or a
  // closing window; the upload's own stop between files is a separate flag (see StoreFiles).
  const std::atomic<bool>* cancel = nullptr;

  // Asked when the server's certificate fails the check and its key could be trusted
  // (CertificateError::CanBeTrusted). Returning true means the user trusts this server from
  // now on: the caller stores error.Pin() where the settings keep it, and the client
  // connects once more with that key pinned. Empty, or false: the error is thrown.
  std::function<bool(const CertificateError& error)> trust_server{};
};

}  // namespace brixel
