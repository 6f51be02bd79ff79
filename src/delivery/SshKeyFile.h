// Telling which kind of SSH key a private key file holds, before libssh2 is asked to log in with it.
#pragma once

#include <filesystem>

namespace brixel {

enum class SshKeyKind {
  Ed25519,
  Ecdsa,
  Rsa,        // libssh2 1.10 signs only with SHA-1 ("ssh-rsa"), which OpenSSH 8.8 and later refuse
  Dsa,        // refused by OpenSSH since 7.0
  PublicKey,  // the ".pub" half, not a private key
  Unknown,    // a format we do not look into (encrypted PKCS#8, PuTTY): libssh2 decides
};

// Reads the key's kind without its passphrase: the OpenSSH format keeps the public half in
// the clear, and the PEM forms name it in their first line. Throws Error(Io) naming the
// file when it cannot be read.
SshKeyKind ReadSshKeyKind(const std::filesystem::path& file);

// Throws Error(InvalidArgument), naming the file and saying why, for a kind that cannot log
// in to a current OpenSSH server through this program (RSA, DSA, a public key); returns
// for the others. Error(Io) when the file cannot be read.
void CheckSshKeyFile(const std::filesystem::path& file);

}  // namespace brixel
