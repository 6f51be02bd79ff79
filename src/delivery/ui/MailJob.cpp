// The e-mail of the ticked result photos: a draft in the desktop's mail client, or a send
// through the SMTP server on a worker thread.
#include "delivery/ui/MailJob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "common/DetachedProgram.h"
#include "common/Error.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/LongTaskPool.h"
#include "common/ui/QtText.h"
#include "common/ui/WatchProgramEnd.h"
#include "delivery/DeliverySettings.h"
#include "delivery/MailClientDraft.h"
#include "delivery/SmtpSender.h"
#include "delivery/ui/ServerTrust.h"
#include "delivery/ui/TFormInstellingen.h"
#include "settings/AppSettings.h"

namespace brixel {

namespace {

// Objects whose signal may still be on the stack when their owner lets go of them.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

// The conversion of the port text to a whole number (an optional sign, digits, blanks around).
void RequireWholeNumberPort(const std::string& text) {
  static const QRegularExpression whole_number(QStringLiteral("^[+-]?[0-9]+$"));
  if (!whole_number.match(FromUtf8(text).trimmed()).hasMatch()) {
    throw Error(ErrorCode::InvalidArgument, "'" + text + "' is not a valid port number",
                {"brixel::HostPort", BRIXEL_TR_NOOP("brixel::HostPort", "'%1' is geen geldig poortnummer"), {text}});
  }
}

// xdg-email ended with an error: on this desktop no mail program takes the draft.
QString NoMailProgramText() {
  return QCoreApplication::translate(
      "brixel::MailJob",
      "Er is geen e-mailprogramma gevonden dat het bericht kan openen.\n\r"
      "Stel een e-mailprogramma in, of kies \"Stuur emailbericht vanuit Brixel\" in de emailinstellingen.");
}

QString SendingCaption() { return QCoreApplication::translate("brixel::MailJob", "Bezig met versturen..."); }

struct MailOutcome {
  bool sent = false;
  QString failure;
};

// Runs on a worker thread.
MailOutcome SendBySmtp(const MailMessage& message, const SmtpServer& server,
                       std::function<bool(const CertificateError&)> trust_server,
                       std::shared_ptr<std::atomic<bool>> cancel) {
  MailOutcome outcome;
  NetworkHooks hooks;
  hooks.cancel = cancel.get();
  hooks.trust_server = std::move(trust_server);
  try {
    SmtpSender(server, hooks).Send(message);
    outcome.sent = true;
  } catch (const std::exception& e) {
    outcome.failure = UserText(e);
  }
  return outcome;
}

}  // namespace

// The SMTP send under way: the window stays busy with the wait cursor until it has ended.
struct MailJob::MailRun {
  std::optional<BusyGuard> busy;
  std::optional<WaitCursorGuard> cursor;
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<QFutureWatcher<MailOutcome>, DeleteLater> watcher;
  std::unique_ptr<ServerTrustAsker> trust;  // the certificate question, asked for the worker
  std::optional<ScopeExit<std::function<void()>>> caption;  // gives the mail button its own caption back

  ~MailRun() { *cancel = true; }
};

MailJob::MailJob(MailJobServices services, QWidget* window) : services_(std::move(services)), window_(window) {}

MailJob::~MailJob() {
  // A send still going ends with this job: it no longer counts as running when its busy
  // state is given back.
  if (mail_) services_.busy.SetJobRunning(this, false);
}

void MailJob::BitBtn1Click() {
  if (mail_) return;  // one send at a time (the button is disabled meanwhile)
  const QStringList files = services_.ticked_paths();
  if (files.isEmpty()) {
    services_.dialogs.Information(tr("Om te kunnen mailen moet u minimaal 1 foto aanvinken."));
    return;
  }
  if (!services_.dialogs.AskYesNo(tr("Wilt u nu alle aangevinkte foto's mailen?"))) return;

  auto run = std::make_shared<MailRun>();
  run->busy.emplace(services_.busy);
  {
    TFormInstellingen form(services_.dialogs, services_.settings, services_.save_settings, window_);
    form.ShowPage(TFormInstellingen::Page::Email, tr("Vul de email gegevens in..."), tr("Email versturen"));
    if (form.exec() != QDialog::Accepted) return;
  }
  if (services_.settings.EmailUseOutLook) {
    SendMailByMailClient(files);
    return;
  }
  SendMailBySmtp(std::move(run), files);
}

void MailJob::SendMailByMailClient(const QStringList& files) {
  // The draft names every checked photo; one that has gone is an error, as the mail client
  // would refuse the draft.
  std::vector<std::filesystem::path> attachments;
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) {
      throw Error(ErrorCode::Io, "Cannot attach " + ToUtf8(file) + ": the file does not exist",
                  {"brixel::MailJob", BRIXEL_TR_NOOP("brixel::MailJob", "Kan %1 niet bijvoegen: het bestand bestaat niet"),
                   {ToUtf8(file)}});
    }
    attachments.push_back(ToPath(file));
  }
  const std::vector<std::string> arguments =
      BuildXdgEmailArguments(services_.settings.EmailSubject, services_.settings.EmailBody, services_.settings.EmailAddress, attachments);
  // The mail client owns the draft from here; the window does not wait for it. xdg-email
  // is started detached (it may only return when the client closes); the worker thread
  // only waits until it has been started. How it ends is watched without waiting: without
  // a mail program it fails at once, and the person hears why.
  auto* watcher = new QFutureWatcher<std::shared_ptr<DetachedProgram>>(this);
  connect(watcher, &QFutureWatcher<std::shared_ptr<DetachedProgram>>::finished, this, [this, watcher] {
    const std::shared_ptr<DetachedProgram> program = watcher->result();
    watcher->deleteLater();
    if (!program->Started()) {
      RunGuarded(services_.dialogs, [this] { services_.dialogs.Error(tr("Kan Microsoft Outlook niet starten. Controleer de emailinstellingen.")); });
    } else {
      WatchProgramEnd(std::move(*program), this, [this](std::optional<int> exit_code) {
        if (!exit_code || *exit_code == 0) return;
        RunGuarded(services_.dialogs, [this] { services_.dialogs.Error(NoMailProgramText()); });
      });
    }
    emit Finished();
  });
  watcher->setFuture(QtConcurrent::run(&LongTaskPool(), [arguments] {
    return std::make_shared<DetachedProgram>(DetachedProgram::Start(arguments));
  }));
}

void MailJob::SendMailBySmtp(std::shared_ptr<MailRun> run, const QStringList& files) {
  // A port that is no whole number stops here, before any connection (the general error
  // report shows why). A whole number out of range is the send's own failure, reported in
  // the e-mail error box.
  RequireWholeNumberPort(services_.settings.EmailPort);

  MailMessage message;
  message.from = services_.settings.EmailFrom;
  message.to = services_.settings.EmailAddress;
  message.cc = services_.settings.EmailCC;
  message.subject = services_.settings.EmailSubject;
  message.body = services_.settings.EmailBody;
  for (const QString& file : files) message.attachments.push_back(ToPath(file));

  run->cursor.emplace();
  // The greyed buttons alone do not say why nothing can be done meanwhile.
  if (services_.set_mail_caption) {
    services_.set_mail_caption(SendingCaption());
    run->caption.emplace([set_caption = services_.set_mail_caption] { set_caption({}); });
  }
  run->watcher.reset(new QFutureWatcher<MailOutcome>);
  QFutureWatcher<MailOutcome>* watcher = run->watcher.get();
  connect(watcher, &QFutureWatcher<MailOutcome>::finished, this, [this] {
    RunGuarded(services_.dialogs, [this] {
      // Busy state and cursor end with the run, also when a box fails.
      const std::shared_ptr<MailRun> ended = std::move(mail_);
      if (!ended) return;
      services_.busy.SetJobRunning(this, false);
      const MailOutcome outcome = ended->watcher->result();
      ended->cursor.reset();
      ended->caption.reset();
      if (outcome.sent) {
        services_.dialogs.Information(tr("Emailbericht is succesvol verstuurd!"));
      } else {
        services_.dialogs.Error(tr("Er is een fout opgetreden tijdens het vesturen van het emailbericht: %1")
                                    .arg(outcome.failure));
      }
    });
    emit Finished();
  });
  mail_ = run;
  services_.busy.SetJobRunning(this, true);
  run->trust = std::make_unique<ServerTrustAsker>([this](const CertificateError& problem) {
    return AskToTrustServer(services_.dialogs, problem, services_.settings.EmailCertificate, services_.save_settings);
  });
  watcher->setFuture(QtConcurrent::run(&LongTaskPool(), SendBySmtp, message, SmtpServerFromSettings(services_.settings),
                                       run->trust->FromWorker(), run->cancel));
}

}  // namespace brixel
