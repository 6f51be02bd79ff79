// Debian's OpenSSH server on 127.0.0.1 for the SFTP tests, with client keys made by ssh-keygen.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ServerProcess.h"

namespace brixel::test {

// Why sshd cannot run here ("/usr/sbin/sshd is missing"), or nothing when it can.
std::optional<std::string> MissingSshServer();

// Whether the server can check passwords: only when the tests run as root (see
// servers/sshd_server.py).
bool SshServerChecksPasswords();

// Makes a key pair with ssh-keygen: `path` and `path`.pub. `type` is "ed25519", "ecdsa" or
// "rsa"; an empty passphrase leaves the key unencrypted.
void MakeSshKey(const std::filesystem::path& path, const std::string& type, const std::string& passphrase = "");

// The "SHA256:..." fingerprint ssh-keygen -lf prints for a public key file.
std::string SshKeygenFingerprint(const std::filesystem::path& public_key);

// "ssh-ed25519 AAAA..." of a public key file: its first two words.
std::string PublicKeyLine(const std::filesystem::path& public_key);

// An sshd with its own host key in `folder`, accepting the public keys of `authorized_keys`
// and, when it can, `password`. Logins start in Home().
class SshTestServer {
 public:
  SshTestServer(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& authorized_keys,
                const std::string& password);
  int Port() const { return process_->Port(); }
  std::string HostText() const { return "127.0.0.1:" + std::to_string(Port()); }
  std::string User() const;
  std::filesystem::path Home() const { return folder_ / "home"; }
  std::filesystem::path HostPublicKey() const { return folder_ / "ssh_host_ed25519_key.pub"; }
  // What sshd logged (its standard error).
  std::string Log() const;
  // Makes a folder under Home() that the login user may write into.
  std::filesystem::path MakeFolder(const std::string& relative) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace brixel::test
