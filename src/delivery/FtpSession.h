// One FTP login on one control connection: change folder, make folder, store files, quit.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "delivery/NetworkHooks.h"

namespace brixel {

// How the FTP connections are protected; the values are those of the FTPSecurity setting.
enum class FtpSecurity {
  None = 0,      // plain FTP: the login and the files cross the network readable
  Explicit = 1,  // FTPS: AUTH TLS on the FTP port, required before the login; data connections protected
  Implicit = 2,  // FTPS from the first byte, on its own port (990 when the host text names none)
  Sftp = 3,      // SFTP: the SSH file transfer protocol (port 22 when the host text names none)
};

struct FtpAccount {
  std::string host;  // "host", "host:port", "[::1]:2121"; port 21 (990 for implicit FTPS) when none is given
  std::string username;
  // Sent only in the PASS command (SFTP: the SSH password login); never logged, never in an
  // error text. With an SFTP key file it is the key's passphrase instead, and no password
  // login is tried, so the passphrase never goes to the server.
  std::string password;
  FtpSecurity security = FtpSecurity::None;
  // Passive: the client opens each data connection (EPSV, then PASV when the server does not
  // know EPSV), which works from behind a router. Active: the server connects back (PORT).
  bool passive = true;
  // "sha256//" + base64 of the key of a server the user chose to trust; empty: the
  // certificate is checked against the system's store.
  std::string pinned_key{};
  // SFTP: the private key file to log in with (ed25519 or ECDSA); empty: a password login.
  // Either way the SSH agent's keys are tried too when an agent runs (SSH_AUTH_SOCK).
  std::filesystem::path key_file{};
  // SFTP: the host key of a server the user chose to trust although known_hosts does not
  // know it, "ssh-ed25519 AAAA..."; empty: none.
  std::string pinned_host_key{};
  // SFTP: the known_hosts file the server's key is looked up in (only read); empty: the
  // user's ~/.ssh/known_hosts.
  std::filesystem::path known_hosts_file{};
};

// A blocking FTP client for a worker thread: plain FTP or FTPS with a checked certificate,
// passive or active data connections, binary transfers, every command on one control
// connection that stays open from Connect to Quit. Not for use from two threads at once.
//
// With FtpSecurity::Sftp the same operations go over one SSH connection with a checked
// host key (see SshHostKeyCheck): the folder the server opens after the login is the
// "login folder", a folder change is checked by reading the folder, MKD is the SFTP mkdir.
//
// The session keeps the folder it has changed into, relative to the folder the server
// opened after the login (or absolute when a change started with "/"). Every transfer names
// that folder, and libcurl sends a CWD only when it differs from the folder of the previous
// command. Should the server drop the control connection, a command fails with the server's
// goodbye (or libcurl notices the closed connection) and the next command logs in again and
// walks back into the same folder from the login folder, so a file never lands elsewhere.
//
// Failures throw Error(ErrorCode::Network) with the server's reply, naming the server and
// the folder or file; bad arguments throw Error(InvalidArgument); an unreadable local file
// throws Error(Io). A failed command leaves the session connected (Quit still sends QUIT);
// only a failed Connect leaves it disconnected.
class FtpSession {
 public:
  explicit FtpSession(NetworkHooks hooks = {});
  ~FtpSession();  // quits when still connected
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  // Connects and logs in (USER, PASS; with FTPS first AUTH TLS or the TLS handshake, and
  // after the login PBSZ 0 and PROT P). Throws Error(InvalidArgument) for an unusable host
  // text before any connection, Error(Network) when the server cannot be reached, offers no
  // encryption while FTPS was asked for, or refuses the login; CertificateError when the
  // server's certificate fails the check and the user did not trust it (see
  // NetworkHooks::trust_server). Afterwards the session is disconnected.
  void Connect(const FtpAccount& account);
  bool IsConnected() const;

  // CWD into `folder` (relative to the current folder, or absolute with a leading "/");
  // only the replies 200 and 250 count as success, and the current folder stays as it was
  // on failure. `folder` is used as given: blanks in it are part of the name.
  void ChangeFolder(const std::string& folder);

  // MKD `name` in the current folder; only the reply 257 counts as success. The current
  // folder does not change.
  void MakeFolder(const std::string& name);

  // STOR of the whole local file (opened read-only) as `remote_name` in the current folder,
  // replacing a remote file of that name; never appends. `remote_name` must be a plain name.
  void StoreFile(const std::filesystem::path& local_path, const std::string& remote_name);

  // QUIT when connected, then closes the connection. Never throws; safe to call twice.
  void Quit() noexcept;

  // The current folder as the session keeps it: "" right after the login, "www/fotos"
  // after ChangeFolder("www/fotos/").
  const std::string& CurrentFolder() const;
  // "host:port" of the connected server, for status lines.
  std::string Server() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace brixel
