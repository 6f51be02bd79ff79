// The Python FTP, SMTP and HTTP servers of tests/delivery/servers, started on free ports for the delivery UI tests.
#include "support/DeliveryServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brixel::test {

namespace {

// Both the module probe and every server run this one interpreter, so a module the probe finds is
// one the servers can import.
const QString kPython = QStringLiteral("/usr/bin/python3");

// BRIXEL_TESTS_DIR is fixed at compile time; the server scripts are looked up in its
// delivery/servers folder.
QString ServersFolder() { return QStringLiteral(BRIXEL_TESTS_DIR) + QStringLiteral("/delivery/servers"); }

}  // namespace

// Each module is probed at most once per process: the answer is kept in a function-static map,
// including the answer that nothing is missing.
std::optional<QString> MissingDeliveryServer(const QString& python_module) {
  static QMap<QString, std::optional<QString>> known;
  // A cached nullopt is returned as well, so an available module is not probed again.
  if (known.contains(python_module)) return known.value(python_module);
  std::optional<QString> missing;
  if (!QFileInfo(kPython).isExecutable()) {
    missing = kPython + QStringLiteral(" is missing");
  } else {
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ") + python_module});
    // A probe that cannot start, runs past 30 s, crashes or exits non-zero all count as a missing
    // module.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
      missing = QStringLiteral("Python module %1 is not installed for %2").arg(python_module, kPython);
    }
  }
  known.insert(python_module, missing);
  return missing;
}

// Standard error is appended to `stderr_path`, so servers sharing one path keep each other's
// output; "-u" stops Python buffering stdout, so the PORT line reaches the pipe as soon as it is
// printed.
DeliveryServer::DeliveryServer(const QString& script, const QStringList& arguments, const QString& stderr_path) {
  process_.setStandardErrorFile(stderr_path, QIODevice::Append);
  process_.start(kPython, QStringList{QStringLiteral("-u"), ServersFolder() + QLatin1Char('/') + script} + arguments);
  // The server prints "PORT <n>" once it listens; one that dies or stays silent fails the test.
  QByteArray line;
  // The wait ends on the first newline, after 20 s, or as soon as the process has exited,
  // whichever comes first.
  const QDeadlineTimer deadline(20000);
  while (!line.contains('\n') && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
    // The timeout is clamped to at least 1 ms so each wait stays bounded and positive even when
    // the deadline is at its end.
    if (process_.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
      line += process_.readAllStandardOutput();
    }
  }
  // For example, "PORT 40123\n" gives mid(5) = "40123\n", which is trimmed and parsed to 40123.
  if (line.startsWith("PORT ")) port_ = line.mid(5).trimmed().toInt();
  // Only a warning: port_ stays 0, IsRunning() returns false, and the test decides whether that
  // fails it.
  if (port_ <= 0) qWarning("%s did not start; see %s", qPrintable(script), qPrintable(stderr_path));
}

// The server is asked to end with terminate() first and gets 10 s; only then is it killed, with a
// further 5 s wait.
DeliveryServer::~DeliveryServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

// The zero-filled address has port 0, so bind lets the kernel pick a free port, and getsockname
// writes that port back into `address`.
int UnusedDeliveryPort() {
  // Bound once by the system, then released: nothing listens there afterwards.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A failure here or in bind aborts the whole test run through qFatal instead of returning a
  // port.
  if (fd < 0) qFatal("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    qFatal("bind failed");
  }
  close(fd);
  return ntohs(address.sin_port);
}

// Trailing empty lines are dropped: "a\nb\n" splits into "a", "b", "" and comes back as "a", "b".
QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// `dir` is declared first and so is created before this body runs; the root folder must exist
// before the server is started on it.
FtpTestServer::FtpTestServer(const QString& password_in, const QString& tls) : password(password_in) {
  QDir(dir.path()).mkpath(QStringLiteral("root"));
  log = dir.path() + QStringLiteral("/ftp.log");
  QStringList arguments{QStringLiteral("--root"), Root(), QStringLiteral("--user"), user, QStringLiteral("--password"),
                        password, QStringLiteral("--log"), log};
  // TLS options are passed only when `tls` is non-empty; otherwise the server is plain FTP.
  if (!tls.isEmpty()) arguments += {QStringLiteral("--tls"), tls, QStringLiteral("--tls-dir"), CertDir()};
  server = std::make_unique<DeliveryServer>(QStringLiteral("ftp_server.py"), arguments,
                                            dir.path() + QStringLiteral("/ftp.err"));
}

// section(' ', 1) drops the first space-separated field and keeps the rest, so "3 STOR a.jpg"
// becomes "STOR a.jpg".
QStringList FtpTestServer::Commands() const {
  QStringList commands;
  for (const QString& line : ReadLines(log)) commands.push_back(line.section(QLatin1Char(' '), 1));
  return commands;
}

// Both OpenSSH programs must be executable; after that, python3 must be able to import `socket`,
// using the same cached probe as the other servers.
std::optional<QString> MissingSftpServer() {
  for (const QString& program : {QStringLiteral("/usr/sbin/sshd"), QStringLiteral("/usr/bin/ssh-keygen")}) {
    if (!QFileInfo(program).isExecutable()) return program + QStringLiteral(" is missing (openssh-server, openssh-client)");
  }
  return MissingDeliveryServer(QStringLiteral("socket"));
}

// Parent folders are made first; "-N" with an empty string gives a key without a passphrase.
void SftpTestServer::MakeKey(const QString& path, const QString& type) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QProcess keygen;
  keygen.start(QStringLiteral("/usr/bin/ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), type, QStringLiteral("-N"),
                                                       QString(), QStringLiteral("-f"), path});
  // Closing stdin means any prompt from ssh-keygen reads end of input and does not sit until the
  // 30 s timeout; a failure is only warned about.
  keygen.closeWriteChannel();
  if (!keygen.waitForFinished(30000) || keygen.exitCode() != 0) qWarning("ssh-keygen failed for %s", qPrintable(path));
}

// The old HOME and SSH_AUTH_SOCK are read in the initializer list, before the body changes them;
// the key pair has to exist before the server starts, because its ".pub" file is passed as the
// authorized key.
SftpTestServer::SftpTestServer(const QString& password_in)
    : password(password_in), old_home_(qgetenv("HOME")), old_agent_(qgetenv("SSH_AUTH_SOCK")) {
  QDir(dir.path()).mkpath(QStringLiteral("home/.ssh"));
  qputenv("HOME", (dir.path() + QStringLiteral("/home")).toLocal8Bit());
  qunsetenv("SSH_AUTH_SOCK");
  MakeKey(KeyFile(), QStringLiteral("ed25519"));
  server = std::make_unique<DeliveryServer>(
      QStringLiteral("sshd_server.py"),
      QStringList{dir.path() + QStringLiteral("/server"), QStringLiteral("--password"), password,
                  QStringLiteral("--authorized-key"), KeyFile() + QStringLiteral(".pub")},
      dir.path() + QStringLiteral("/sshd.log"));
}

// The server is stopped before the environment is restored. SSH_AUTH_SOCK comes back only when it
// had a non-empty value; otherwise it stays unset.
SftpTestServer::~SftpTestServer() {
  server.reset();
  qputenv("HOME", old_home_);
  if (!old_agent_.isEmpty()) qputenv("SSH_AUTH_SOCK", old_agent_);
}

// The public key line has the form "type key comment"; only the first two words are kept. A
// missing file gives an empty string.
QString SftpTestServer::HostKey() const {
  const QStringList words =
      ReadLines(dir.path() + QStringLiteral("/server/ssh_host_ed25519_key.pub")).value(0).split(QLatin1Char(' '));
  return words.mid(0, 2).join(QLatin1Char(' '));
}

// `ssh-keygen -lf` prints the bit count, then the fingerprint, then more; word 1 is the
// fingerprint. The result is empty if nothing was printed.
QString SftpTestServer::HostKeyFingerprint() const {
  QProcess keygen;
  keygen.start(QStringLiteral("/usr/bin/ssh-keygen"),
               {QStringLiteral("-lf"), dir.path() + QStringLiteral("/server/ssh_host_ed25519_key.pub")});
  keygen.waitForFinished(30000);
  return QString::fromUtf8(keygen.readAllStandardOutput()).split(QLatin1Char(' ')).value(1);
}

// Only the last folder gets mode 0777; parents that mkpath creates keep their default mode.
void SftpTestServer::MakeFolder(const QString& relative) const {
  const QString path = Home() + QLatin1Char('/') + relative;
  QDir().mkpath(path);
  // As root the login user is another account than the one running the tests.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

HttpTestServer::HttpTestServer() {
  log = dir.path() + QStringLiteral("/http.log");
  server = std::make_unique<DeliveryServer>(QStringLiteral("http_server.py"), QStringList{QStringLiteral("--log"), log},
                                            dir.path() + QStringLiteral("/http.err"));
}

// The output folder is made before the server starts, and the caller's `arguments` come after the
// default options.
SmtpTestServer::SmtpTestServer(const QStringList& arguments) {
  QDir(dir.path()).mkpath(QStringLiteral("out"));
  server = std::make_unique<DeliveryServer>(
      QStringLiteral("smtp_server.py"),
      QStringList{QStringLiteral("--outdir"), dir.path() + QStringLiteral("/out"), QStringLiteral("--tls-dir"), CertDir()} +
          arguments,
      dir.path() + QStringLiteral("/smtp.err"));
}

// Binding to port 0 lets the kernel choose the port, and listen's backlog of 4 queues connections
// that are never accepted. If any step fails, port_ stays 0.
SilentListener::SilentListener() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
}

// fd_ is reset to -1, so the destructor's call after an explicit Close() does nothing.
void SilentListener::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace brixel::test
