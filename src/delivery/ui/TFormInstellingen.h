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

  // Makes `page` (tsWebsite, tsEmail, tsFTP or tsEmailSettings) the only visible page and
  // sets the window caption and the save button's caption.
  void ShowPage(QWidget* page, const QString& caption, const QString& save_caption);
  bool IsPageShown(const QWidget* page) const;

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

  QWidget* panelHeader = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDescription = nullptr;
  QTabWidget* PageControl1 = nullptr;

  QWidget* tsWebsite = nullptr;
  QLineEdit* editTitel = nullptr;
  QPlainTextEdit* memoOmschrijving = nullptr;
  QCheckBox* chkAddGroup = nullptr;

  QWidget* tsEmail = nullptr;
  QLineEdit* editEmailaddress = nullptr;
  QLineEdit* EditEmailCC = nullptr;
  QLineEdit* editEmailSubject = nullptr;
  QPlainTextEdit* memoEmailBody = nullptr;

  QWidget* tsFTP = nullptr;
  QLineEdit* editHost = nullptr;
  QComboBox* cmbBeveiliging = nullptr;  // "Geen (FTP)", "FTPS (expliciet)", "FTPS (impliciet)"
  QCheckBox* chkPassieveModus = nullptr;
  QLineEdit* editUsername = nullptr;
  QLineEdit* editPassword = nullptr;
  QLineEdit* editStartdir = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* editScriptLine = nullptr;
  QLineEdit* editScript = nullptr;

  QWidget* tsEmailSettings = nullptr;
  QRadioButton* RadioSendEmailOutlook = nullptr;
  QRadioButton* RadioSendEmailBrixel = nullptr;
  QWidget* panelEmailInstellingen = nullptr;
  QLineEdit* EditEmailHost = nullptr;
  QComboBox* cmbEmailBeveiliging = nullptr;  // "Geen", "STARTTLS", "SSL/TLS"
  QLineEdit* EditEmailPort = nullptr;
  QLineEdit* EditEmailGebruikersnaam = nullptr;
  QLineEdit* EditEmailWachtwoord = nullptr;
  QLineEdit* EditEmailFrom = nullptr;

  QPushButton* btnOpslaan = nullptr;
  QPushButton* btnClose = nullptr;

 signals:
  // The connection test has shown its outcome.
  void ConnectionTestFinished();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildWebsitePage();
  QWidget* BuildEmailPage();
  QWidget* BuildFtpPage();
  QWidget* BuildEmailSettingsPage();
  void ShowConnectionTestOutcome(bool connected, bool folder_tried, bool folder_found, const QString& reason);
  void AddSecurityRows();
  void FillSecurity();
  void StoreFtpSecurity();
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
  bool filling_ = false;  // FormShow sets the choices: the port stays as stored
};

}  // namespace brixel
