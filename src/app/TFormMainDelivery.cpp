// The main window's delivery part: the delivery settings windows, and the e-mail and upload
// jobs (src/delivery/ui/MailJob and UploadJob) wired to step 3's requests.
#include <QFileInfo>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/CommandPause.h"
#include "common/ui/Dialogs.h"
#include "delivery/ui/MailJob.h"
#include "delivery/ui/PasswordStore.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/UploadJob.h"
#include "review/ui/ResultsPage.h"
#include "selection/ui/SelectionPage.h"

namespace brixel {

// Makes the jobs and connects step 3's requests to their handlers.
void TFormMain::WireDelivery() {
  // A password the keyring has taken over leaves the settings file at once (not only at the
  // next save), written through the settings object LoadSettings opened.
  password_store_ = std::make_unique<PasswordStore>(dialogs_, settings_, [this](std::string_view key) {
    if (settings_ini_) settings_ini_->WriteString(kSettingsSection, key, "");
  });
  upload_job_ = std::make_unique<UploadJob>(
      UploadJobServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .save_settings = [this] { SaveSettings(); },
          .stop_requested = stop_requested_,
          .customer_mode = [this] { return customer_mode_; },
          .busy = busy_state_,
          .progress_opened = [this](TFormProgress* window) { progress_window_ = window; },
          .open_ftp_settings = [this] { FTPgegevensinstellenClick(); },
          .result_count = [this] { return results_page_->ResultCount(); },
          .any_result_ticked = [this] { return results_page_->AnyResultTicked(); },
          .result_rows =
              [this] {
                QList<UploadRow> rows;
                for (const ResultRow& row : results_page_->ResultRows()) rows.push_back({row.path, row.name});
                return rows;
              },
          .upload_caption = [this] { return results_page_->UploadCaption(); },
          .set_upload_caption = [this](const QString& caption) { results_page_->SetUploadCaption(caption); },
          .pause_photo_commands =
              [this] {
                std::vector<std::unique_ptr<CommandPause>> pauses;
                pauses.push_back(selection_page_->PausePhotoCommands());
                pauses.push_back(results_page_->PausePhotoCommands());
                return pauses;
              },
      },
      this);
  connect(upload_job_.get(), &UploadJob::LineShown, this, &TFormMain::UploadLineShown);
  connect(upload_job_.get(), &UploadJob::Finished, this, &TFormMain::UploadFinished);

  mail_job_ = std::make_unique<MailJob>(
      MailJobServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .save_settings = [this] { SaveSettings(); },
          .busy = busy_state_,
          .ticked_paths = [this] { return results_page_->TickedResultPaths(); },
          .set_mail_caption = [this](const QString& caption) { results_page_->SetMailCaption(caption); },
      },
      this);
  connect(mail_job_.get(), &MailJob::Finished, this, &TFormMain::MailFinished);

  const auto serve = [this](void (ResultsPage::*request)(), void (TFormMain::*handler)()) {
    // Each needs the passwords, which the keyring may still be reading (waiting to be unlocked).
    connect(results_page_, request, this, [this, handler] {
      password_store_->WhenRead([this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    });
  };
  serve(&ResultsPage::FtpSettingsRequested, &TFormMain::FTPgegevensinstellenClick);
  serve(&ResultsPage::EmailSettingsRequested, &TFormMain::Emailinstellingen1Click);
  serve(&ResultsPage::UploadRequested, &TFormMain::btnUploadenClick);
  serve(&ResultsPage::MailRequested, &TFormMain::BitBtn1Click);
  results_page_->MarkDeliveryCommandsAvailable();
}

// ---- Delivery settings ------------------------------------------------------------------------

void TFormMain::FTPgegevensinstellenClick() {
  // Busy now, and afterwards unless an upload or an SMTP send still goes on.
  const BusyGuard busy(busy_state_);
  TFormInstellingen form(dialogs_, settings_, [this] { SaveSettings(); }, this);
  form.ShowPage(TFormInstellingen::Page::Ftp, tr("FTP Gegevens"), tr("Opslaan"));
  if (form.exec() == QDialog::Accepted) password_store_->Store(PasswordKind::Ftp);
}

void TFormMain::Emailinstellingen1Click() {
  const BusyGuard busy(busy_state_);
  TFormInstellingen form(dialogs_, settings_, [this] { SaveSettings(); }, this);
  form.ShowPage(TFormInstellingen::Page::EmailSettings, tr("Emailinstellingen"), tr("Opslaan"));
  if (form.exec() == QDialog::Accepted) password_store_->Store(PasswordKind::Email);
}

// ---- The jobs ---------------------------------------------------------------------------------

void TFormMain::BitBtn1Click() { mail_job_->BitBtn1Click(); }

void TFormMain::btnUploadenClick() { upload_job_->btnUploadenClick(); }

bool TFormMain::ResultListLocked() const { return upload_job_ && upload_job_->IsRunning(); }

void TFormMain::SetUploadRunning(bool running) { upload_job_->SetRunning(running); }

const UploadJob& TFormMain::Upload() const { return *upload_job_; }

}  // namespace brixel
