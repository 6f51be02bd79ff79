// The delivery settings window: FTP account, e-mail route, one e-mail's message or website data.
#include "delivery/ui/TFormInstellingen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/QtText.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpSession.h"
#include "delivery/ui/ServerTrust.h"

namespace brixel {

namespace {

constexpr int kClientWidth = 422;
constexpr int kClientHeight = 333;

const QString kScriptHint = QStringLiteral(
    "Vul hier eventueel een url in die aan het einde van het uploaden uitgevoerd moet worden.\r"
    "Vb: het opslaan van de nieuwe foto's in de database");

const QString kPlainLoginWarning =
    QStringLiteral("Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk.");

// The port each e-mail security choice usually has: Geen, STARTTLS, SSL/TLS.
const QString kEmailPorts[] = {QStringLiteral("25"), QStringLiteral("587"), QStringLiteral("465")};
constexpr int kEmailStartTls = 1;
constexpr int kFtpsExplicit = 1;

struct ConnectionTestOutcome {
  bool connected = false;
  bool folder_tried = false;
  bool folder_found = false;
  // Why the connection failed, when that is not a matter of wrong account data: the
  // certificate, or a combination of choices that cannot work.
  QString reason;
};

// Runs on a worker thread: log in, then try the start folder when one is given, and always
// end disconnected. Wrong account data are not explained; the reasons are not shown.
ConnectionTestOutcome TestFtpConnection(const FtpAccount& account, const std::string& start_folder,
                                        std::function<bool(const CertificateError&)> trust_server,
                                        std::shared_ptr<std::atomic<bool>> cancel) {
  ConnectionTestOutcome outcome;
  NetworkHooks hooks;
  hooks.cancel = cancel.get();
  hooks.trust_server = std::move(trust_server);
  FtpSession session(hooks);
  try {
    session.Connect(account);
  } catch (const Error& e) {
    if (e.Code() == ErrorCode::Certificate || e.Code() == ErrorCode::InvalidArgument) {
      outcome.reason = QString::fromUtf8(e.what());
    }
    return outcome;
  } catch (const std::exception&) {
    return outcome;
  }
  outcome.connected = true;
  if (!start_folder.empty()) {
    outcome.folder_tried = true;
    try {
      session.ChangeFolder(start_folder);
      outcome.folder_found = true;
    } catch (const std::exception&) {
      outcome.folder_found = false;
    }
  }
  session.Quit();
  return outcome;
}

template <typename W>
W* Named(W* widget, const char* name, const QString& accessible_name) {
  widget->setObjectName(QLatin1String(name));
  widget->setAccessibleName(accessible_name);
  return widget;
}

QFormLayout* MakeFormLayout(QWidget* page) {
  auto* form = new QFormLayout(page);
  form->setContentsMargins(12, 12, 12, 8);
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(6);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

// A field with its label; the label is the field's buddy, so screen readers name it.
template <typename W>
W* AddField(QFormLayout* form, const char* name, const QString& label_text, W* field) {
  Named(field, name, label_text);
  auto* label = new QLabel(label_text, form->parentWidget());
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

// As AddField, as row `row` of the form; `shown` is what stands in the row (the field, or
// a row of controls that holds it).
template <typename W>
W* InsertField(QFormLayout* form, int row, const char* name, const QString& label_text, W* field,
               QWidget* shown = nullptr) {
  Named(field, name, label_text);
  auto* label = new QLabel(label_text, form->parentWidget());
  label->setBuddy(field);
  form->insertRow(row, label, shown ? shown : field);
  return field;
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

TFormInstellingen::TFormInstellingen(Dialogs& dialogs, AppSettings& settings, std::function<void()> save_settings,
                                     QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      settings_(settings),
      save_settings_(std::move(save_settings)),
      test_cancel_(std::make_shared<std::atomic<bool>>(false)) {
  setObjectName(QStringLiteral("FormInstellingen"));
  setModal(true);
  BuildLayout();
  AddSecurityRows();
  setFixedSize(kClientWidth, kClientHeight);
  FormCreate();

  connect(btnOpslaan, &QPushButton::clicked, this, [this] {
    // The save button closes with OK unless its handler keeps the window open; a failed
    // settings write is reported and the window still closes, its values kept in memory.
    keep_open_ = false;
    RunGuarded(dialogs_, [this] { btnOpslaanClick(); });
    if (!keep_open_) accept();
  });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(RadioSendEmailOutlook, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSendEmailOutlookClick();
  });
  connect(RadioSendEmailBrixel, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSendEmailBrixelClick();
  });
  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded(dialogs_, [this] { Button1Click(); }); });
  connect(cmbEmailBeveiliging, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) cmbEmailBeveiligingChange(index);
  });
  for (QWidget* field : {static_cast<QWidget*>(editEmailaddress), static_cast<QWidget*>(EditEmailCC),
                         static_cast<QWidget*>(editEmailSubject), static_cast<QWidget*>(memoEmailBody)}) {
    field->installEventFilter(this);
  }
}

TFormInstellingen::~TFormInstellingen() { *test_cancel_ = true; }

// ---- Layout -----------------------------------------------------------------------------------

void TFormInstellingen::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = Named(new QFrame(this), "panelHeader", QStringLiteral("Kop"));
  panelHeader = header;
  header->setFixedHeight(50);
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  header->setPalette(pal);
  auto* header_layout = new QVBoxLayout(header);
  header_layout->setContentsMargins(14, 6, 8, 4);
  header_layout->setSpacing(2);
  lblTitle = Named(new QLabel(header), "lblTitle", QStringLiteral("Titel"));
  QFont title_font = lblTitle->font();
  title_font.setPointSize(10);
  title_font.setBold(true);
  lblTitle->setFont(title_font);
  lblDescription = Named(new QLabel(header), "lblDescription", QStringLiteral("Omschrijving"));
  header_layout->addStretch(1);
  header_layout->addWidget(lblTitle);
  header_layout->addWidget(lblDescription);
  header_layout->addStretch(1);
  outer->addWidget(header);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 8, 8, 0);
  PageControl1 = Named(new QTabWidget(this), "PageControl1", QStringLiteral("Instellingen"));
  tsWebsite = BuildWebsitePage();
  tsEmail = BuildEmailPage();
  tsFTP = BuildFtpPage();
  tsEmailSettings = BuildEmailSettingsPage();
  PageControl1->addTab(tsWebsite, QStringLiteral("Website"));
  PageControl1->addTab(tsEmail, QStringLiteral("Email"));
  PageControl1->addTab(tsFTP, QStringLiteral("FTP"));
  PageControl1->addTab(tsEmailSettings, QStringLiteral("Email-instellingen"));
  body->addWidget(PageControl1, 1);
  outer->addLayout(body, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 8, 8, 8);
  bottom->addStretch(1);
  btnOpslaan = Named(new QPushButton(QStringLiteral("&Opslaan"), this), "btnOpslaan", QStringLiteral("Opslaan"));
  btnOpslaan->setDefault(true);
  btnClose = Named(new QPushButton(QStringLiteral("&Annuleren"), this), "btnClose", QStringLiteral("Annuleren"));
  bottom->addWidget(btnOpslaan);
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);
}

QWidget* TFormInstellingen::BuildWebsitePage() {
  auto* page = Named(new QWidget, "tsWebsite", QStringLiteral("Website"));
  QFormLayout* form = MakeFormLayout(page);
  editTitel = AddField(form, "editTitel", QStringLiteral("Titel"), new QLineEdit(page));
  memoOmschrijving = AddField(form, "memoOmschrijving", QStringLiteral("Omschrijving"), new QPlainTextEdit(page));
  chkAddGroup = Named(new QCheckBox(QStringLiteral("Foto's toevoegen aan bestaande groep"), page), "chkAddGroup",
                      QStringLiteral("Foto's toevoegen aan bestaande groep"));
  form->addRow(QString(), chkAddGroup);
  return page;
}

QWidget* TFormInstellingen::BuildEmailPage() {
  auto* page = Named(new QWidget, "tsEmail", QStringLiteral("Email"));
  QFormLayout* form = MakeFormLayout(page);
  editEmailaddress = AddField(form, "editEmailaddress", QStringLiteral("Aan"), new QLineEdit(page));
  EditEmailCC = AddField(form, "EditEmailCC", QStringLiteral("CC"), new QLineEdit(page));
  editEmailSubject = AddField(form, "editEmailSubject", QStringLiteral("Onderwerp"), new QLineEdit(page));
  memoEmailBody = AddField(form, "memoEmailBody", QStringLiteral("Uw bericht"), new QPlainTextEdit(page));
  return page;
}

QWidget* TFormInstellingen::BuildFtpPage() {
  auto* page = Named(new QWidget, "tsFTP", QStringLiteral("FTP"));
  QFormLayout* form = MakeFormLayout(page);
  editHost = AddField(form, "editHost", QStringLiteral("Hostnaam"), new QLineEdit(page));
  editUsername = AddField(form, "editUsername", QStringLiteral("Gebruikersnaam"), new QLineEdit(page));
  editPassword = AddField(form, "editPassword", QStringLiteral("Wachtwoord"), new QLineEdit(page));
  editPassword->setEchoMode(QLineEdit::Password);
  editPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // every character as "*"
  // The start folder shares its row with the "Test" button.
  auto* start_row = new QWidget(page);
  auto* start_layout = new QHBoxLayout(start_row);
  start_layout->setContentsMargins(0, 0, 0, 0);
  editStartdir = Named(new QLineEdit(start_row), "editStartdir", QStringLiteral("Startmap"));
  Button1 = Named(new QPushButton(QStringLiteral("Test"), start_row), "Button1", QStringLiteral("Test"));
  start_layout->addWidget(editStartdir, 1);
  start_layout->addWidget(Button1);
  auto* start_label = new QLabel(QStringLiteral("Startmap"), page);
  start_label->setBuddy(editStartdir);
  form->addRow(start_label, start_row);
  editScriptLine = AddField(form, "editScriptLine", QStringLiteral("Line execute file"), new QLineEdit(page));
  editScript = AddField(form, "editScript", QStringLiteral("Finish execute file"), new QLineEdit(page));
  // The hint's carriage return is its line break.
  QString shown_hint = kScriptHint;
  shown_hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (QLineEdit* field : {editScriptLine, editScript}) {
    field->setToolTip(shown_hint);
    field->setAccessibleDescription(shown_hint);
  }
  return page;
}

QWidget* TFormInstellingen::BuildEmailSettingsPage() {
  auto* page = Named(new QWidget, "tsEmailSettings", QStringLiteral("Email-instellingen"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 12, 12, 8);
  RadioSendEmailOutlook = Named(new QRadioButton(QStringLiteral("Stuur emailbericht vanuit Microsoft Outlook"), page),
                                "RadioSendEmailOutlook", QStringLiteral("Stuur emailbericht vanuit Microsoft Outlook"));
  // On this desktop the "Outlook" route hands the message to the desktop's own mail client.
  RadioSendEmailOutlook->setToolTip(QStringLiteral("Het bericht wordt geopend in uw eigen e-mailprogramma."));
  RadioSendEmailBrixel = Named(new QRadioButton(QStringLiteral("Stuur emailbericht vanuit Brixel"), page),
                               "RadioSendEmailBrixel", QStringLiteral("Stuur emailbericht vanuit Brixel"));
  RadioSendEmailOutlook->setChecked(true);
  layout->addWidget(RadioSendEmailOutlook);
  layout->addWidget(RadioSendEmailBrixel);

  panelEmailInstellingen = Named(new QFrame(page), "panelEmailInstellingen", QStringLiteral("Emailinstellingen"));
  QFormLayout* form = MakeFormLayout(panelEmailInstellingen);
  form->setContentsMargins(0, 8, 0, 0);
  EditEmailHost = AddField(form, "EditEmailHost", QStringLiteral("Host (smtp)"), new QLineEdit(panelEmailInstellingen));
  EditEmailPort = AddField(form, "EditEmailPort", QStringLiteral("Poort"), new QLineEdit(panelEmailInstellingen));
  EditEmailPort->setText(QStringLiteral("25"));
  EditEmailFrom = AddField(form, "EditEmailFrom", QStringLiteral("Van emailadres"), new QLineEdit(panelEmailInstellingen));
  panelEmailInstellingen->hide();
  layout->addWidget(panelEmailInstellingen);
  layout->addStretch(1);
  return page;
}

// The security rows of the FTP page and of the e-mail settings panel.
void TFormInstellingen::AddSecurityRows() {
  auto* ftp_form = static_cast<QFormLayout*>(tsFTP->layout());
  auto* ftp_row = new QWidget(tsFTP);
  auto* ftp_row_layout = new QHBoxLayout(ftp_row);
  ftp_row_layout->setContentsMargins(0, 0, 0, 0);
  cmbBeveiliging = InsertField(ftp_form, 1, "cmbBeveiliging", QStringLiteral("Beveiliging"), new QComboBox(ftp_row), ftp_row);
  cmbBeveiliging->addItems({QStringLiteral("Geen (FTP)"), QStringLiteral("FTPS (expliciet)"), QStringLiteral("FTPS (impliciet)")});
  chkPassieveModus = Named(new QCheckBox(QStringLiteral("Passieve modus"), ftp_row), "chkPassieveModus",
                           QStringLiteral("Passieve modus"));
  chkPassieveModus->setChecked(true);
  ftp_row_layout->addWidget(cmbBeveiliging, 1);
  ftp_row_layout->addWidget(chkPassieveModus);

  auto* mail_form = static_cast<QFormLayout*>(panelEmailInstellingen->layout());
  cmbEmailBeveiliging = InsertField(mail_form, 1, "cmbEmailBeveiliging", QStringLiteral("Beveiliging"),
                                    new QComboBox(panelEmailInstellingen));
  cmbEmailBeveiliging->addItems({QStringLiteral("Geen"), QStringLiteral("STARTTLS"), QStringLiteral("SSL/TLS")});
  EditEmailGebruikersnaam = InsertField(mail_form, 3, "EditEmailGebruikersnaam", QStringLiteral("Gebruikersnaam"),
                                        new QLineEdit(panelEmailInstellingen));
  EditEmailWachtwoord = InsertField(mail_form, 4, "EditEmailWachtwoord", QStringLiteral("Wachtwoord"),
                                    new QLineEdit(panelEmailInstellingen));
  EditEmailWachtwoord->setEchoMode(QLineEdit::Password);
  EditEmailWachtwoord->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// ---- Handlers ---------------------------------------------------------------------------------

void TFormInstellingen::FormCreate() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  lblTitle->setText(QStringLiteral("Brixel 3.0"));
  lblDescription->setText(QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
  for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, false);
}

void TFormInstellingen::ShowPage(QWidget* page, const QString& caption, const QString& save_caption) {
  const int index = PageControl1->indexOf(page);
  for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, i == index);
  PageControl1->setCurrentIndex(index);
  setWindowTitle(caption);
  setAccessibleName(caption);
  btnOpslaan->setText(save_caption);
  btnOpslaan->setAccessibleName(QString(save_caption).remove(QLatin1Char('&')));
}

bool TFormInstellingen::IsPageShown(const QWidget* page) const {
  const int index = PageControl1->indexOf(const_cast<QWidget*>(page));
  return index >= 0 && PageControl1->isTabVisible(index);
}

void TFormInstellingen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  RunGuarded(dialogs_, [this] { FormShow(); });
}

void TFormInstellingen::FormShow() {
  if (IsPageShown(tsFTP)) {
    editHost->setText(FromUtf8(settings_.Host));
    editUsername->setText(FromUtf8(settings_.Username));
    editPassword->setText(FromUtf8(settings_.Password));
    editStartdir->setText(FromUtf8(settings_.Startdir));
    editScript->setText(FromUtf8(settings_.Script));
    editScriptLine->setText(FromUtf8(settings_.ScriptLine));
  } else if (IsPageShown(tsEmailSettings)) {
    // Setting a radio button runs its click handler, so the panel follows the choice.
    if (settings_.EmailUseOutLook) {
      RadioSendEmailOutlook->setChecked(true);
      RadioSendEmailOutlookClick();
    } else {
      RadioSendEmailBrixel->setChecked(true);
      RadioSendEmailBrixelClick();
    }
    EditEmailHost->setText(FromUtf8(settings_.EmailHost));
    EditEmailPort->setText(FromUtf8(settings_.EmailPort));
    EditEmailFrom->setText(FromUtf8(settings_.EmailFrom));
  } else if (IsPageShown(tsEmail)) {
    editEmailaddress->setText(FromUtf8(settings_.EmailAddress));
    EditEmailCC->setText(FromUtf8(settings_.EmailCC));
    editEmailSubject->setText(FromUtf8(settings_.EmailSubject));
    memoEmailBody->setPlainText(FromUtf8(settings_.EmailBody));
  }
  FillSecurity();
  // The website page is filled by its caller.
}

// A page that is not set up yet (no host) starts at the safe choices; otherwise the
// stored ones show.
void TFormInstellingen::FillSecurity() {
  filling_ = true;
  if (IsPageShown(tsFTP)) {
    const bool set_up = !IsBlank(editHost->text());
    cmbBeveiliging->setCurrentIndex(set_up ? settings_.FTPSecurity : kFtpsExplicit);
    chkPassieveModus->setChecked(set_up ? settings_.FTPPassive : true);
  } else if (IsPageShown(tsEmailSettings)) {
    const bool set_up = !IsBlank(EditEmailHost->text());
    cmbEmailBeveiliging->setCurrentIndex(set_up ? settings_.EmailSecurity : kEmailStartTls);
    if (!set_up) EditEmailPort->setText(kEmailPorts[kEmailStartTls]);
    EditEmailGebruikersnaam->setText(FromUtf8(settings_.EmailUser));
    EditEmailWachtwoord->setText(FromUtf8(settings_.EmailPassword));
  }
  filling_ = false;
}

void TFormInstellingen::cmbEmailBeveiligingChange(int index) {
  if (index < 0 || index > 2) return;
  const QString port = EditEmailPort->text().trimmed();
  for (const QString& usual : kEmailPorts) {
    if (port == usual) {
      EditEmailPort->setText(kEmailPorts[index]);
      return;
    }
  }
}

// A login that newly goes over "Geen" is pointed out once, when it is saved.
void TFormInstellingen::StoreFtpSecurity() {
  const int security = cmbBeveiliging->currentIndex();
  const bool plain_login = security == 0 && !editUsername->text().isEmpty();
  const bool was_plain_login = settings_.FTPSecurity == 0 && !settings_.Username.empty();
  if (plain_login && !was_plain_login) dialogs_.Warning(kPlainLoginWarning);

  const std::string host = ToUtf8(editHost->text());
  if (!trusted_pin_.empty() && host == trusted_pin_host_) {
    settings_.FTPCertificate = trusted_pin_;
  } else if (host != settings_.Host) {
    settings_.FTPCertificate.clear();  // the trusted key belonged to the other server
  }
  settings_.FTPSecurity = security;
  settings_.FTPPassive = chkPassieveModus->isChecked();
}

void TFormInstellingen::StoreEmailSecurity() {
  const int security = cmbEmailBeveiliging->currentIndex();
  const bool own_smtp = RadioSendEmailBrixel->isChecked();
  const bool plain_login = own_smtp && security == 0 && !EditEmailGebruikersnaam->text().isEmpty();
  const bool was_plain_login = !settings_.EmailUseOutLook && settings_.EmailSecurity == 0 && !settings_.EmailUser.empty();
  if (plain_login && !was_plain_login) dialogs_.Warning(kPlainLoginWarning);

  if (ToUtf8(EditEmailHost->text()) != settings_.EmailHost) settings_.EmailCertificate.clear();
  settings_.EmailSecurity = security;
  settings_.EmailUser = ToUtf8(EditEmailGebruikersnaam->text());
  settings_.EmailPassword = ToUtf8(EditEmailWachtwoord->text());
}

void TFormInstellingen::btnOpslaanClick() {
  // Texts are stored exactly as typed.
  if (IsPageShown(tsEmail)) {
    settings_.EmailAddress = ToUtf8(editEmailaddress->text());
    settings_.EmailCC = ToUtf8(EditEmailCC->text());
    settings_.EmailSubject = ToUtf8(editEmailSubject->text());
    settings_.EmailBody = ToUtf8(memoEmailBody->toPlainText());
  } else if (IsPageShown(tsWebsite)) {
    if (editTitel->text().trimmed().isEmpty()) {
      dialogs_.Warning(QStringLiteral("U heeft geen titel ingevuld!"));
      editTitel->setFocus();
      keep_open_ = true;  // the window stays open
    }
  } else if (IsPageShown(tsFTP)) {
    StoreFtpSecurity();
    settings_.Host = ToUtf8(editHost->text());
    settings_.Username = ToUtf8(editUsername->text());
    settings_.Password = ToUtf8(editPassword->text());
    settings_.Startdir = ToUtf8(editStartdir->text());
    settings_.Script = ToUtf8(editScript->text());
    settings_.ScriptLine = ToUtf8(editScriptLine->text());
    if (save_settings_) save_settings_();
  } else if (IsPageShown(tsEmailSettings)) {
    StoreEmailSecurity();
    settings_.EmailUseOutLook = RadioSendEmailOutlook->isChecked();
    settings_.EmailHost = ToUtf8(EditEmailHost->text());
    settings_.EmailPort = ToUtf8(EditEmailPort->text());
    settings_.EmailFrom = ToUtf8(EditEmailFrom->text());
  }
}

void TFormInstellingen::RadioSendEmailOutlookClick() { panelEmailInstellingen->hide(); }

void TFormInstellingen::RadioSendEmailBrixelClick() { panelEmailInstellingen->show(); }

bool TFormInstellingen::eventFilter(QObject* watched, QEvent* event) {
  // A click into one of the address or subject fields, or entering the message, selects the
  // whole text. It is done after the field has handled the event itself, because the mouse
  // press places the cursor and would undo an earlier selection.
  const bool line_field = watched == editEmailaddress || watched == EditEmailCC || watched == editEmailSubject;
  if (line_field && event->type() == QEvent::MouseButtonPress) {
    auto* field = static_cast<QLineEdit*>(watched);
    QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (watched == memoEmailBody && event->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(memoEmailBody, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

void TFormInstellingen::Button1Click() {
  if (test_running_) return;  // one test at a time; the button is disabled meanwhile anyway
  FtpAccount account;
  account.host = ToUtf8(editHost->text());
  account.username = ToUtf8(editUsername->text());
  account.password = ToUtf8(editPassword->text());
  account.security = static_cast<FtpSecurity>(cmbBeveiliging->currentIndex());
  account.passive = chkPassieveModus->isChecked();
  // A key trusted for this host, in this window or before, counts for the test.
  if (!trusted_pin_.empty() && account.host == trusted_pin_host_) {
    account.pinned_key = trusted_pin_;
  } else if (account.host == settings_.Host) {
    account.pinned_key = settings_.FTPCertificate;
  }
  tested_host_ = account.host;
  if (!test_trust_) {
    // "Ja" keeps the key for this window; it is stored when the page is saved.
    test_trust_ = std::make_unique<ServerTrustAsker>([this](const CertificateError& problem) {
      std::string pin;
      if (!AskToTrustServer(dialogs_, problem, pin)) return false;
      trusted_pin_ = pin;
      trusted_pin_host_ = tested_host_;
      return true;
    });
  }
  // A start folder of blanks only is not tried; any other is tried exactly as typed.
  const std::string start_folder = editStartdir->text().trimmed().isEmpty() ? std::string() : ToUtf8(editStartdir->text());

  test_running_ = true;
  Button1->setEnabled(false);
  auto* watcher = new QFutureWatcher<ConnectionTestOutcome>(this);
  connect(watcher, &QFutureWatcher<ConnectionTestOutcome>::finished, this, [this, watcher] {
    const ConnectionTestOutcome outcome = watcher->result();
    watcher->deleteLater();
    test_running_ = false;
    Button1->setEnabled(true);
    RunGuarded(dialogs_, [&] {
      ShowConnectionTestOutcome(outcome.connected, outcome.folder_tried, outcome.folder_found, outcome.reason);
    });
    emit ConnectionTestFinished();
  });
  watcher->setFuture(
      QtConcurrent::run(TestFtpConnection, account, start_folder, test_trust_->FromWorker(), test_cancel_));
}

void TFormInstellingen::ShowConnectionTestOutcome(bool connected, bool folder_tried, bool folder_found,
                                                   const QString& reason) {
  if (!connected) {
    const QString text = QStringLiteral("Kan geen verbinding maken! Controleer de ftp gegevens!");
    dialogs_.Error(reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + QLatin1Char(')'));
    return;
  }
  dialogs_.Information(QStringLiteral("Verbinding is geslaagd!"));
  if (folder_tried && !folder_found) dialogs_.Error(QStringLiteral("Startmap is onbekend. Vb: www/fotos_artikelen/"));
}

}  // namespace brixel
