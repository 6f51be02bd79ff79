// The Python FTP, SMTP and HTTP servers of tests/delivery/servers, started on free ports for the delivery UI tests.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace brixel::test {

// Why the servers cannot run here ("/usr/bin/python3 is missing", "Python module pyftpdlib
// is not installed"), or nothing when they can.
std::optional<QString> MissingDeliveryServer(const QString& python_module);

// Runs /usr/bin/python3 tests/delivery/servers/<script> <arguments>. The script binds a free
// port and prints "PORT <n>" once it listens; the constructor waits for that line. The
// destructor ends the server.
class DeliveryServer {
 public:
  DeliveryServer(const QString& script, const QStringList& arguments, const QString& stderr_path);
  ~DeliveryServer();
  DeliveryServer(const DeliveryServer&) = delete;
  DeliveryServer& operator=(const DeliveryServer&) = delete;

  bool IsRunning() const { return port_ > 0; }
  int Port() const { return port_; }

 private:
  QProcess process_;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int UnusedDeliveryPort();

// A TCP port on 127.0.0.1 that takes connections (the system's backlog completes them) but
// never says a word, so a client waits for the greeting until Close() resets them.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener() { Close(); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int Port() const { return port_; }
  void Close();

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The lines of a text file (empty when it does not exist).
QStringList ReadLines(const QString& path);

// An FTP server with one account whose home is Root(); every command is logged. `tls`
// "explicit" or "implicit" makes it an FTPS server with the self-signed certificate of
// CertDir() (its pin in Pin()).
struct FtpTestServer {
  explicit FtpTestServer(const QString& password = QStringLiteral("Geheim-7391"), const QString& tls = QString());
  QString CertDir() const { return dir.path() + QStringLiteral("/tls"); }
  QString Pin() const { return ReadLines(CertDir() + QStringLiteral("/pin.txt")).value(0); }
  QString Root() const { return dir.path() + QStringLiteral("/root"); }
  QString HostText() const { return QStringLiteral("127.0.0.1:%1").arg(server->Port()); }
  // The commands received, without the connection numbers ("CWD fotos", "STOR a.jpg").
  QStringList Commands() const;

  QTemporaryDir dir;
  QString user = QStringLiteral("fotograaf");
  QString password;
  QString log;
  std::unique_ptr<DeliveryServer> server;
};

// An HTTP server that records the path of every request.
struct HttpTestServer {
  HttpTestServer();
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server->Port()).arg(path); }
  QStringList Paths() const { return ReadLines(log); }

  QTemporaryDir dir;
  QString log;
  std::unique_ptr<DeliveryServer> server;
};

// An SMTP server that unpacks every message into Message(n) (envelope.txt, headers.txt,
// body.txt, attachments/). `arguments` are further options of smtp_server.py ("--tls",
// "starttls", "--auth", "PLAIN"...); the certificate is the one of CertDir().
struct SmtpTestServer {
  explicit SmtpTestServer(const QStringList& arguments = {});
  QString CertDir() const { return dir.path() + QStringLiteral("/tls"); }
  QString Pin() const { return ReadLines(CertDir() + QStringLiteral("/pin.txt")).value(0); }
  QStringList Logins() const { return ReadLines(dir.path() + QStringLiteral("/out/auth.txt")); }
  QString Message(int number) const { return dir.path() + QStringLiteral("/out/message%1").arg(number); }

  QTemporaryDir dir;
  std::unique_ptr<DeliveryServer> server;
};

// Debian's OpenSSH server (tests/delivery/servers/sshd_server.py) with its own host key,
// accepting the key pair KeyFile() made here (and `password` when it runs as root, the
// only way sshd can check one). Logins start in Home(). While it lives, HOME points at a
// folder of its own, so the client reads no known_hosts of the user, and no SSH agent is
// offered.
struct SftpTestServer {
  explicit SftpTestServer(const QString& password = QStringLiteral("Geheim-7391"));
  ~SftpTestServer();
  bool IsRunning() const { return server && server->IsRunning(); }
  QString HostText() const { return QStringLiteral("127.0.0.1:%1").arg(server->Port()); }
  QString User() const { return ReadLines(dir.path() + QStringLiteral("/server/login_user")).value(0); }
  QString Home() const { return dir.path() + QStringLiteral("/server/home"); }
  QString KeyFile() const { return dir.path() + QStringLiteral("/keys/id_ed25519"); }
  // "ssh-ed25519 AAAA..." of the server's host key, and its "SHA256:..." fingerprint.
  QString HostKey() const;
  QString HostKeyFingerprint() const;
  // Makes a folder under Home() that the login user may write into.
  void MakeFolder(const QString& relative) const;
  // Makes a key pair of `type` ("ed25519", "rsa") at `path` with ssh-keygen.
  static void MakeKey(const QString& path, const QString& type);

  QTemporaryDir dir;
  QString password;
  std::unique_ptr<DeliveryServer> server;

 private:
  QByteArray old_home_;
  QByteArray old_agent_;
};

// Why the SFTP server cannot run here, or nothing when it can.
std::optional<QString> MissingSftpServer();

}  // namespace brixel::test
