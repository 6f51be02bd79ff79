// Checking the certificate of a libcurl TLS connection, and reading the server's key when the check fails (private to src/delivery).
#pragma once

#include <curl/curl.h>

#include <string>

#include "delivery/CurlSupport.h"

struct x509_store_ctx_st;  // OpenSSL's X509_STORE_CTX, kept out of this header

namespace brixel::curl_support {

// Which kind of server a connection is with, for the messages that name it.
enum class ServerKind { Ftp, Smtp };

// The name of the environment variable that points libcurl at a CA file of its own,
// instead of the system's store: the tests trust their self-signed server this way.
inline constexpr const char* kCaFileVariable = "BRIXEL_CA_FILE";

// Sets up one easy handle for checked TLS connections and tells, after a failed transfer,
// whether the certificate check was the reason.
//
// Without a pin the certificate must chain to the system's store (or the file named by
// BRIXEL_CA_FILE) and name the server. With a pin ("sha256//" + base64, a server the user
// chose to trust) only the server's public key counts: libcurl compares it with
// CURLOPT_PINNEDPUBLICKEY, so a self-signed or otherwise unverifiable certificate is
// accepted exactly as long as its key is the trusted one.
//
// The server's key is read during the handshake of the connection that fails, through
// OpenSSL's verify callback installed in libcurl's SSL context. A second connection with the
// check switched off could meet another key (a load balancer, or an attacker who lets the
// first attempt through), so the key shown to the user is the one that failed, and nothing
// is sent over an unchecked connection. The callback only watches: it never changes the
// outcome of the check.
class TlsCheck {
 public:
  explicit TlsCheck(std::string pinned_key);
  TlsCheck(const TlsCheck&) = delete;
  TlsCheck& operator=(const TlsCheck&) = delete;

  // Sets the check's options on `easy`; the object must outlive the transfers of `easy`.
  void Attach(CURL* easy);
  // Forgets what the previous transfer saw; call before each transfer.
  void Clear();

  // Throws CertificateError when `result` failed on the certificate check of `server`
  // ("127.0.0.1:990", a server of `kind`); returns otherwise.
  void ThrowIfCertificateFailure(const PerformResult& result, ServerKind kind, const std::string& server) const;

 private:
  static CURLcode OnSslContext(CURL* easy, void* ssl_context, void* self);
  static int OnVerify(int preverify_ok, ::x509_store_ctx_st* store);

  std::string pinned_key_;
  std::string ca_file_;
  // What the last handshake showed.
  std::string seen_pin_;
  std::string seen_fingerprint_;
  int verify_error_ = 0;  // the first X509_V_ERR_... of the chain check, 0 when none
};

}  // namespace brixel::curl_support
