// The failure of a server's certificate check, with what the user needs to decide whether to trust that server.
#pragma once

#include <string>
#include <utility>

#include "common/Error.h"

namespace brixel {

// Why the certificate check of a TLS connection failed.
enum class CertificateFailure {
  SelfSigned,     // the server signed its own certificate
  UnknownIssuer,  // no certificate authority of the system (or the test CA file) vouches for it
  Expired,
  NotYetValid,
  NameMismatch,   // the certificate was made out for another server name
  Other,          // anything else the TLS library refused; Detail() says what
  KeyChanged,     // the server's public key is not the one the user chose to trust (or, for SFTP, known_hosts holds)
  UnknownHostKey, // SFTP: the server's host key is neither in known_hosts nor the one the user chose to trust
};

// Thrown by the FTP and SMTP clients when the server's certificate fails the check, and by
// the SFTP client when the server's host key does. what()
// names the server and the reason; it never holds the pin. For every failure but
// KeyChanged the error carries the server's public key, so the user can be asked whether to
// trust this server from now on (see NetworkHooks::trust_server).
class CertificateError : public Error {
 public:
  CertificateError(const std::string& message, std::string server, CertificateFailure failure, std::string detail,
                   std::string fingerprint, std::string pin, UserMessage words = {})
      : Error(ErrorCode::Certificate, message, std::move(words)),
        server_(std::move(server)),
        failure_(failure),
        detail_(std::move(detail)),
        fingerprint_(std::move(fingerprint)),
        pin_(std::move(pin)) {}

  // "host:port" of the server, as in the other error texts.
  const std::string& Server() const { return server_; }
  CertificateFailure Failure() const { return failure_; }
  // The TLS library's own words for the failure ("self-signed certificate").
  const std::string& Detail() const { return detail_; }
  // SHA-256 of the server's public key (its DER SubjectPublicKeyInfo) as upper-case hex
  // pairs separated by colons; empty when the key could not be read. For an SSH host key
  // the form `ssh-keygen -lf` prints, with the key type: "SHA256:3q2+7w... (ED25519)".
  const std::string& Fingerprint() const { return fingerprint_; }
  // The same key as a libcurl pin, "sha256//" + base64: the value to store when the user
  // trusts the server (for an SSH host key the key itself, "ssh-ed25519 AAAA...", stored in
  // FTPHostKey). Empty when the key could not be read.
  const std::string& Pin() const { return pin_; }
  // Whether asking the user makes sense: a changed key of a trusted server is never offered.
  bool CanBeTrusted() const { return failure_ != CertificateFailure::KeyChanged && !pin_.empty(); }
  // Whether Pin() is an SSH host key (kept in FTPHostKey) rather than a certificate pin.
  bool PinIsSshHostKey() const { return failure_ == CertificateFailure::UnknownHostKey; }

 private:
  std::string server_;
  CertificateFailure failure_;
  std::string detail_;
  std::string fingerprint_;
  std::string pin_;
};

}  // namespace brixel
