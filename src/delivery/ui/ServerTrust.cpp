// The question whether to trust a mail or FTP server whose certificate failed the check, for every caller.
#include "delivery/ui/ServerTrust.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QThread>

#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "delivery/CertificateError.h"
#include "settings/AppSettings.h"

namespace brixel {
namespace {

QString ReasonText(const CertificateError& problem) {
  switch (problem.Failure()) {
    case CertificateFailure::SelfSigned:
      return QCoreApplication::translate("brixel::ServerTrust", "het certificaat is door de server zelf ondertekend");
    case CertificateFailure::UnknownIssuer:
      return QCoreApplication::translate("brixel::ServerTrust", "de uitgever van het certificaat is onbekend");
    case CertificateFailure::Expired:
      return QCoreApplication::translate("brixel::ServerTrust", "het certificaat is verlopen");
    case CertificateFailure::NotYetValid:
      return QCoreApplication::translate("brixel::ServerTrust", "het certificaat is nog niet geldig");
    case CertificateFailure::NameMismatch:
      return QCoreApplication::translate("brixel::ServerTrust", "het certificaat is niet voor deze servernaam uitgegeven");
    case CertificateFailure::KeyChanged:
      return QCoreApplication::translate("brixel::ServerTrust", "de sleutel van de server is veranderd");
    case CertificateFailure::UnknownHostKey:
      return QCoreApplication::translate("brixel::ServerTrust", "de sleutel van de server is onbekend");
    case CertificateFailure::Other:
      break;
  }
  return FromUtf8(problem.Detail());
}

}  // namespace

QString TrustQuestionText(const CertificateError& problem) {
  if (problem.PinIsSshHostKey()) {
    // An SSH server has no certificate: its key is known from ~/.ssh/known_hosts or not at all.
    return QCoreApplication::translate("brixel::ServerTrust",
                                       "De sleutel van SSH-server %1 is onbekend: hij staat niet in ~/.ssh/known_hosts.\n\r"
                                       "SHA-256-vingerafdruk van de sleutel van de server:\n\r%2\n\r"
                                       "Wilt u deze server voortaan vertrouwen?")
        .arg(FromUtf8(problem.Server()), FromUtf8(problem.Fingerprint()));
  }
  return QCoreApplication::translate("brixel::ServerTrust",
                                     "Het certificaat van server %1 kan niet worden gecontroleerd: %2.\n\r"
                                     "SHA-256-vingerafdruk van de sleutel van de server:\n\r%3\n\r"
                                     "Wilt u deze server voortaan vertrouwen?")
      .arg(FromUtf8(problem.Server()), ReasonText(problem), FromUtf8(problem.Fingerprint()));
}

bool AskToTrustServer(Dialogs& dialogs, const CertificateError& problem, std::string& pin,
                      const std::function<void()>& save) {
  if (!problem.CanBeTrusted()) return false;
  // A send or test may be showing the wait cursor; the question wants the ordinary one.
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  const MessageResult answer = dialogs.ShowMessage(MessageKind::Warning, TrustQuestionText(problem), MessageButtons::YesNo);
  QApplication::restoreOverrideCursor();
  if (answer != MessageResult::Yes) return false;
  pin = problem.Pin();
  if (save) save();
  return true;
}

std::string& FtpPinFor(const CertificateError& problem, AppSettings& settings) {
  return problem.PinIsSshHostKey() ? settings.FTPHostKey : settings.FTPCertificate;
}

struct ServerTrustAsker::Shared {
  // Both are touched only in the window's thread.
  std::function<bool(const CertificateError&)> ask;
  bool alive = true;
};

ServerTrustAsker::ServerTrustAsker(std::function<bool(const CertificateError&)> ask)
    : shared_(std::make_shared<Shared>()) {
  shared_->ask = std::move(ask);
}

ServerTrustAsker::~ServerTrustAsker() { shared_->alive = false; }

std::function<bool(const CertificateError&)> ServerTrustAsker::FromWorker() const {
  QObject* application = QCoreApplication::instance();
  return [shared = shared_, application](const CertificateError& problem) {
    bool trusted = false;
    const auto ask = [&] { trusted = shared->alive && shared->ask && shared->ask(problem); };
    if (QThread::currentThread() == application->thread()) {
      ask();
    } else {
      // The application object lives as long as any window; a question still queued when
      // the program ends is dropped, which leaves the answer "no".
      QMetaObject::invokeMethod(application, ask, Qt::BlockingQueuedConnection);
    }
    return trusted;
  };
}

}  // namespace brixel
