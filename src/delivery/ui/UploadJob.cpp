// The FTP upload of the result list, with its progress window, the website data of the
// custom mode and the finish address.
#include "delivery/ui/UploadJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>

#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "common/ui/CommandPause.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/QtText.h"
#include "common/ui/TFormProgress.h"
#include "delivery/DeliverySettings.h"
#include "delivery/GroupFolderName.h"
#include "delivery/ScriptUrl.h"
#include "delivery/ui/ServerTrust.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/TFormWebbrowser.h"
#include "delivery/ui/UploadWorker.h"
#include "settings/AppSettings.h"

namespace brixel {

namespace {

// The upload button's captions. The button reads "Stoppen" exactly while it is a stop
// button: both the caption set and the one compared come from here, in one language.
QString StopCaption() { return QCoreApplication::translate("brixel::UploadJob", "Stoppen"); }
QString UploadCaption() { return QCoreApplication::translate("brixel::UploadJob", "Uploaden"); }
const QString kCustomMode = QStringLiteral("MERIDOX");

// Objects whose signal may still be on the stack when their owner lets go of them.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

bool IsBlank(const std::string& text) { return FromUtf8(text).trimmed().isEmpty(); }

}  // namespace

// The upload under way: its progress window, its worker and what the worker reported.
struct UploadJob::UploadRun {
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
  std::vector<std::unique_ptr<CommandPause>> photo_commands;

  ~UploadRun() {
    // A window that closes during the transfer breaks it off; the worker's thread has
    // ended before the stop flag it reads goes away.
    if (worker) {
      worker->Cancel();
      worker->Wait();
    }
  }
};

UploadJob::UploadJob(UploadJobServices services, QWidget* window)
    : services_(std::move(services)), window_(window) {}

UploadJob::~UploadJob() {
  // An upload still going ends with this job: it no longer counts as running.
  if (running_) services_.busy.SetJobRunning(this, false);
}

void UploadJob::SetRunning(bool running) {
  running_ = running;
  services_.busy.SetJobRunning(this, running);
}

void UploadJob::btnUploadenClick() {
  // 0. During an upload the button is a second stop button.
  if (services_.upload_caption() == StopCaption()) {
    MessageResult answer = MessageResult::No;
    {
      // The upload waits while the question is open (see ModalOpen).
      const bool outer = stop_question_open_;
      stop_question_open_ = true;
      ScopeExit closed([this, outer] { stop_question_open_ = outer; });
      answer = services_.dialogs.ShowMessage(MessageKind::Warning, tr("Wilt u het uploaden nu stoppen?"),
                                             MessageButtons::YesNo);
    }
    if (answer == MessageResult::Yes) {
      services_.stop_requested = true;
      services_.set_upload_caption(UploadCaption());
    }
    ReleaseHeldReports();
    return;
  }
  // A stopped upload still finishes its current file: no second one meanwhile.
  if (running_) return;

  // 1. to 4. Questions, without any server contact.
  if (services_.result_count() == 0) {
    services_.dialogs.Information(tr("Er zijn geen foto's aanwezig!"));
    return;
  }
  if (!services_.any_result_ticked()) {
    services_.dialogs.Information(tr("Om te kunnen uploaden moet u minimaal 1 foto aanvinken."));
    return;
  }
  // An SFTP login by key file needs no password (an unencrypted key has no passphrase).
  const bool key_login = services_.settings.FTPSecurity == static_cast<int>(FtpSecurity::Sftp) &&
                         !IsBlank(services_.settings.FTPKeyFile);
  if (IsBlank(services_.settings.Host) || IsBlank(services_.settings.Username) ||
      (IsBlank(services_.settings.Password) && !key_login)) {
    if (services_.dialogs.AskYesNo(tr("FTP gegevens zijn niet ingevuld. Wilt u nu de FTP gegevens instellen?"))) {
      services_.open_ftp_settings();
    }
    return;
  }
  if (services_.dialogs.ShowMessage(MessageKind::Information,
                           tr("Wilt u alle foto's nu uploaden naar de website?\n\rTip: klik op No om de "
                              "foto's te verwijderen uit de lijst die niet moeten worden ge-upload!"),
                           MessageButtons::YesNo) != MessageResult::Yes) {
    return;
  }

  // 5. Custom mode: the website data. The new group folder and the finish address's values
  // come from the title and the day of the upload.
  const bool custom = services_.customer_mode() == kCustomMode;
  if (custom) {
    TFormInstellingen form(services_.dialogs, services_.settings, {}, window_);
    form.ShowPage(TFormInstellingen::Page::Website, tr("Vul de website gegevens in..."), tr("Opslaan"));
    form.SetWebsiteData(website_title_, website_description_, add_to_group_);
    if (form.exec() != QDialog::Accepted) return;
    website_title_ = form.WebsiteTitle();
    website_description_ = form.WebsiteDescription();
    add_to_group_ = form.AddToExistingGroup();
    group_folder_ = FromUtf8(SafeGroupFolderName(ToUtf8(website_title_)));
    group_text_ = website_title_;
    group_date_ = QDate::currentDate();
  }

  // What the worker does, taken now: the list and the settings may change meanwhile.
  auto run = std::make_shared<UploadRun>();
  run->host = FromUtf8(services_.settings.Host);
  run->start_folder = FromUtf8(services_.settings.Startdir);
  run->finish_script = services_.settings.Script;
  run->custom = custom;
  UploadPlan plan;
  plan.account = FtpAccountFromSettings(services_.settings);
  plan.trust_server = [this](const CertificateError& problem) {
    return AskToTrustServer(services_.dialogs, problem, FtpPinFor(problem, services_.settings), services_.save_settings);
  };
  if (!IsBlank(services_.settings.Startdir)) plan.start_folder = services_.settings.Startdir;
  if (custom && !add_to_group_) plan.group_folder = ToUtf8(group_folder_);
  if (!IsBlank(services_.settings.ScriptLine)) plan.script_line = services_.settings.ScriptLine;
  // Every row goes up, checked or not: the question above speaks of all photos.
  for (const UploadRow& row : services_.result_rows()) {
    run->local_paths.push_back(row.path);
    plan.files.push_back(UploadFile{ToPath(row.path), ToUtf8(row.name)});
  }

  // 6. The progress window.
  auto* progress = new TFormProgress(services_.dialogs, services_.stop_requested, window_);
  services_.progress_opened(progress);
  run->progress = progress;
  progress->SetButtonCaption(QStringLiteral("Stoppen"));  // the progress window words its own captions
  progress->show();

  // 7. Busy from here until EndUpload, however the upload ends.
  services_.stop_requested = false;
  services_.set_upload_caption(StopCaption());
  SetRunning(true);
  services_.busy.SetBusy(true);
  run->photo_commands = services_.pause_photo_commands();
  upload_ = run;

  // 8. and the rest on the worker thread.
  progress->StartProgress(static_cast<int>(plan.files.size()));
  run->worker.reset(new UploadWorker(std::move(plan), services_.stop_requested));
  UploadWorker* worker = run->worker.get();
  const auto on = [this](auto&& body) {
    return [this, body](auto&&... args) { RunGuarded(services_.dialogs, [&] { body(args...); }); };
  };
  connect(worker, &UploadWorker::Connected, this,
          on([this] { ShowUploadLine(tr("Connect to host: %1").arg(upload_->host), true); }));
  connect(worker, &UploadWorker::ConnectFailed, this, on([this](const QString&) { upload_->connect_failed = true; }));
  connect(worker, &UploadWorker::FoldersReady, this,
          on([this] { ShowUploadLine(tr("Host change dir: %1").arg(upload_->start_folder), true); }));
  connect(worker, &UploadWorker::FileStored, this, on([this](int index) {
            if (upload_->progress) upload_->progress->StepProgress();
            ShowUploadLine(tr("Upload image: %1").arg(upload_->local_paths.value(index)), true);
          }));
  connect(worker, &UploadWorker::Disconnected, this,
          on([this] { ShowUploadLine(tr("Disconnect host %1").arg(upload_->host), true); }));
  connect(worker, &UploadWorker::ScriptRequested, this,
          on([this](const QString& url) { ShowUploadLine(tr("Foto in database plaatsen: %1").arg(url), false); }));
  connect(worker, &UploadWorker::ScriptsCompleted, this,
          on([this] { ShowUploadLine(tr("Alle foto's zijn opgeslagen in de database"), false); }));
  connect(worker, &UploadWorker::Failed, this, on([this](const QString& text) { upload_->failure = text; }));
  connect(worker, &UploadWorker::Finished, this, [this] { RunGuarded(services_.dialogs, [this] { UploadFinishedStep(); }); });
  // A modal window or question has its own event loop, which would handle the worker's
  // reports and so let the upload go on (and show its final box or browser) beneath it.
  // The reports wait until it has closed; the stop question's answer then takes effect
  // before the next file or address.
  worker->SetHold([this] { return ModalOpen(); });
  connect(progress, &TFormProgress::StopQuestionClosed, this, [this] { ReleaseHeldReports(); }, Qt::QueuedConnection);
  qApp->installEventFilter(this);  // for the closing of any other modal window
  worker->Start();
}

bool UploadJob::ModalOpen() const {
  if (stop_question_open_ || QApplication::activeModalWidget() != nullptr) return true;
  return upload_ && upload_->progress && upload_->progress->StopQuestionOpen();
}

bool UploadJob::eventFilter(QObject* watched, QEvent* event) {
  // Windows beneath a modal window are unblocked once it has closed.
  if (event->type() == QEvent::WindowUnblocked) {
    QMetaObject::invokeMethod(this, [this] { ReleaseHeldReports(); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void UploadJob::ReleaseHeldReports() {
  // Held here: a released report may end the upload.
  const std::shared_ptr<UploadRun> run = upload_;
  if (run && run->worker) run->worker->ReleaseHeld();
}

void UploadJob::ShowUploadLine(const QString& line, bool status) {
  if (upload_ && upload_->progress) {
    if (status) {
      upload_->progress->ShowStatus(line);
    } else {
      upload_->progress->AppendLog(line);  // the log only; the status line stays
    }
  }
  emit LineShown(line);
}

// Why the upload ended early, in its log (which stays open) and in an error box.
void UploadJob::ShowUploadFailure(const QString& text) {
  if (upload_ && upload_->progress) upload_->progress->AppendLog(text);
  services_.dialogs.Error(text);
}

// After the worker: the finish address, the final message and the end of the busy state.
void UploadJob::UploadFinishedStep() {
  const std::shared_ptr<UploadRun> run = upload_;
  if (!run) return;
  ScopeExit end([this] { EndUpload(); });

  if (run->connect_failed) {
    if (services_.dialogs.ShowMessage(MessageKind::Error,
                             tr("Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?"),
                             MessageButtons::YesNo) == MessageResult::Yes) {
      services_.open_ftp_settings();
    }
    return;
  }
  if (!run->failure.isEmpty()) {
    ShowUploadFailure(run->failure);
    return;
  }
  if (!IsBlank(run->finish_script) && !services_.stop_requested) {
    std::string url = run->finish_script;
    if (run->custom) {
      const QString date = QLocale::system().toString(group_date_, QLocale::ShortFormat);
      try {
        url = FormatScriptUrl(run->finish_script, {ToUtf8(group_folder_), ToUtf8(website_description_),
                                                   ToUtf8(group_text_), ToUtf8(date), add_to_group_ ? "1" : "0"});
      } catch (const std::exception& e) {
        ShowUploadFailure(UserText(e));
        return;
      }
    }
    TFormWebbrowser browser(window_);
    browser.Navigate(FromUtf8(url));
    browser.exec();
  }
  services_.dialogs.Information(services_.stop_requested ? tr("Het uploaden van de bestanden is afgebroken!")
                                     : tr("Het uploaden van de bestanden is voltooid!"));
}

void UploadJob::EndUpload() {
  qApp->removeEventFilter(this);
  const std::shared_ptr<UploadRun> run = std::move(upload_);
  if (run && run->progress) {
    run->progress->ClearStatus();
    run->progress->SetButtonCaption(QStringLiteral("OK"));
  }
  if (run) run->photo_commands.clear();
  services_.set_upload_caption(UploadCaption());
  SetRunning(false);
  services_.busy.SetBusy(false);
  emit Finished();
}

}  // namespace brixel
