// Debian's OpenSSH server on 127.0.0.1 for the SFTP tests, with client keys made by ssh-keygen.
#include "SshTestServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "support/TestPaths.h"

namespace brixel::test {
namespace {

// POSIX single quoting: each ' becomes '\'' (close the quote, add an escaped quote, reopen). For
// example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the command through the shell with popen and collects its standard output in 256-byte
// chunks, newlines included. A nonzero exit status throws even after the output has been read.
std::string Output(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return out;
}

}  // namespace

// Checks run in order (sshd, then ssh-keygen, then the socket prerequisite), and the first one
// missing is reported.
std::optional<std::string> MissingSshServer() {
  if (access("/usr/sbin/sshd", X_OK) != 0) return std::string("/usr/sbin/sshd is missing (openssh-server)");
  if (access("/usr/bin/ssh-keygen", X_OK) != 0) return std::string("/usr/bin/ssh-keygen is missing (openssh-client)");
  if (auto missing = MissingServerPrerequisite("socket")) return missing;
  return std::nullopt;
}

// Uses the effective user id, so a process running as root through setuid also counts.
bool SshServerChecksPasswords() { return geteuid() == 0; }

void MakeSshKey(const std::filesystem::path& path, const std::string& type, const std::string& passphrase) {
  std::filesystem::create_directories(path.parent_path());
  // -N sets the passphrase, and -f names the output file. Reading input from /dev/null keeps
  // ssh-keygen from waiting on the terminal.
  Output("/usr/bin/ssh-keygen -q -t " + type + " -N " + Quoted(passphrase) + " -C brixel-test -f " +
         Quoted(path.string()) + " </dev/null");
}

std::string SshKeygenFingerprint(const std::filesystem::path& public_key) {
  // ssh-keygen -lf prints the bit count, then the fingerprint, then the comment and type; the
  // second word is taken.
  std::istringstream words(Output("/usr/bin/ssh-keygen -lf " + Quoted(public_key.string())));
  std::string bits, fingerprint;
  words >> bits >> fingerprint;
  return fingerprint;
}

std::string PublicKeyLine(const std::filesystem::path& public_key) {
  std::istringstream words(ReadBytes(public_key));
  std::string type, key;
  // Only the first two whitespace-separated words are kept, so the trailing comment is dropped.
  words >> type >> key;
  return type + " " + key;
}

SshTestServer::SshTestServer(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& authorized_keys,
                             const std::string& password)
    : folder_(folder) {
  std::vector<std::string> args{folder.string(), "--password", password};
  for (const auto& key : authorized_keys) {
    args.push_back("--authorized-key");
    args.push_back(key.string());
  }
  // The log goes beside the folder rather than inside it; Log() reads the same path.
  process_ = std::make_unique<ServerProcess>("sshd_server.py", args, folder.parent_path() / "sshd.log");
}

// The file contents are returned as they are, with no whitespace trimmed.
std::string SshTestServer::User() const { return ReadBytes(folder_ / "login_user"); }

std::string SshTestServer::Log() const { return ReadBytes(folder_.parent_path() / "sshd.log"); }

std::filesystem::path SshTestServer::MakeFolder(const std::string& relative) const {
  const auto path = Home() / relative;
  std::filesystem::create_directories(path);
  // As root the login user is another account than the one running the tests.
  chmod(path.c_str(), 0777);
  return path;
}

}  // namespace brixel::test
