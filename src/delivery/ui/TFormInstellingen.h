// The delivery settings window: FTP account, e-mail route, one e-mail's message or website data.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "settings/AppSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace brixel {

class Dialogs;
class LanguageChoice;
class ServerTrustAsker;

// Each caller creates a fresh window, makes one page visible with ShowPage, and shows it
// modally; the window fills that page from `settings` when it is shown and stores it back
// when the save button is pressed (the FTP page also writes the settings file at once
// through `save_settings`). The result is Accepted for the save button, Rejected otherwise.
class TFormInstellingen : public QDialog {
  Q_OBJECT

 public:
  // `settings` are the main window's values and must outlive the window.
  TFormInstellingen(Dialogs& dialogs, AppSettings& settings, std::function<void()> save_settings,
                    QWidget* owner);
  ~TFormInstellingen() override;

  // The window's pages (object names tsWebsite, tsEmail, tsFTP and tsEmailSettings).
  enum class Page { Website, Email, Ftp, EmailSettings };

  // Makes `page` the only visible page and sets the window caption and the save button's caption.
  void ShowPage(Page page, const QString& caption, const QString& save_caption);
  bool IsPageShown(Page page) const;

  // The website page's data: filled in before the window is shown, read after it is saved.
  void SetWebsiteData(const QString& title, const QString& description, bool add_to_existing_group);
  QString WebsiteTitle() const;
  QString WebsiteDescription() const;
  bool AddToExistingGroup() const;

  void FormCreate();
  void FormShow();
  void btnOpslaanClick();
  void RadioSendEmailOutlookClick();
  void RadioSendEmailBrixelClick();
  // A security choice moves a port that still holds a choice's default (25, 587, 465) to
  // the new choice's default.
  void cmbEmailBeveiligingChange(int index);
  // Tests the FTP values as typed on a worker thread; the outcome arrives as message boxes,
  // then ConnectionTestFinished.
  void Button1Click();
  bool IsTestingConnection() const { return test_running_; }

 signals:
  // The connection test has shown its outcome.
  void ConnectionTestFinished();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* PageWidget(Page page) const;
  QWidget* BuildWebsitePage();
  QWidget* BuildEmailPage();
  QWidget* BuildFtpPage();
  QWidget* BuildEmailSettingsPage();
  void ShowConnectionTestOutcome(bool connected, bool folder_tried, bool folder_found, const QString& reason);
  void AddSecurityRows();
  void FillSecurity();
  void StoreFtpSecurity();
  // The key file row is for SFTP, the passive mode for FTP and FTPS.
  void UpdateFtpSecurityControls();
  void ChooseKeyFile();
  bool SftpChosen() const;
  void StoreEmailSecurity();

  Dialogs& dialogs_;
  AppSettings& settings_;
  std::function<void()> save_settings_;
  bool shown_once_ = false;
  bool test_running_ = false;
  bool keep_open_ = false;  // set by the save handler to keep the window open
  // Breaks off a connection test still running when the window goes away.
  std::shared_ptr<std::atomic<bool>> test_cancel_;
  // The trust question of the connection test; a server trusted there is pinned when the
  // page is saved with the same host.
  std::unique_ptr<ServerTrustAsker> test_trust_;
  std::string tested_host_;
  std::string trusted_pin_;
  std::string trusted_pin_host_;
  std::string trusted_host_key_;  // the same for an SFTP server's host key
  std::string trusted_host_key_host_;
  bool filling_ = false;  // FormShow sets the choices: the port stays as stored

  QWidget* header_band_ = nullptr;       // panelHeader
  QLabel* title_label_ = nullptr;        // lblTitle
  QLabel* description_label_ = nullptr;  // lblDescription
  QTabWidget* pages_ = nullptr;          // PageControl1

  QWidget* website_page_ = nullptr;             // tsWebsite
  QLineEdit* title_edit_ = nullptr;             // editTitel
  QPlainTextEdit* description_memo_ = nullptr;  // memoOmschrijving
  QCheckBox* existing_group_check_ = nullptr;   // chkAddGroup

  QWidget* email_page_ = nullptr;         // tsEmail
  QLineEdit* to_address_edit_ = nullptr;  // editEmailaddress
  QLineEdit* cc_address_edit_ = nullptr;  // EditEmailCC
  QLineEdit* subject_edit_ = nullptr;     // editEmailSubject
  QPlainTextEdit* body_memo_ = nullptr;   // memoEmailBody

  QWidget* ftp_page_ = nullptr;         // tsFTP
  QLineEdit* ftp_host_edit_ = nullptr;  // editHost
  QComboBox* ftp_security_combo_ =
      nullptr;  // cmbBeveiliging — "Geen (FTP)", "FTPS (expliciet)", "FTPS (impliciet)", "SFTP (SSH)"
  QCheckBox* passive_mode_check_ = nullptr;        // chkPassieveModus
  QLineEdit* ftp_user_edit_ = nullptr;             // editUsername
  QLineEdit* ftp_password_edit_ = nullptr;         // editPassword
  QLineEdit* key_file_edit_ = nullptr;             // editSleutelbestand (SFTP)
  QPushButton* key_file_button_ = nullptr;         // btnSleutelbestand — "..."
  QLineEdit* start_folder_edit_ = nullptr;         // editStartdir
  QPushButton* test_connection_button_ = nullptr;  // Button1
  QLineEdit* photo_script_edit_ = nullptr;         // editScriptLine
  QLineEdit* finish_script_edit_ = nullptr;        // editScript

  QWidget* email_settings_page_ = nullptr;     // tsEmailSettings
  QRadioButton* mail_client_radio_ = nullptr;  // RadioSendEmailOutlook
  QRadioButton* smtp_radio_ = nullptr;         // RadioSendEmailBrixel
  QWidget* smtp_settings_panel_ = nullptr;     // panelEmailInstellingen
  QLineEdit* smtp_host_edit_ = nullptr;        // EditEmailHost
  QComboBox* smtp_security_combo_ = nullptr;   // cmbEmailBeveiliging — "Geen", "STARTTLS", "SSL/TLS"
  QLineEdit* smtp_port_edit_ = nullptr;        // EditEmailPort
  QLineEdit* smtp_user_edit_ = nullptr;        // EditEmailGebruikersnaam
  QLineEdit* smtp_password_edit_ = nullptr;    // EditEmailWachtwoord
  QLineEdit* sender_address_edit_ = nullptr;   // EditEmailFrom

  // Under the FTP and e-mail settings pages: the windows' language (a part of its own).
  LanguageChoice* language_choice_ = nullptr;  // panelTaal

  QPushButton* save_button_ = nullptr;   // btnOpslaan
  QPushButton* close_button_ = nullptr;  // btnClose
};

}  // namespace brixel
