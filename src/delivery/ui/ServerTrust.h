// The question whether to trust a mail or FTP server whose certificate failed the check, for every caller.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace brixel {

class CertificateError;
struct AppSettings;
class Dialogs;

// The question's text: the server, why its certificate failed and its key's fingerprint.
QString TrustQuestionText(const CertificateError& problem);

// Asks (warning box, "&Ja"/"&Nee") whether to trust the server of `problem` from now on.
// "Ja" stores the server's pin in `pin` (the EmailCertificate or FTPCertificate value, or
// FTPHostKey for an SSH server's key: see FtpPinFor) and
// calls `save` when given; the answer is returned. A problem that cannot be trusted (a
// changed key) is never asked about: false.
bool AskToTrustServer(Dialogs& dialogs, const CertificateError& problem, std::string& pin,
                      const std::function<void()>& save = {});

// Where the FTP settings keep the pin of `problem`: FTPHostKey for an SFTP server's host
// key, FTPCertificate for an FTPS server's certificate key.
std::string& FtpPinFor(const CertificateError& problem, AppSettings& settings);

// Lets a network call on a worker thread ask the question in the window's thread. Create it
// in the window's thread; `ask` runs there (typically AskToTrustServer). Once the asker is
// destroyed, a question still to come is answered "no" without asking.
class ServerTrustAsker {
 public:
  explicit ServerTrustAsker(std::function<bool(const CertificateError&)> ask);
  ~ServerTrustAsker();
  ServerTrustAsker(const ServerTrustAsker&) = delete;
  ServerTrustAsker& operator=(const ServerTrustAsker&) = delete;

  // For NetworkHooks::trust_server: blocks the worker until the window has an answer.
  std::function<bool(const CertificateError&)> FromWorker() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace brixel
