// Checking the certificate of a libcurl TLS connection, and reading the server's key when the check fails.
#include "delivery/TlsCheck.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <cstdlib>

#include "delivery/CertificateError.h"

namespace brixel::curl_support {
namespace {

// Our slot in every SSL_CTX libcurl makes for a transfer of ours: it points at the TlsCheck.
int ContextSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

// The pin and the fingerprint of `certificate`'s public key: SHA-256 over the DER
// SubjectPublicKeyInfo, as libcurl's CURLOPT_PINNEDPUBLICKEY compares it.
bool ReadKey(X509* certificate, std::string& pin, std::string& fingerprint) {
  unsigned char* der = nullptr;
  const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der);
  if (length <= 0) return false;
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(der, static_cast<std::size_t>(length), digest.data());
  OPENSSL_free(der);

  std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> base64{};
  const int written = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digest.size()));
  pin = "sha256//" + std::string(reinterpret_cast<const char*>(base64.data()), static_cast<std::size_t>(written));

  static const char kHex[] = "0123456789ABCDEF";
  fingerprint.clear();
  for (const unsigned char byte : digest) {
    if (!fingerprint.empty()) fingerprint += ':';
    fingerprint += kHex[byte >> 4];
    fingerprint += kHex[byte & 0x0F];
  }
  return true;
}

CertificateFailure FailureOf(int verify_error) {
  switch (verify_error) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return CertificateFailure::SelfSigned;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return CertificateFailure::UnknownIssuer;
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return CertificateFailure::Expired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return CertificateFailure::NotYetValid;
    default:
      return CertificateFailure::Other;
  }
}

constexpr char kWords[] = "brixel::TlsCheck";

// Why the check failed, for a person; the TLS library's own words for the rest.
UserValue FailureWords(CertificateFailure failure, const std::string& detail) {
  switch (failure) {
    case CertificateFailure::SelfSigned:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::TlsCheck", "het certificaat is door de server zelf ondertekend")};
    case CertificateFailure::UnknownIssuer:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::TlsCheck", "de uitgever van het certificaat is onbekend")};
    case CertificateFailure::Expired:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::TlsCheck", "het certificaat is verlopen")};
    case CertificateFailure::NotYetValid:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::TlsCheck", "het certificaat is nog niet geldig")};
    case CertificateFailure::NameMismatch:
      return UserMessage{kWords,
                         BRIXEL_TR_NOOP("brixel::TlsCheck", "het certificaat is niet voor deze servernaam uitgegeven")};
    case CertificateFailure::Other:
    case CertificateFailure::KeyChanged:
    case CertificateFailure::UnknownHostKey:
      break;
  }
  return detail;
}

}  // namespace

TlsCheck::TlsCheck(std::string pinned_key) : pinned_key_(std::move(pinned_key)) {
  // Read once per transfer set-up, on the thread that sets it up.
  if (const char* ca_file = std::getenv(kCaFileVariable)) ca_file_ = ca_file;
}

void TlsCheck::Attach(CURL* easy) {
  if (pinned_key_.empty()) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file_.c_str());
  } else {
    // The user trusted this key after seeing why the certificate failed; the key alone
    // decides now, and any other key fails.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, pinned_key_.c_str());
  }
  // Not every TLS library of libcurl offers the SSL context; without it the failure is
  // still reported, only without a key to trust.
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &TlsCheck::OnSslContext);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
}

void TlsCheck::Clear() {
  seen_pin_.clear();
  seen_fingerprint_.clear();
  verify_error_ = 0;
}

CURLcode TlsCheck::OnSslContext(CURL*, void* ssl_context, void* self) {
  auto* context = static_cast<SSL_CTX*>(ssl_context);
  if (ContextSlot() < 0 || SSL_CTX_set_ex_data(context, ContextSlot(), self) != 1) return CURLE_OK;
  // libcurl has set the verify mode already; only the callback is added.
  SSL_CTX_set_verify(context, SSL_CTX_get_verify_mode(context), &TlsCheck::OnVerify);
  return CURLE_OK;
}

int TlsCheck::OnVerify(int preverify_ok, X509_STORE_CTX* store) {
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* self = ssl ? static_cast<TlsCheck*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot())) : nullptr;
  if (self) {
    // The certificate being checked is always the server's own, whichever link of the chain
    // the callback is called for; an unknown issuer may stop the check before the server's
    // own link is reached.
    if (self->seen_pin_.empty()) {
      if (X509* server_certificate = X509_STORE_CTX_get0_cert(store)) {
        ReadKey(server_certificate, self->seen_pin_, self->seen_fingerprint_);
      }
    }
    if (!preverify_ok && self->verify_error_ == 0) self->verify_error_ = X509_STORE_CTX_get_error(store);
  }
  return preverify_ok;
}

void TlsCheck::ThrowIfCertificateFailure(const PerformResult& result, ServerKind kind, const std::string& server) const {
  const bool ftp = kind == ServerKind::Ftp;
  const std::string server_kind = ftp ? "FTP server" : "SMTP server";
  if (result.code == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
    UserMessage words{kWords,
                      ftp ? BRIXEL_TR_NOOP("brixel::TlsCheck", "De publieke sleutel van FTP-server %1 is veranderd sinds "
                                                               "u deze server vertrouwt; de verbinding is geweigerd")
                          : BRIXEL_TR_NOOP("brixel::TlsCheck", "De publieke sleutel van SMTP-server %1 is veranderd sinds "
                                                               "u deze server vertrouwt; de verbinding is geweigerd"),
                      {server}};
    throw CertificateError("The public key of " + server_kind + " " + server +
                               " has changed since you chose to trust it; the connection was refused",
                           server, CertificateFailure::KeyChanged, result.detail, seen_fingerprint_, std::string(),
                           std::move(words));
  }
  if (result.code != CURLE_PEER_FAILED_VERIFICATION) return;
  // A certificate that chains to a trusted authority but names another server passes
  // OpenSSL's chain check; libcurl's own name check then fails.
  const CertificateFailure failure = verify_error_ == 0 ? CertificateFailure::NameMismatch : FailureOf(verify_error_);
  const std::string detail =
      verify_error_ == 0 ? result.detail : X509_verify_cert_error_string(static_cast<long>(verify_error_));
  UserMessage words{kWords,
                    ftp ? BRIXEL_TR_NOOP("brixel::TlsCheck", "Het certificaat van FTP-server %1 kan niet worden "
                                                             "gecontroleerd (%2)")
                        : BRIXEL_TR_NOOP("brixel::TlsCheck", "Het certificaat van SMTP-server %1 kan niet worden "
                                                             "gecontroleerd (%2)"),
                    {server, FailureWords(failure, detail)}};
  throw CertificateError("The certificate of " + server_kind + " " + server + " could not be verified (" + detail + ")",
                         server, failure, detail, seen_fingerprint_, seen_pin_, std::move(words));
}

}  // namespace brixel::curl_support
