// Telling which kind of SSH key a private key file holds, before libssh2 is asked to log in with it.
#include "delivery/SshKeyFile.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Error.h"
#include "common/SystemErrorWords.h"

namespace brixel {
namespace {

// A private key file is a few kilobytes; anything far larger is no key.
constexpr std::size_t kMaxKeyFileSize = 64 * 1024;

constexpr char kWords[] = "brixel::SshKeyFile";

std::string ReadKeyText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int err = errno;
    const std::string cause = std::strerror(err);
    throw Error(ErrorCode::Io, "Cannot read key file " + file.string() + ": " + cause, file, cause,
                {kWords, BRIXEL_TR_NOOP("brixel::SshKeyFile", "Kan sleutelbestand %1 niet lezen: %2"),
                 {file.string(), SystemErrorWords(err)}},
                {kWords, BRIXEL_TR_NOOP("brixel::SshKeyFile", "Kan het sleutelbestand niet lezen: %1"),
                 {SystemErrorWords(err)}});
  }
  std::string text;
  text.resize(kMaxKeyFileSize);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The base64 text between the armour lines of `text`, decoded; nothing when it is not base64.
std::optional<std::string> ArmouredBody(std::string_view text) {
  const std::size_t begin = text.find('\n');
  const std::size_t end = text.find("-----END");
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin) return std::nullopt;
  std::string base64;
  for (const char c : text.substr(begin, end - begin)) {
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') base64 += c;
  }
  if (base64.empty() || base64.size() % 4 != 0) return std::nullopt;
  std::string bytes(base64.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
  if (length < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// Reads the SSH wire format's length-prefixed strings one after the other.
class WireReader {
 public:
  explicit WireReader(std::string_view data) : data_(data) {}
  std::optional<std::string_view> String() {
    const auto length = Uint32();
    if (!length || *length > data_.size()) return std::nullopt;
    const std::string_view value = data_.substr(0, *length);
    data_.remove_prefix(*length);
    return value;
  }
  std::optional<std::uint32_t> Uint32() {
    if (data_.size() < 4) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data());
    data_.remove_prefix(4);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
  bool Skip(std::string_view prefix) {
    if (data_.substr(0, prefix.size()) != prefix) return false;
    data_.remove_prefix(prefix.size());
    return true;
  }

 private:
  std::string_view data_;
};

SshKeyKind KindOfTypeName(std::string_view name) {
  if (name == "ssh-ed25519") return SshKeyKind::Ed25519;
  if (name.substr(0, 11) == "ecdsa-sha2-") return SshKeyKind::Ecdsa;
  if (name == "ssh-rsa") return SshKeyKind::Rsa;
  if (name == "ssh-dss") return SshKeyKind::Dsa;
  return SshKeyKind::Unknown;
}

// "openssh-key-v1\0", cipher, KDF, KDF options, the number of keys, then the first public
// key in the clear; its first string is its type.
SshKeyKind OpenSshKind(std::string_view text) {
  const auto body = ArmouredBody(text);
  if (!body) return SshKeyKind::Unknown;
  WireReader reader(*body);
  if (!reader.Skip(std::string_view("openssh-key-v1\0", 15))) return SshKeyKind::Unknown;
  if (!reader.String() || !reader.String() || !reader.String() || !reader.Uint32()) return SshKeyKind::Unknown;
  const auto public_key = reader.String();
  if (!public_key) return SshKeyKind::Unknown;
  const auto type = WireReader(*public_key).String();
  return type ? KindOfTypeName(*type) : SshKeyKind::Unknown;
}

// An unencrypted PKCS#8 key ("BEGIN PRIVATE KEY") says its algorithm only inside.
SshKeyKind Pkcs8Kind(const std::string& text) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())),
                                                      &BIO_free);
  if (!bio) return SshKeyKind::Unknown;
  // No passphrase callback answer: an encrypted key is simply not read.
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PrivateKey(bio.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr), &EVP_PKEY_free);
  if (!key) return SshKeyKind::Unknown;
  switch (EVP_PKEY_get_base_id(key.get())) {
    case EVP_PKEY_ED25519: return SshKeyKind::Ed25519;
    case EVP_PKEY_EC: return SshKeyKind::Ecdsa;
    case EVP_PKEY_RSA: return SshKeyKind::Rsa;
    case EVP_PKEY_DSA: return SshKeyKind::Dsa;
    default: return SshKeyKind::Unknown;
  }
}

}  // namespace

SshKeyKind ReadSshKeyKind(const std::filesystem::path& file) {
  const std::string text = ReadKeyText(file);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  const std::string_view head = start == std::string::npos ? std::string_view() : std::string_view(text).substr(start);
  const auto starts = [&](std::string_view prefix) { return head.substr(0, prefix.size()) == prefix; };
  if (starts("-----BEGIN OPENSSH PRIVATE KEY-----")) return OpenSshKind(head);
  if (starts("-----BEGIN RSA PRIVATE KEY-----")) return SshKeyKind::Rsa;
  if (starts("-----BEGIN DSA PRIVATE KEY-----")) return SshKeyKind::Dsa;
  if (starts("-----BEGIN EC PRIVATE KEY-----")) return SshKeyKind::Ecdsa;
  if (starts("-----BEGIN PRIVATE KEY-----")) return Pkcs8Kind(text);
  // "ssh-ed25519 AAAA... comment", "ecdsa-sha2-nistp256 AAAA...": the ".pub" file.
  const std::string_view first_word = head.substr(0, head.find_first_of(" \t"));
  if (first_word != head && KindOfTypeName(first_word) != SshKeyKind::Unknown) return SshKeyKind::PublicKey;
  return SshKeyKind::Unknown;
}

void CheckSshKeyFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  switch (ReadSshKeyKind(file)) {
    case SshKeyKind::Rsa:
      throw Error(ErrorCode::InvalidArgument,
                  "The key file " + name +
                      " holds an RSA key. The SSH library of this system (libssh2 1.10) signs RSA logins only "
                      "with SHA-1, which current OpenSSH servers refuse. Use an ed25519 key (ssh-keygen -t ed25519) "
                      "or an ECDSA key instead.",
                  file, "an RSA key, which current OpenSSH servers refuse from this SSH library",
                  {kWords,
                   BRIXEL_TR_NOOP("brixel::SshKeyFile",
                                  "Het sleutelbestand %1 bevat een RSA-sleutel. De SSH-bibliotheek van dit systeem "
                                  "(libssh2 1.10) ondertekent een aanmelding met een RSA-sleutel alleen met SHA-1, en "
                                  "actuele OpenSSH-servers weigeren dat. Gebruik een ed25519-sleutel (ssh-keygen -t "
                                  "ed25519) of een ECDSA-sleutel."),
                   {name}},
                  {kWords, BRIXEL_TR_NOOP("brixel::SshKeyFile",
                                          "een RSA-sleutel, die actuele OpenSSH-servers van deze SSH-bibliotheek weigeren")});
    case SshKeyKind::Dsa:
      throw Error(ErrorCode::InvalidArgument,
                  "The key file " + name +
                      " holds a DSA key, which OpenSSH servers refuse. Use an ed25519 key (ssh-keygen -t ed25519) "
                      "or an ECDSA key instead.",
                  file, "a DSA key, which OpenSSH servers refuse",
                  {kWords,
                   BRIXEL_TR_NOOP("brixel::SshKeyFile",
                                  "Het sleutelbestand %1 bevat een DSA-sleutel, die OpenSSH-servers weigeren. Gebruik "
                                  "een ed25519-sleutel (ssh-keygen -t ed25519) of een ECDSA-sleutel."),
                   {name}},
                  {kWords, BRIXEL_TR_NOOP("brixel::SshKeyFile", "een DSA-sleutel, die OpenSSH-servers weigeren")});
    case SshKeyKind::PublicKey:
      throw Error(ErrorCode::InvalidArgument,
                  "The key file " + name + " is a public key; choose the private key file (the one without .pub).",
                  file, "a public key, not the private key",
                  {kWords,
                   BRIXEL_TR_NOOP("brixel::SshKeyFile", "Het sleutelbestand %1 is een publieke sleutel; kies het "
                                                        "bestand met de privésleutel (zonder .pub)."),
                   {name}},
                  {kWords, BRIXEL_TR_NOOP("brixel::SshKeyFile", "een publieke sleutel, niet de privésleutel")});
    case SshKeyKind::Ed25519:
    case SshKeyKind::Ecdsa:
    case SshKeyKind::Unknown:
      return;
  }
}

}  // namespace brixel
