// Checking the host key of a libcurl SFTP connection against known_hosts and the user's own pin.
#include "delivery/SshHostKeyCheck.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "delivery/CertificateError.h"

namespace brixel::curl_support {
namespace {

std::string Base64(std::string_view bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string bytes(text.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return {};
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t size = static_cast<std::size_t>(length);
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
  bytes.resize(size);
  return bytes;
}

// The type name for libcurl's key type, for a blob that does not say it itself.
std::string TypeNameOf(int type) {
  switch (type) {
    case CURLKHTYPE_ED25519: return "ssh-ed25519";
    case CURLKHTYPE_RSA: return "ssh-rsa";
    case CURLKHTYPE_DSS: return "ssh-dss";
    case CURLKHTYPE_ECDSA: return "ecdsa-sha2-nistp256";
    default: return "ssh-unknown";
  }
}

// "ED25519", "ECDSA", "RSA": the word `ssh-keygen -lf` puts in brackets after the fingerprint.
std::string ShortTypeName(const std::string& type_name) {
  if (type_name == "ssh-ed25519") return "ED25519";
  if (type_name.rfind("ecdsa-sha2-", 0) == 0) return "ECDSA";
  if (type_name == "ssh-rsa") return "RSA";
  if (type_name == "ssh-dss") return "DSA";
  return type_name;
}

}  // namespace

std::string SshKeyFingerprint(std::string_view key_blob) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(key_blob.data()), key_blob.size(), digest.data());
  std::string base64 = Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
  while (!base64.empty() && base64.back() == '=') base64.pop_back();
  return "SHA256:" + base64;
}

std::string SshKeyTypeName(std::string_view key_blob) {
  if (key_blob.size() < 4) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(key_blob.data());
  const std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  if (length == 0 || length > 64 || length > key_blob.size() - 4) return {};
  const std::string_view name = key_blob.substr(4, length);
  for (const char c : name) {
    if (c <= ' ' || c > '~') return {};
  }
  return std::string(name);
}

std::filesystem::path DefaultKnownHostsFile() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* entry = getpwuid(getuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  // Without any home folder nothing is known, so every server's key is asked about.
  if (home == nullptr || *home == '\0') return "/dev/null";
  return std::filesystem::path(home) / ".ssh" / "known_hosts";
}

SshHostKeyCheck::SshHostKeyCheck(std::filesystem::path known_hosts, std::string pinned_key)
    : known_hosts_(known_hosts.empty() ? DefaultKnownHostsFile().string() : known_hosts.string()),
      pinned_key_(std::move(pinned_key)) {}

void SshHostKeyCheck::Attach(CURL* easy) {
  // libcurl checks the host key only when a known_hosts file is named; a missing file
  // counts as an empty one, so every server is then checked against the pin alone.
  curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS, known_hosts_.c_str());
  curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &SshHostKeyCheck::OnKey);
  curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
}

void SshHostKeyCheck::Clear() {
  verdict_ = Verdict::None;
  seen_key_.clear();
  seen_fingerprint_.clear();
  seen_type_.clear();
}

int SshHostKeyCheck::OnKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* self_pointer) {
  auto* self = static_cast<SshHostKeyCheck*>(self_pointer);
  // libssh2 hands over the raw blob; a length of 0 would mean base64 text instead.
  const std::string blob = found->len == 0 ? FromBase64(found->key) : std::string(found->key, found->len);
  std::string type_name = SshKeyTypeName(blob);
  if (type_name.empty()) type_name = TypeNameOf(found->keytype);
  self->seen_key_ = type_name + " " + Base64(blob);
  self->seen_fingerprint_ = SshKeyFingerprint(blob);
  self->seen_type_ = ShortTypeName(type_name);

  if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
  if (match == CURLKHMATCH_MISMATCH) {
    self->verdict_ = Verdict::ChangedInKnownHosts;
    return CURLKHSTAT_REJECT;
  }
  if (!self->pinned_key_.empty()) {
    if (self->pinned_key_ == self->seen_key_) return CURLKHSTAT_FINE;
    self->verdict_ = Verdict::Changed;
    return CURLKHSTAT_REJECT;
  }
  self->verdict_ = Verdict::Unknown;
  return CURLKHSTAT_REJECT;
}

void SshHostKeyCheck::ThrowIfHostKeyFailure(const PerformResult& result, const std::string& server) const {
  if (result.code == CURLE_OK || verdict_ == Verdict::None) return;
  const std::string fingerprint = seen_fingerprint_ + " (" + seen_type_ + ")";
  static constexpr char kWords[] = "brixel::SshHostKeyCheck";
  if (verdict_ == Verdict::ChangedInKnownHosts) {
    throw CertificateError("The host key of SFTP server " + server + " has changed: it is now " + fingerprint +
                               ", not the key " + known_hosts_ + " holds for this server, so nothing was sent. "
                               "If the server's key was really replaced, remove its old key from that file "
                               "(ssh-keygen -R).",
                           server, CertificateFailure::KeyChanged, "host key changed", fingerprint, std::string(),
                           {kWords,
                            BRIXEL_TR_NOOP("brixel::SshHostKeyCheck",
                                           "De sleutel van SFTP-server %1 is veranderd: het is nu %2, niet de sleutel "
                                           "die %3 voor deze server bewaart, dus er is niets verstuurd. Als de sleutel "
                                           "van de server echt is vervangen, verwijder dan de oude sleutel uit dat "
                                           "bestand (ssh-keygen -R)."),
                            {server, fingerprint, known_hosts_}});
  }
  if (verdict_ == Verdict::Changed) {
    throw CertificateError("The host key of SFTP server " + server + " has changed: it is now " + fingerprint +
                               ", not the key you chose to trust for this server, so nothing was sent.",
                           server, CertificateFailure::KeyChanged, "host key changed", fingerprint, std::string(),
                           {kWords,
                            BRIXEL_TR_NOOP("brixel::SshHostKeyCheck",
                                           "De sleutel van SFTP-server %1 is veranderd: het is nu %2, niet de sleutel "
                                           "die u voor deze server vertrouwt, dus er is niets verstuurd."),
                            {server, fingerprint}});
  }
  throw CertificateError("The host key of SFTP server " + server + " is unknown (" + fingerprint +
                             "), so nothing was sent.",
                         server, CertificateFailure::UnknownHostKey, "unknown host key", fingerprint, seen_key_,
                         {kWords,
                          BRIXEL_TR_NOOP("brixel::SshHostKeyCheck",
                                         "De sleutel van SFTP-server %1 is onbekend (%2), dus er is niets verstuurd."),
                          {server, fingerprint}});
}

}  // namespace brixel::curl_support
