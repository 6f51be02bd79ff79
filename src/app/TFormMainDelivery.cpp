// Handlers of the main window for the e-mail, FTP upload and the delivery settings window.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "app/CommandPause.h"
#include "app/TFormMain.h"
#include "common/Error.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/ui/TFormProgress.h"
#include "delivery/DeliverySettings.h"
#include "delivery/GroupFolderName.h"
#include "delivery/MailClientDraft.h"
#include "delivery/ScriptUrl.h"
#include "delivery/SmtpSender.h"
#include "delivery/ui/ServerTrust.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/TFormWebbrowser.h"
#include "delivery/ui/UploadWorker.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

namespace {

const QString kStopCaption = QStringLiteral("Stoppen");
const QString kUploadCaption = QStringLiteral("Uploaden");
const QString kCustomMode = QStringLiteral("MERIDOX");

// Objects whose signal may still be on the stack when their owner lets go of them.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

bool IsBlank(const std::string& text) { return FromUtf8(text).trimmed().isEmpty(); }

// The files of the checked rows of the result list, in list order.
QStringList CheckedRowPaths(const QTreeWidget* list) {
  QStringList paths;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = list->topLevelItem(i);
    if (row->checkState(kColumnName) == Qt::Checked) paths.push_back(PhotoRowPath(row));
  }
  return paths;
}

bool AnyRowChecked(const QTreeWidget* list) {
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->checkState(kColumnName) == Qt::Checked) return true;
  }
  return false;
}

// The conversion of the port text to a whole number (an optional sign, digits, blanks around).
void RequireWholeNumberPort(const std::string& text) {
  static const QRegularExpression whole_number(QStringLiteral("^[+-]?[0-9]+$"));
  if (!whole_number.match(FromUtf8(text).trimmed()).hasMatch()) {
    throw Error(ErrorCode::InvalidArgument, "'" + text + "' is not a valid port number");
  }
}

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
    outcome.failure = QString::fromUtf8(e.what());
  }
  return outcome;
}

}  // namespace

// The upload under way: its progress window, its worker and what the worker reported.
struct TFormMain::UploadRun {
  QPointer<TFormProgress> progress;
  std::unique_ptr<UploadWorker, DeleteLater> worker;
  QStringList local_paths;  // per row of the result list, for the status lines
  QString host;
  QString start_folder;
  std::string finish_script;  // Script as it was when the upload started
  bool custom = false;
  bool connect_failed = false;
  QString failure;
  // Rotation and the photo editor rewrite photo files: unavailable while they are sent.
  std::unique_ptr<CommandPause> photo_commands;

  ~UploadRun() {
    // A window that closes during the transfer breaks it off; the worker's thread has
    // ended before the stop flag it reads goes away.
    if (worker) {
      worker->Cancel();
      worker->Wait();
    }
  }
};

// The SMTP send under way: the window stays busy with the wait cursor until it has ended.
struct TFormMain::MailRun {
  std::optional<BusyGuard> busy;
  std::optional<WaitCursorGuard> cursor;
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<QFutureWatcher<MailOutcome>, DeleteLater> watcher;
  std::unique_ptr<ServerTrustAsker> trust;  // the certificate question, asked for the worker

  ~MailRun() { *cancel = true; }
};

// Connects this group's controls and menu entries to their handlers.
void TFormMain::WireDelivery() {
  Bind(FTPgegevensinstellen, &TFormMain::FTPgegevensinstellenClick);
  Bind(Emailinstellingen1, &TFormMain::Emailinstellingen1Click);
  Bind(btnUploaden, &TFormMain::btnUploadenClick);
  Bind(btnMailen, &TFormMain::BitBtn1Click);
  for (QObject* command : {static_cast<QObject*>(FTPgegevensinstellen), static_cast<QObject*>(Emailinstellingen1),
                           static_cast<QObject*>(btnUploaden), static_cast<QObject*>(btnMailen)}) {
    MarkCommandAvailable(command);
  }
}

// ---- Delivery settings ------------------------------------------------------------------------

namespace {

// The busy state around a delivery window: on now, and off afterwards unless an upload or
// an SMTP send still goes on.
std::function<void(bool)> DeliveryBusySwitch(TFormMain* form) {
  return [form](bool busy) { form->SetBusyUnlessRunning(busy); };
}

}  // namespace

void TFormMain::FTPgegevensinstellenClick() {
  const BusyGuard busy(DeliveryBusySwitch(this));
  TFormInstellingen form(dialogs_, Settings, [this] { SaveSettings(); }, this);
  form.ShowPage(form.tsFTP, QStringLiteral("FTP Gegevens"), QStringLiteral("Opslaan"));
  form.exec();
}

void TFormMain::Emailinstellingen1Click() {
  const BusyGuard busy(DeliveryBusySwitch(this));
  TFormInstellingen form(dialogs_, Settings, [this] { SaveSettings(); }, this);
  form.ShowPage(form.tsEmailSettings, QStringLiteral("Emailinstellingen"), QStringLiteral("Opslaan"));
  form.exec();
}

// ---- E-mail -----------------------------------------------------------------------------------

void TFormMain::BitBtn1Click() {
  if (mail_) return;  // one send at a time (the button is disabled meanwhile)
  const QStringList files = CheckedRowPaths(ListView3);
  if (files.isEmpty()) {
    dialogs_.Information(QStringLiteral("Om te kunnen mailen moet u minimaal 1 foto aanvinken."));
    return;
  }
  if (!dialogs_.AskYesNo(QStringLiteral("Wilt u nu alle aangevinkte foto's mailen?"))) return;

  auto run = std::make_shared<MailRun>();
  run->busy.emplace(DeliveryBusySwitch(this));
  {
    TFormInstellingen form(dialogs_, Settings, [this] { SaveSettings(); }, this);
    form.ShowPage(form.tsEmail, QStringLiteral("Vul de email gegevens in..."), QStringLiteral("Email versturen"));
    if (form.exec() != QDialog::Accepted) return;
  }
  if (Settings.EmailUseOutLook) {
    SendMailByMailClient(files);
    return;
  }
  SendMailBySmtp(std::move(run), files);
}

void TFormMain::SendMailByMailClient(const QStringList& files) {
  // The draft names every checked photo; one that has gone is an error, as the mail client
  // would refuse the draft.
  std::vector<std::filesystem::path> attachments;
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) {
      throw Error(ErrorCode::Io, "Cannot attach " + ToUtf8(file) + ": the file does not exist");
    }
    attachments.push_back(ToPath(file));
  }
  const std::vector<std::string> arguments =
      BuildXdgEmailArguments(Settings.EmailSubject, Settings.EmailBody, Settings.EmailAddress, attachments);
  // The mail client owns the draft from here; the window does not wait for it. xdg-email
  // may only return when the client closes, so it runs on a worker thread.
  auto* watcher = new QFutureWatcher<bool>(this);
  connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
    const bool started = watcher->result();
    watcher->deleteLater();
    if (!started) {
      RunHandler([this] { dialogs_.Error(QStringLiteral("Kan Microsoft Outlook niet starten. Controleer de emailinstellingen.")); });
    }
    emit MailFinished();
  });
  watcher->setFuture(QtConcurrent::run(RunXdgEmail, arguments));
}

void TFormMain::SendMailBySmtp(std::shared_ptr<MailRun> run, const QStringList& files) {
  // A port that is no whole number stops here, before any connection (the general error
  // report shows why). A whole number out of range is the send's own failure, reported in
  // the e-mail error box.
  RequireWholeNumberPort(Settings.EmailPort);

  MailMessage message;
  message.from = Settings.EmailFrom;
  message.to = Settings.EmailAddress;
  message.cc = Settings.EmailCC;
  message.subject = Settings.EmailSubject;
  message.body = Settings.EmailBody;
  for (const QString& file : files) message.attachments.push_back(ToPath(file));

  run->cursor.emplace();
  run->watcher.reset(new QFutureWatcher<MailOutcome>);
  QFutureWatcher<MailOutcome>* watcher = run->watcher.get();
  connect(watcher, &QFutureWatcher<MailOutcome>::finished, this, [this] {
    RunHandler([this] {
      // Busy state and cursor end with the run, also when a box fails.
      const std::shared_ptr<MailRun> ended = std::move(mail_);
      if (!ended) return;
      const MailOutcome outcome = ended->watcher->result();
      ended->cursor.reset();
      if (outcome.sent) {
        dialogs_.Information(QStringLiteral("Emailbericht is succesvol verstuurd!"));
      } else {
        dialogs_.Error(QStringLiteral("Er is een fout opgetreden tijdens het vesturen van het emailbericht: ") +
                       outcome.failure);
      }
    });
    emit MailFinished();
  });
  mail_ = run;
  run->trust = std::make_unique<ServerTrustAsker>([this](const CertificateError& problem) {
    return AskToTrustServer(dialogs_, problem, Settings.EmailCertificate, [this] { SaveSettings(); });
  });
  watcher->setFuture(
      QtConcurrent::run(SendBySmtp, message, SmtpServerFromSettings(Settings), run->trust->FromWorker(), run->cancel));
}

// ---- FTP upload -------------------------------------------------------------------------------

void TFormMain::SetUploadCaption(const QString& caption) {
  btnUploaden->setText(caption);
  btnUploaden->setAccessibleName(caption.trimmed());
}

void TFormMain::btnUploadenClick() {
  // 0. During an upload the button is a second stop button.
  if (btnUploaden->text() == kStopCaption) {
    if (dialogs_.ShowMessage(MessageKind::Warning, QStringLiteral("Wilt u het uploaden nu stoppen?"),
                             MessageButtons::YesNo) == MessageResult::Yes) {
      StopRequested = true;
      SetUploadCaption(kUploadCaption);
    }
    return;
  }
  // A stopped upload still finishes its current file: no second one meanwhile.
  if (ResultListLocked()) return;

  // 1. to 4. Questions, without any server contact.
  if (ListView3->topLevelItemCount() == 0) {
    dialogs_.Information(QStringLiteral("Er zijn geen foto's aanwezig!"));
    return;
  }
  if (!AnyRowChecked(ListView3)) {
    dialogs_.Information(QStringLiteral("Om te kunnen uploaden moet u minimaal 1 foto aanvinken."));
    return;
  }
  if (IsBlank(Settings.Host) || IsBlank(Settings.Username) || IsBlank(Settings.Password)) {
    if (dialogs_.AskYesNo(QStringLiteral("FTP gegevens zijn niet ingevuld. Wilt u nu de FTP gegevens instellen?"))) {
      FTPgegevensinstellenClick();
    }
    return;
  }
  if (dialogs_.ShowMessage(MessageKind::Information,
                           QStringLiteral("Wilt u alle foto's nu uploaden naar de website?\n\rTip: klik op No om de "
                                          "foto's te verwijderen uit de lijst die niet moeten worden ge-upload!"),
                           MessageButtons::YesNo) != MessageResult::Yes) {
    return;
  }

  // 5. Custom mode: the website data. The new group folder and the finish address's values
  // come from the title and the day of the upload.
  const bool custom = CustomerMode == kCustomMode;
  if (custom) {
    TFormInstellingen form(dialogs_, Settings, {}, this);
    form.ShowPage(form.tsWebsite, QStringLiteral("Vul de website gegevens in..."), QStringLiteral("Opslaan"));
    form.editTitel->setText(WebsiteTitle);
    form.memoOmschrijving->setPlainText(WebsiteDescription);
    form.chkAddGroup->setChecked(AddToGroup);
    if (form.exec() != QDialog::Accepted) return;
    WebsiteTitle = form.editTitel->text();
    WebsiteDescription = form.memoOmschrijving->toPlainText();
    AddToGroup = form.chkAddGroup->isChecked();
    GroupFolder = FromUtf8(SafeGroupFolderName(ToUtf8(WebsiteTitle)));
    GroupText = WebsiteTitle;
    GroupDate = QDate::currentDate();
  }

  // What the worker does, taken now: the list and the settings may change meanwhile.
  auto run = std::make_shared<UploadRun>();
  run->host = FromUtf8(Settings.Host);
  run->start_folder = FromUtf8(Settings.Startdir);
  run->finish_script = Settings.Script;
  run->custom = custom;
  UploadPlan plan;
  plan.account = FtpAccountFromSettings(Settings);
  plan.trust_server = [this](const CertificateError& problem) {
    return AskToTrustServer(dialogs_, problem, Settings.FTPCertificate, [this] { SaveSettings(); });
  };
  if (!IsBlank(Settings.Startdir)) plan.start_folder = Settings.Startdir;
  if (custom && !AddToGroup) plan.group_folder = ToUtf8(GroupFolder);
  if (!IsBlank(Settings.ScriptLine)) plan.script_line = Settings.ScriptLine;
  // Every row goes up, checked or not: the question above speaks of all photos.
  for (int i = 0; i < ListView3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ListView3->topLevelItem(i);
    const QString path = PhotoRowPath(row);
    run->local_paths.push_back(path);
    plan.files.push_back(UploadFile{ToPath(path), ToUtf8(row->text(kColumnName))});
  }

  // 6. The progress window.
  auto* progress = new TFormProgress(dialogs_, StopRequested, this);
  FormProgress = progress;
  run->progress = progress;
  progress->SetButtonCaption(kStopCaption);
  progress->show();

  // 7. Busy from here until EndUpload, however the upload ends.
  StopRequested = false;
  SetUploadCaption(kStopCaption);
  UploadRunning = true;
  SetBusy(true);
  run->photo_commands.reset(new CommandPause{Afbeeldingroteren1, SpeedButton3, Afbeeldingbewerken2, SpeedButton4,
                                             Roteren90graden, SpeedButton8, Afbeeldingbewerken1, SpeedButton9});
  upload_ = run;

  // 8. and the rest on the worker thread.
  progress->StartProgress(static_cast<int>(plan.files.size()));
  run->worker.reset(new UploadWorker(std::move(plan), StopRequested));
  UploadWorker* worker = run->worker.get();
  const auto on = [this](auto&& body) {
    return [this, body](auto&&... args) { RunHandler([&] { body(args...); }); };
  };
  connect(worker, &UploadWorker::Connected, this,
          on([this] { ShowUploadLine(QStringLiteral("Connect to host: ") + upload_->host, true); }));
  connect(worker, &UploadWorker::ConnectFailed, this, on([this](const QString&) { upload_->connect_failed = true; }));
  connect(worker, &UploadWorker::FoldersReady, this,
          on([this] { ShowUploadLine(QStringLiteral("Host change dir: ") + upload_->start_folder, true); }));
  connect(worker, &UploadWorker::FileStored, this, on([this](int index) {
            if (upload_->progress) upload_->progress->StepProgress();
            ShowUploadLine(QStringLiteral("Upload image: ") + upload_->local_paths.value(index), true);
          }));
  connect(worker, &UploadWorker::Disconnected, this,
          on([this] { ShowUploadLine(QStringLiteral("Disconnect host ") + upload_->host, true); }));
  connect(worker, &UploadWorker::ScriptRequested, this,
          on([this](const QString& url) { ShowUploadLine(QStringLiteral("Foto in database plaatsen: ") + url, false); }));
  connect(worker, &UploadWorker::ScriptsCompleted, this,
          on([this] { ShowUploadLine(QStringLiteral("Alle foto's zijn opgeslagen in de database"), false); }));
  connect(worker, &UploadWorker::Failed, this, on([this](const QString& text) { upload_->failure = text; }));
  connect(worker, &UploadWorker::Finished, this, [this] { RunHandler([this] { UploadFinishedStep(); }); });
  worker->Start();
}

void TFormMain::ShowUploadLine(const QString& line, bool status) {
  if (upload_ && upload_->progress) {
    if (status) {
      upload_->progress->ShowStatus(line);
    } else {
      upload_->progress->memoLog->appendPlainText(line);  // the log only; the status line stays
    }
  }
  emit UploadLineShown(line);
}

// After the worker: the finish address, the final message and the end of the busy state.
void TFormMain::UploadFinishedStep() {
  const std::shared_ptr<UploadRun> run = upload_;
  if (!run) return;
  ScopeExit end([this] { EndUpload(); });

  if (run->connect_failed) {
    if (dialogs_.ShowMessage(MessageKind::Error,
                             QStringLiteral("Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?"),
                             MessageButtons::YesNo) == MessageResult::Yes) {
      FTPgegevensinstellenClick();
    }
    return;
  }
  if (!run->failure.isEmpty()) {
    dialogs_.ReportError(run->failure);
    return;
  }
  if (!IsBlank(run->finish_script) && !StopRequested) {
    std::string url = run->finish_script;
    if (run->custom) {
      const QString date = QLocale::system().toString(GroupDate, QLocale::ShortFormat);
      url = FormatScriptUrl(run->finish_script, {ToUtf8(GroupFolder), ToUtf8(WebsiteDescription), ToUtf8(GroupText),
                                                 ToUtf8(date), AddToGroup ? "1" : "0"});
    }
    TFormWebbrowser browser(this);
    browser.Navigate(FromUtf8(url));
    browser.exec();
  }
  dialogs_.Information(StopRequested ? QStringLiteral("Het uploaden van de bestanden is afgebroken!")
                                     : QStringLiteral("Het uploaden van de bestanden is voltooid!"));
}

void TFormMain::EndUpload() {
  const std::shared_ptr<UploadRun> run = std::move(upload_);
  if (run && run->progress) {
    run->progress->lblStatus->clear();
    run->progress->SetButtonCaption(QStringLiteral("OK"));
  }
  if (run) run->photo_commands.reset();
  SetUploadCaption(kUploadCaption);
  UploadRunning = false;
  SetBusy(false);
  emit UploadFinished();
}

}  // namespace brixel
