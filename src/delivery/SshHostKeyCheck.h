// Checking the host key of a libcurl SFTP connection against known_hosts and the user's own pin (private to src/delivery).
#pragma once

#include <curl/curl.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "delivery/CurlSupport.h"

namespace brixel::curl_support {

// "SHA256:" + unpadded base64 of SHA-256 over the key's wire-format blob: the form
// `ssh-keygen -lf` prints.
std::string SshKeyFingerprint(std::string_view key_blob);

// The key type named at the start of the blob ("ssh-ed25519", "ecdsa-sha2-nistp256");
// empty when the blob does not start with one.
std::string SshKeyTypeName(std::string_view key_blob);

// The known_hosts file of the user: $HOME/.ssh/known_hosts (the password database's home
// when HOME is not set).
std::filesystem::path DefaultKnownHostsFile();

// Sets up one easy handle so that the SFTP server's host key must be known before anything
// is sent: libcurl (through libssh2) looks the server up in `known_hosts` ("[host]:port"
// for a port other than 22, where libssh2 also accepts an entry for the bare host; hashed
// entries too) and hands the outcome to our callback,
// which decides:
//   - the key matches known_hosts: accepted;
//   - known_hosts holds another key of that type for the server: refused, the key changed;
//   - the server is not in known_hosts: accepted when its key equals `pinned_key` (a key the
//     user chose to trust, "ssh-ed25519 AAAA..."), refused as changed when a pin exists
//     but differs, refused as unknown otherwise.
// known_hosts is only read, never written. A refusal breaks off the connection before the
// login, so neither a password nor a file reaches an unchecked server.
class SshHostKeyCheck {
 public:
  SshHostKeyCheck(std::filesystem::path known_hosts, std::string pinned_key);
  SshHostKeyCheck(const SshHostKeyCheck&) = delete;
  SshHostKeyCheck& operator=(const SshHostKeyCheck&) = delete;

  // Sets the check's options on `easy`; the object must outlive the transfers of `easy`.
  void Attach(CURL* easy);
  // Forgets what the previous transfer saw; call before each transfer.
  void Clear();

  // Throws CertificateError when the connection of `result` was refused by the check of
  // `server` ("127.0.0.1:2222"): UnknownHostKey with the key as pin and its fingerprint,
  // or KeyChanged (never offered for trust). Returns otherwise.
  void ThrowIfHostKeyFailure(const PerformResult& result, const std::string& server) const;

 private:
  static int OnKey(CURL* easy, const curl_khkey* known, const curl_khkey* found, curl_khmatch match, void* self);

  enum class Verdict { None, Unknown, Changed, ChangedInKnownHosts };

  std::string known_hosts_;
  std::string pinned_key_;
  // What the last connection showed.
  Verdict verdict_ = Verdict::None;
  std::string seen_key_;  // "ssh-ed25519 AAAA..."
  std::string seen_fingerprint_;
  std::string seen_type_;
};

}  // namespace brixel::curl_support
