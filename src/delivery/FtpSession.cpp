// One FTP login on one control connection: change folder, make folder, store files, quit.
#include "delivery/FtpSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/Error.h"
#include "common/SystemErrorWords.h"
#include "delivery/CertificateError.h"
#include "delivery/ConnectLimit.h"
#include "delivery/CurlSupport.h"
#include "delivery/GracefulClose.h"
#include "delivery/HostPort.h"
#include "delivery/ProtocolTrace.h"
#include "delivery/SshHostKeyCheck.h"
#include "delivery/SshKeyFile.h"
#include "delivery/TlsCheck.h"
#include "delivery/UrlEncoding.h"

namespace brixel {
namespace {

using curl_support::PerformResult;
using curl_support::Reply;

constexpr int kDefaultFtpPort = 21;
constexpr int kDefaultFtpsPort = 990;
constexpr int kDefaultSftpPort = 22;
// libcurl before 8.0.0 does not start TLS on a data connection the server opened (active
// mode), so the file would go out unprotected; the server then refuses it.
constexpr unsigned kFirstCurlWithActiveFtps = 0x080000;
// Only the TCP connection attempt is limited; the greeting and the login are replies like
// any other.
constexpr std::chrono::milliseconds kConnectTimeout{30000};
// libcurl normally drops a connection that has been idle for two minutes; a session keeps
// its one control connection however long the user takes between commands.
constexpr long kMaxIdleSeconds = 24L * 60 * 60;
// Waiting for a reply: five minutes is patient enough for any live server; the cancel hook
// ends the wait sooner when the user wants.
constexpr long kReplyTimeoutSeconds = 300;
// How long a closing connection waits for the server to take the last bytes and close its
// side; a server that takes longer is cut off.
constexpr std::chrono::milliseconds kCloseTimeout{10000};

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

constexpr char kWords[] = "brixel::FtpSession";

// A name the server is given: `missing` and `unsafe` say what is wrong with it for a person.
void CheckName(const std::string& name, const char* what, const char* missing, const char* unsafe) {
  if (name.empty()) throw Error(ErrorCode::InvalidArgument, std::string("No ") + what + " given", {kWords, missing});
  if (HasControlCharacter(name)) {
    throw Error(ErrorCode::InvalidArgument,
                std::string("The ") + what + " '" + name + "' contains a line break or another control character",
                {kWords, unsafe, {name}});
  }
}

void CheckFolderName(const std::string& name) {
  CheckName(name, "folder name", BRIXEL_TR_NOOP("brixel::FtpSession", "Geen mapnaam opgegeven"),
            BRIXEL_TR_NOOP("brixel::FtpSession", "De mapnaam '%1' bevat een regeleinde of een ander stuurteken"));
}

// The folder reached by a CWD with `change` from `current`; trailing slashes are dropped
// (but "/" stays the root) so equal folders give equal paths.
std::string JoinFolder(const std::string& current, const std::string& change) {
  std::string joined = (change.front() == '/' || current.empty()) ? change : current + "/" + change;
  while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  return joined;
}

// A path for an SFTP quote command: in double quotes, with '"' and '\\' escaped, as
// libcurl reads them back.
std::string QuotedPath(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// libcurl writes a folder listing to standard output unless told otherwise.
std::size_t DiscardListing(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// The agent is asked only when one runs: libcurl would otherwise report its absence.
bool AgentRuns() {
  const char* socket = std::getenv("SSH_AUTH_SOCK");
  return socket != nullptr && *socket != '\0';
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LocalSource {
  std::FILE* file = nullptr;
  bool failed = false;
};

std::size_t ReadLocal(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* source = static_cast<LocalSource*>(user);
  const std::size_t read = std::fread(buffer, 1, size * count, source->file);
  if (read == 0 && std::ferror(source->file)) {
    source->failed = true;
    return CURL_READFUNC_ABORT;
  }
  return read;
}

}  // namespace

struct FtpSession::Impl {
  explicit Impl(NetworkHooks hooks_in)
      : hooks(std::move(hooks_in)),
        trace(hooks.log),
        connect_limit(kConnectTimeout, hooks.cancel),
        graceful_close(kCloseTimeout, hooks.cancel) {}

  NetworkHooks hooks;
  curl_support::ProtocolTrace trace;
  curl_support::ConnectLimit connect_limit;
  curl_support::GracefulClose graceful_close;
  HostPort server;
  std::string username;
  std::string folder;
  std::unique_ptr<curl_support::TlsCheck> tls;  // declared before the handles: they point at it
  std::unique_ptr<curl_support::SshHostKeyCheck> host_key;  // SFTP only
  std::filesystem::path key_file;
  curl_support::MultiHandle multi;
  curl_support::EasyHandle easy;
  const char* scheme = "ftp";

  // "ftp://host:port/folder/" with every path byte but "/" percent-encoded; curl decodes it
  // and, with the single-CWD method, sends the whole folder in one CWD.
  std::string FolderUrl(const std::string& path) const {
    if (IsSftp()) {
      // SFTP URLs hold absolute paths; "/~/" stands for the login folder.
      const std::string base = std::string(scheme) + "://" + server.Authority();
      if (path.empty()) return base + "/~/";
      if (path.front() == '/') return base + PercentEncode(path == "/" ? path : path + "/", "/");
      return base + "/~/" + PercentEncode(path + "/", "/");
    }
    std::string url = std::string(scheme) + "://" + server.Authority() + "/";
    if (!path.empty()) url += PercentEncode(path == "/" ? path : path + "/", "/");
    return url;
  }

  // The reply that explains a failure best: the server's own refusal, else libcurl's text.
  std::string Reason(const PerformResult& result) const {
    if (const Reply* refusal = trace.LastRefusal()) return refusal->text;
    const std::string detail = connect_limit.FailureDetail(result);
    return detail.empty() ? "unexpected reply" : detail;
  }

  bool IsSftp() const { return std::string_view(scheme) == "sftp"; }
  const char* Kind() const { return IsSftp() ? "SFTP" : "FTP"; }

  void RequireConnected() const {
    if (!easy) throw Error(ErrorCode::Network, "Not connected to an FTP server");
  }

  // Runs one command sequence on the kept connection. Per-command options are set by the
  // caller and cleared here again, so each command starts from the same state.
  PerformResult Run(const std::string& url) {
    trace.Clear();
    tls->Clear();
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    PerformResult result = curl_support::Perform(multi.get(), easy.get(), hooks.cancel);
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(handle, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(handle, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(handle, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    if (result.code == CURLE_ABORTED_BY_CALLBACK) {
      throw Error(ErrorCode::Network, std::string(Kind()) + " transfer with " + server.Authority() + " cancelled",
                  {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "De %1-overdracht met %2 is afgebroken"),
                   {Kind(), server.Authority()}});
    }
    if (host_key) {
      host_key->ThrowIfHostKeyFailure(result, server.Authority());
    } else {
      tls->ThrowIfCertificateFailure(result, curl_support::ServerKind::Ftp, server.Authority());
    }
    return result;
  }

  void Open(const FtpAccount& account) {
    const bool implicit_tls = account.security == FtpSecurity::Implicit;
    const bool sftp = account.security == FtpSecurity::Sftp;
    server = ParseHostPort(account.host, sftp ? kDefaultSftpPort : implicit_tls ? kDefaultFtpsPort : kDefaultFtpPort);
    key_file = sftp ? account.key_file : std::filesystem::path();
    // A key libssh2 cannot use here is named before any connection is made.
    if (!key_file.empty()) CheckSshKeyFile(key_file);
    if (account.security != FtpSecurity::None && !sftp && !account.passive &&
        curl_version_info(CURLVERSION_NOW)->version_num < kFirstCurlWithActiveFtps) {
      const std::string version = curl_version_info(CURLVERSION_NOW)->version;
      throw Error(ErrorCode::InvalidArgument,
                  "FTPS needs passive mode with this version of libcurl (" + version +
                      "): in active mode the files would not be encrypted",
                  {kWords,
                   BRIXEL_TR_NOOP("brixel::FtpSession", "FTPS werkt met deze versie van libcurl (%1) alleen in passieve "
                                                        "modus: in actieve modus zouden de bestanden niet versleuteld "
                                                        "worden verstuurd"),
                   {version}});
    }
    username = account.username;
    folder.clear();
    scheme = sftp ? "sftp" : implicit_tls ? "ftps" : "ftp";
    tls = std::make_unique<curl_support::TlsCheck>(account.pinned_key);
    host_key.reset();
    if (sftp) host_key = std::make_unique<curl_support::SshHostKeyCheck>(account.known_hosts_file, account.pinned_host_key);
    multi = curl_support::NewMultiHandle();
    easy = curl_support::NewEasyHandle();
    CURL* handle = easy.get();
    // Credentials go in their own options (libcurl keeps copies), never in the URL, so no
    // error text or log line that quotes the URL can show them.
    curl_easy_setopt(handle, CURLOPT_USERNAME, account.username.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, scheme);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");  // no proxy, also not from the environment
    if (sftp) {
      SetUpSsh(account);
    } else {
      curl_easy_setopt(handle, CURLOPT_PASSWORD, account.password.c_str());
    }
    if (account.security != FtpSecurity::None && !sftp) {
      // Everything encrypted or nothing: the login never goes out in the clear, and the data
      // connections are protected too (PROT P).
      curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      curl_easy_setopt(handle, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
      tls->Attach(handle);
    }
    if (account.passive) {
      // EPSV first, PASV when the server does not know it; the address in a PASV reply is
      // ignored in favour of the control connection's, which a router may have rewritten.
      curl_easy_setopt(handle, CURLOPT_FTPPORT, nullptr);
      curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 1L);
      curl_easy_setopt(handle, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    } else {
      curl_easy_setopt(handle, CURLOPT_FTPPORT, "-");  // active mode on the control connection's address
      // PORT rather than EPRT over IPv4: routers that rewrite the address for NAT know PORT.
      curl_easy_setopt(handle, CURLOPT_FTP_USE_EPRT, 0L);
    }
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);  // "a/../b" goes to the server as typed
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);  // TYPE I
    curl_easy_setopt(handle, CURLOPT_APPEND, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    connect_limit.Attach(handle);
    graceful_close.Attach(handle);
    curl_easy_setopt(handle, CURLOPT_MAXAGE_CONN, kMaxIdleSeconds);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
    trace.Attach(handle);
  }

  // The login methods and the host key check of an SFTP connection.
  void SetUpSsh(const FtpAccount& account) {
    CURL* handle = easy.get();
    long methods = AgentRuns() ? CURLSSH_AUTH_AGENT : 0L;
    if (key_file.empty()) {
      curl_easy_setopt(handle, CURLOPT_PASSWORD, account.password.c_str());
      methods |= CURLSSH_AUTH_PASSWORD;
    } else {
      // The public half is derived from the private key; the password field is the key's
      // passphrase and is not offered as a password.
      curl_easy_setopt(handle, CURLOPT_SSH_PRIVATE_KEYFILE, key_file.c_str());
      curl_easy_setopt(handle, CURLOPT_KEYPASSWD, account.password.c_str());
      methods |= CURLSSH_AUTH_PUBLICKEY;
    }
    curl_easy_setopt(handle, CURLOPT_SSH_AUTH_TYPES, methods);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardListing);
    curl_easy_setopt(handle, CURLOPT_NEW_FILE_PERMS, 0644L);
    curl_easy_setopt(handle, CURLOPT_NEW_DIRECTORY_PERMS, 0755L);
    host_key->Attach(handle);
  }

  void Close() noexcept {
    // The easy handle goes first; cleaning up the multi handle then closes the cached
    // control connection, which for FTP sends QUIT and waits for its reply.
    easy.reset();
    multi.reset();
    tls.reset();
    host_key.reset();
  }

  void ConnectOnce(const FtpAccount& account);

  Error SftpConnectFailure(const PerformResult& result) const {
    const std::string where = server.Authority();
    if (result.code == CURLE_LOGIN_DENIED) {
      const std::string how = key_file.empty() ? std::string() : " with the key file " + key_file.string();
      const std::string message =
          "SFTP server " + where + " refused the login of user '" + username + "'" + how + ": " + result.detail;
      if (key_file.empty()) {
        return Error(ErrorCode::Network, message,
                     {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "SFTP-server %1 weigert de aanmelding van gebruiker '%2': %3"),
                      {where, username, result.detail}});
      }
      return Error(ErrorCode::Network, message,
                   {kWords,
                    BRIXEL_TR_NOOP("brixel::FtpSession",
                                   "SFTP-server %1 weigert de aanmelding van gebruiker '%2' met sleutelbestand %3: %4"),
                    {where, username, key_file.string(), result.detail}});
    }
    return Error(ErrorCode::Network, "Cannot connect to SFTP server " + where + ": " + Reason(result),
                 {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan geen verbinding maken met SFTP-server %1: %2"),
                  {where, Reason(result)}});
  }
};

FtpSession::FtpSession(NetworkHooks hooks) : impl_(std::make_unique<Impl>(std::move(hooks))) {}

FtpSession::~FtpSession() { Quit(); }

bool FtpSession::IsConnected() const { return static_cast<bool>(impl_->easy); }

const std::string& FtpSession::CurrentFolder() const { return impl_->folder; }

std::string FtpSession::Server() const { return impl_->server.Authority(); }

void FtpSession::Connect(const FtpAccount& account) {
  Quit();
  FtpAccount attempt = account;
  for (bool asked = false;; asked = true) {
    try {
      impl_->ConnectOnce(attempt);
      return;
    } catch (const CertificateError& e) {
      // Once trusted, the key is pinned for the next attempt; a second failure is final.
      const auto& trust = impl_->hooks.trust_server;
      if (asked || !e.CanBeTrusted() || !trust || !trust(e)) throw;
      (e.PinIsSshHostKey() ? attempt.pinned_host_key : attempt.pinned_key) = e.Pin();
    }
  }
}

void FtpSession::Impl::ConnectOnce(const FtpAccount& account) {
  Impl& s = *this;
  s.Open(account);
  // A request without a body on the login folder: libcurl connects and logs in, sends no
  // CWD (the path is the one the server starts in) and keeps the connection.
  curl_easy_setopt(s.easy.get(), CURLOPT_NOBODY, 1L);
  PerformResult result;
  try {
    result = s.Run(s.FolderUrl(""));
  } catch (...) {
    s.Close();
    throw;
  }
  if (result.code == CURLE_OK) return;
  if (s.IsSftp()) {
    const Error failure = s.SftpConnectFailure(result);
    s.Close();
    throw failure;
  }

  const Reply* user = s.trace.LastReplyTo("USER");
  const Reply* pass = s.trace.LastReplyTo("PASS");
  const Reply* refusal = (pass && pass->code >= 400) ? pass : (user && user->code >= 400) ? user : nullptr;
  const std::string where = s.server.Authority();
  std::string message;
  UserMessage words;
  if (refusal || result.code == CURLE_LOGIN_DENIED) {
    const std::string reply = refusal ? refusal->text : result.detail;
    message = "FTP server " + where + " refused the login of user '" + s.username + "': " + reply;
    words = {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "FTP-server %1 weigert de aanmelding van gebruiker '%2': %3"),
             {where, s.username, reply}};
  } else if (result.code == CURLE_USE_SSL_FAILED) {
    const Reply* auth = s.trace.LastReplyTo("AUTH");
    message = "FTP server " + where + " does not offer encryption (AUTH TLS), so nothing was sent" +
              (auth ? ": " + auth->text : std::string());
    words = auth ? UserMessage{kWords,
                               BRIXEL_TR_NOOP("brixel::FtpSession", "FTP-server %1 biedt geen versleuteling (AUTH TLS) "
                                                                    "aan, dus er is niets verstuurd: %2"),
                               {where, auth->text}}
                 : UserMessage{kWords,
                               BRIXEL_TR_NOOP("brixel::FtpSession", "FTP-server %1 biedt geen versleuteling (AUTH TLS) "
                                                                    "aan, dus er is niets verstuurd"),
                               {where}};
  } else {
    message = "Cannot connect to FTP server " + where + ": " + s.Reason(result);
    words = {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan geen verbinding maken met FTP-server %1: %2"),
             {where, s.Reason(result)}};
  }
  s.Close();
  throw Error(ErrorCode::Network, message, std::move(words));
}

void FtpSession::ChangeFolder(const std::string& folder) {
  Impl& s = *impl_;
  s.RequireConnected();
  CheckFolderName(folder);
  const std::string target = JoinFolder(s.folder, folder);
  if (s.IsSftp()) {
    // SFTP has no current folder on the server: reading the folder's names proves it is
    // there (and a folder, not a file).
    curl_easy_setopt(s.easy.get(), CURLOPT_DIRLISTONLY, 1L);
  } else {
    curl_easy_setopt(s.easy.get(), CURLOPT_NOBODY, 1L);
  }
  const PerformResult result = s.Run(s.FolderUrl(target));
  // libcurl accepts any 2xx reply to CWD; a folder change counts only with 200 or 250.
  const Reply* cwd = s.trace.LastReplyTo("CWD");
  const bool accepted = result.code == CURLE_OK && (!cwd || cwd->code == 200 || cwd->code == 250);
  if (!accepted) {
    const std::string reason = (cwd && result.code == CURLE_OK) ? cwd->text : s.Reason(result);
    throw Error(ErrorCode::Network,
                "Cannot change to folder '" + folder + "' on " + s.server.Authority() + ": " + reason,
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan niet naar map '%1' op %2 gaan: %3"),
                 {folder, s.server.Authority(), reason}});
  }
  s.folder = target;
}

void FtpSession::MakeFolder(const std::string& name) {
  Impl& s = *impl_;
  s.RequireConnected();
  CheckFolderName(name);
  // The MKD goes after libcurl's own CWD into the current folder; the "*" keeps libcurl
  // from failing on the reply itself, which is judged here instead.
  curl_support::Slist commands;
  if (s.IsSftp()) {
    curl_support::Append(commands, "mkdir " + QuotedPath(JoinFolder(s.folder, name)));
    curl_easy_setopt(s.easy.get(), CURLOPT_QUOTE, commands.get());
  } else {
    curl_support::Append(commands, "*MKD " + name);
    curl_easy_setopt(s.easy.get(), CURLOPT_PREQUOTE, commands.get());
  }
  curl_easy_setopt(s.easy.get(), CURLOPT_NOBODY, 1L);
  const PerformResult result = s.Run(s.FolderUrl(s.folder));
  const Reply* mkd = s.trace.LastReplyTo("MKD");
  const bool made = s.IsSftp() ? result.code == CURLE_OK : result.code == CURLE_OK && mkd && mkd->code == 257;
  if (!made) {
    const std::string reason = (mkd && result.code == CURLE_OK) ? mkd->text : s.Reason(result);
    const std::string in_folder = s.folder.empty() ? "" : " in folder '" + s.folder + "'";
    const std::string message =
        "Cannot make folder '" + name + "'" + in_folder + " on " + s.server.Authority() + ": " + reason;
    if (s.folder.empty()) {
      throw Error(ErrorCode::Network, message,
                  {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan map '%1' niet aanmaken op %2: %3"),
                   {name, s.server.Authority(), reason}});
    }
    throw Error(ErrorCode::Network, message,
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan map '%1' niet aanmaken in map '%2' op %3: %4"),
                 {name, s.folder, s.server.Authority(), reason}});
  }
}

void FtpSession::StoreFile(const std::filesystem::path& local_path, const std::string& remote_name) {
  Impl& s = *impl_;
  s.RequireConnected();
  CheckName(remote_name, "remote file name",
            BRIXEL_TR_NOOP("brixel::FtpSession", "Geen bestandsnaam op de server opgegeven"),
            BRIXEL_TR_NOOP("brixel::FtpSession",
                           "De bestandsnaam '%1' op de server bevat een regeleinde of een ander stuurteken"));
  if (remote_name.find('/') != std::string::npos) {
    throw Error(ErrorCode::InvalidArgument, "The remote file name '" + remote_name + "' contains a '/'",
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "De bestandsnaam '%1' op de server bevat een '/'"),
                 {remote_name}});
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(local_path.c_str(), "rb"));
  if (!file) {
    const int err = errno;
    throw Error(ErrorCode::Io, "Cannot read file " + local_path.string() + ": " + std::strerror(err),
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan bestand %1 niet lezen: %2"),
                 {local_path.string(), SystemErrorWords(err)}});
  }
  std::error_code size_error;
  const auto size = std::filesystem::file_size(local_path, size_error);

  LocalSource source{file.get(), false};
  CURL* handle = s.easy.get();
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ReadLocal);
  curl_easy_setopt(handle, CURLOPT_READDATA, &source);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE,
                   size_error ? static_cast<curl_off_t>(-1) : static_cast<curl_off_t>(size));
  const PerformResult result = s.Run(s.FolderUrl(s.folder) + PercentEncode(remote_name));
  if (source.failed) {
    throw Error(ErrorCode::Io, "Cannot read file " + local_path.string(),
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan bestand %1 niet lezen"), {local_path.string()}});
  }
  if (result.code != CURLE_OK) {
    const std::string in_folder = s.folder.empty() ? "" : " in folder '" + s.folder + "'";
    const std::string message =
        "Cannot store file " + remote_name + in_folder + " on " + s.server.Authority() + ": " + s.Reason(result);
    if (s.folder.empty()) {
      throw Error(ErrorCode::Network, message,
                  {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan bestand %1 niet opslaan op %2: %3"),
                   {remote_name, s.server.Authority(), s.Reason(result)}});
    }
    throw Error(ErrorCode::Network, message,
                {kWords, BRIXEL_TR_NOOP("brixel::FtpSession", "Kan bestand %1 niet opslaan in map '%2' op %3: %4"),
                 {remote_name, s.folder, s.server.Authority(), s.Reason(result)}});
  }
}

void FtpSession::Quit() noexcept {
  if (impl_ && impl_->easy) impl_->Close();
}

}  // namespace brixel
