// The delivery settings window: FTP account, e-mail route, one e-mail's message or website data.
#include "delivery/ui/TFormInstellingen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
#include "common/ui/ErrorWording.h"
#include "common/ui/LongTaskPool.h"
#include "common/ui/QtText.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpSession.h"
#include "delivery/SshKeyFile.h"
#include "delivery/ui/ServerTrust.h"
#include "settings/ui/LanguageChoice.h"

namespace brixel {

namespace {

// Shows one of four pages (website data, one e-mail's message, the FTP account or the e-mail
// sending route), which the caller picks with ShowPage before the window first shows. FormShow
// runs once and fills only the page shown at that moment from AppSettings, and btnOpslaanClick
// copies the fields back; only the FTP page calls the save callback itself. The FTP "Test" button
// runs TestFtpConnection on a LongTaskPool worker, with a ServerTrustAsker so a certificate
// question from that thread is asked in the window's thread. Keys trusted there wait in the
// trusted_* members until the FTP page is saved. filling_ stops the port adjustment while
// FillSecurity sets the combos, and keep_open_ lets the save handler keep the window open.
constexpr int kClientWidth = 422;
// Height without the language choice; ShowPage adds that part's height for the FTP and e-mail
// settings pages.
constexpr int kClientHeight = 333;

// The carriage return marks the line break; BuildFtpPage turns it into '\n' before the hint is
// used as tooltip and accessible description.
QString ScriptHint() {
  return QCoreApplication::translate(
      "brixel::TFormInstellingen",
      "Vul hier eventueel een url in die aan het einde van het uploaden uitgevoerd moet worden.\r"
      "Vb: het opslaan van de nieuwe foto's in de database");
}

// Shown by StoreFtpSecurity and StoreEmailSecurity only when a saved login newly has security
// index 0 together with a user name.
QString PlainLoginWarning() {
  return QCoreApplication::translate("brixel::TFormInstellingen",
                                     "Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk.");
}

// The port each e-mail security choice usually has: Geen, STARTTLS, SSL/TLS.
const QString kEmailPorts[] = {QStringLiteral("25"), QStringLiteral("587"), QStringLiteral("465")};
// Indexes both the e-mail security combo and kEmailPorts, whose orders match: index 1 is
// "STARTTLS" and port "587".
constexpr int kEmailStartTls = 1;
// Index 1 of the FTP combo, "FTPS (expliciet)", which FillSecurity chooses for a page with no host
// yet.
constexpr int kFtpsExplicit = 1;
// Button1Click casts the FTP combo index straight to FtpSecurity, so the combo's item order must
// follow the enum's values, with "SFTP (SSH)" at this one.
constexpr int kSftp = static_cast<int>(FtpSecurity::Sftp);

// Why an SFTP login cannot work with the key file at `path`; empty when it may.
QString KeyFileProblem(const QString& path) {
  SshKeyKind kind = SshKeyKind::Unknown;
  // Any std::exception from reading the file is reported as unreadable, naming the path.
  try {
    kind = ReadSshKeyKind(ToPath(path));
  } catch (const std::exception&) {
    return QCoreApplication::translate("brixel::TFormInstellingen", "Het sleutelbestand %1 kan niet worden gelezen.")
        .arg(path);
  }
  switch (kind) {
    case SshKeyKind::Rsa:
      return QCoreApplication::translate(
                 "brixel::TFormInstellingen",
                 "Het sleutelbestand %1 bevat een RSA-sleutel. Daarmee kan Brixel niet inloggen: de "
                 "SSH-bibliotheek van dit systeem (libssh2) ondertekent met een RSA-sleutel alleen op de "
                 "oude manier (SHA-1), en actuele OpenSSH-servers weigeren dat.\n\rGebruik een ed25519- of "
                 "ECDSA-sleutel (bijvoorbeeld: ssh-keygen -t ed25519).")
          .arg(path);
    case SshKeyKind::Dsa:
      return QCoreApplication::translate(
                 "brixel::TFormInstellingen",
                 "Het sleutelbestand %1 bevat een DSA-sleutel; OpenSSH-servers weigeren die.\n\rGebruik een "
                 "ed25519- of ECDSA-sleutel (bijvoorbeeld: ssh-keygen -t ed25519).")
          .arg(path);
    case SshKeyKind::PublicKey:
      return QCoreApplication::translate("brixel::TFormInstellingen",
                                         "Het sleutelbestand %1 is een publieke sleutel. Kies het bestand met de "
                                         "privésleutel (zonder .pub).")
          .arg(path);
    // Ed25519, ECDSA and unrecognised files all give an empty text, so an unknown file is not
    // refused here and the login itself decides.
    case SshKeyKind::Ed25519:
    case SshKeyKind::Ecdsa:
    case SshKeyKind::Unknown:
      break;
  }
  return QString();
}

// Every field starts false, so any early return from TestFtpConnection reports a failed
// connection. folder_tried separates "no folder given" from "folder not found".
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
  // The cancel flag is shared with the dialog, whose destructor sets it to true. The shared_ptr
  // parameter keeps the atomic alive for the whole call even after the dialog is gone.
  hooks.cancel = cancel.get();
  // Is the asker's FromWorker function, which blocks this worker while the question is asked in
  // the window's thread.
  hooks.trust_server = std::move(trust_server);
  FtpSession session(hooks);
  try {
    session.Connect(account);
  } catch (const Error& e) {
    // Only certificate and invalid-argument errors carry a reason. Other codes and other
    // exceptions leave it empty, and the generic "check the ftp data" message is shown.
    if (e.Code() == ErrorCode::Certificate || e.Code() == ErrorCode::InvalidArgument) {
      outcome.reason = UserText(e);
    }
    return outcome;
  } catch (const std::exception&) {
    return outcome;
  }
  outcome.connected = true;
  // The caller passes an empty folder when the field holds only blanks.
  if (!start_folder.empty()) {
    outcome.folder_tried = true;
    try {
      session.ChangeFolder(start_folder);
      outcome.folder_found = true;
    } catch (const std::exception&) {
      // Any exception from ChangeFolder counts as the folder not existing.
      outcome.folder_found = false;
    }
  }
  // Reached only after a successful login, whether or not the folder was found.
  session.Quit();
  return outcome;
}

// Sets the object name and the accessible name, and returns the widget with its own type, so it
// can be assigned to a typed member in one step.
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
  // The label text is also the field's accessible name, set through Named above.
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
  // Inserting shifts the later rows down, and AddSecurityRows counts its row numbers on that.
  form->insertRow(row, label, shown ? shown : field);
  return field;
}

// Text of spaces only counts as blank: "  " gives true.
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

// The hints give a fixed-size window with only a title, a system menu and a close button.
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
  // The order matters: BuildLayout creates the pages and the e-mail panel whose layouts
  // AddSecurityRows inserts into, and FormCreate then hides every tab until ShowPage picks one.
  BuildLayout();
  AddSecurityRows();
  setFixedSize(kClientWidth, kClientHeight);
  FormCreate();

  // keep_open_ is reset on each click, so only a refusal in this run keeps the window open.
  connect(save_button_, &QPushButton::clicked, this, [this] {
    // The save button closes with OK unless its handler keeps the window open; a failed
    // settings write is reported and the window still closes, its values kept in memory.
    keep_open_ = false;
    RunGuarded(dialogs_, [this] { btnOpslaanClick(); });
    if (!keep_open_) accept();
  });
  connect(close_button_, &QPushButton::clicked, this, &QDialog::reject);
  // toggled fires for the radio going off as well; acting only on the one turning on runs exactly
  // one handler per change.
  connect(mail_client_radio_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSendEmailOutlookClick();
  });
  connect(smtp_radio_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSendEmailBrixelClick();
  });
  connect(test_connection_button_, &QPushButton::clicked, this, [this] { RunGuarded(dialogs_, [this] { Button1Click(); }); });
  // Without the filling_ guard, a stored SSL/TLS choice set by FillSecurity over a stored port
  // "25" would silently turn the port into "465".
  connect(smtp_security_combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) cmbEmailBeveiligingChange(index);
  });
  // These four fields get select-all behaviour in eventFilter.
  for (QWidget* field : {static_cast<QWidget*>(to_address_edit_), static_cast<QWidget*>(cc_address_edit_),
                         static_cast<QWidget*>(subject_edit_), static_cast<QWidget*>(body_memo_)}) {
    field->installEventFilter(this);
  }
}

// Tells a still running connection test, through its hooks, that the window is gone; the worker
// holds its own reference to the flag.
TFormInstellingen::~TFormInstellingen() { *test_cancel_ = true; }

// ---- Layout -----------------------------------------------------------------------------------

void TFormInstellingen::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  // No outer margins, so the white header band reaches the window's edges.
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = Named(new QFrame(this), "panelHeader", tr("Kop"));
  header_band_ = header;
  header->setFixedHeight(50);
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  header->setPalette(pal);
  auto* header_layout = new QVBoxLayout(header);
  header_layout->setContentsMargins(14, 6, 8, 4);
  header_layout->setSpacing(2);
  // The labels get no accessible name: a screen reader reads their text.
  title_label_ = new QLabel(header);
  title_label_->setObjectName(QStringLiteral("lblTitle"));
  QFont title_font = title_label_->font();
  title_font.setPointSize(10);
  title_font.setBold(true);
  title_label_->setFont(title_font);
  description_label_ = new QLabel(header);
  description_label_->setObjectName(QStringLiteral("lblDescription"));
  // The two stretches centre the title and description vertically in the 50-pixel band.
  header_layout->addStretch(1);
  header_layout->addWidget(title_label_);
  header_layout->addWidget(description_label_);
  header_layout->addStretch(1);
  outer->addWidget(header);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 8, 8, 0);
  // Pages are found through PageWidget and indexOf, so the tab order below carries no meaning for
  // the logic.
  pages_ = Named(new QTabWidget(this), "PageControl1", tr("Instellingen"));
  website_page_ = BuildWebsitePage();
  email_page_ = BuildEmailPage();
  ftp_page_ = BuildFtpPage();
  email_settings_page_ = BuildEmailSettingsPage();
  pages_->addTab(website_page_, tr("Website"));
  pages_->addTab(email_page_, tr("Email"));
  pages_->addTab(ftp_page_, tr("FTP"));
  pages_->addTab(email_settings_page_, tr("Email-instellingen"));
  body->addWidget(pages_, 1);
  outer->addLayout(body, 1);
  // Hidden here; ShowPage shows it only for the FTP and e-mail settings pages and grows the window
  // by its height.
  language_choice_ = new LanguageChoice(this);
  language_choice_->hide();
  outer->addWidget(language_choice_);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 8, 8, 8);
  bottom->addStretch(1);
  save_button_ = Named(new QPushButton(tr("&Opslaan"), this), "btnOpslaan", tr("Opslaan"));
  // As default button it is pressed by Enter in a line field.
  save_button_->setDefault(true);
  close_button_ = Named(new QPushButton(tr("&Annuleren"), this), "btnClose", tr("Annuleren"));
  bottom->addWidget(save_button_);
  bottom->addWidget(close_button_);
  outer->addLayout(bottom);
}

QWidget* TFormInstellingen::BuildWebsitePage() {
  auto* page = Named(new QWidget, "tsWebsite", tr("Website"));
  QFormLayout* form = MakeFormLayout(page);
  title_edit_ = AddField(form, "editTitel", tr("Titel"), new QLineEdit(page));
  description_memo_ = AddField(form, "memoOmschrijving", tr("Omschrijving"), new QPlainTextEdit(page));
  existing_group_check_ = Named(new QCheckBox(tr("Foto's toevoegen aan bestaande groep"), page), "chkAddGroup",
                      tr("Foto's toevoegen aan bestaande groep"));
  // An empty label puts the check box in the field column.
  form->addRow(QString(), existing_group_check_);
  return page;
}

QWidget* TFormInstellingen::BuildEmailPage() {
  auto* page = Named(new QWidget, "tsEmail", tr("Email"));
  QFormLayout* form = MakeFormLayout(page);
  to_address_edit_ = AddField(form, "editEmailaddress", tr("Aan"), new QLineEdit(page));
  cc_address_edit_ = AddField(form, "EditEmailCC", tr("CC"), new QLineEdit(page));
  subject_edit_ = AddField(form, "editEmailSubject", tr("Onderwerp"), new QLineEdit(page));
  body_memo_ = AddField(form, "memoEmailBody", tr("Uw bericht"), new QPlainTextEdit(page));
  return page;
}

QWidget* TFormInstellingen::BuildFtpPage() {
  auto* page = Named(new QWidget, "tsFTP", tr("FTP"));
  QFormLayout* form = MakeFormLayout(page);
  ftp_host_edit_ = AddField(form, "editHost", tr("Hostnaam"), new QLineEdit(page));
  ftp_user_edit_ = AddField(form, "editUsername", tr("Gebruikersnaam"), new QLineEdit(page));
  ftp_password_edit_ = AddField(form, "editPassword", tr("Wachtwoord"), new QLineEdit(page));
  ftp_password_edit_->setEchoMode(QLineEdit::Password);
  ftp_password_edit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // every character as "*"
  // The start folder shares its row with the "Test" button.
  auto* start_row = new QWidget(page);
  auto* start_layout = new QHBoxLayout(start_row);
  start_layout->setContentsMargins(0, 0, 0, 0);
  start_folder_edit_ = Named(new QLineEdit(start_row), "editStartdir", tr("Startmap"));
  test_connection_button_ = Named(new QPushButton(tr("Test"), start_row), "Button1", tr("Test"));
  start_layout->addWidget(start_folder_edit_, 1);
  start_layout->addWidget(test_connection_button_);
  // Made by hand because the row holds the start folder together with the button; its buddy is
  // still the start folder field.
  auto* start_label = new QLabel(tr("Startmap"), page);
  start_label->setBuddy(start_folder_edit_);
  form->addRow(start_label, start_row);
  photo_script_edit_ = AddField(form, "editScriptLine", tr("Line execute file"), new QLineEdit(page));
  finish_script_edit_ = AddField(form, "editScript", tr("Finish execute file"), new QLineEdit(page));
  // The hint's carriage return is its line break.
  QString shown_hint = ScriptHint();
  shown_hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Both script fields carry the same hint.
  for (QLineEdit* field : {photo_script_edit_, finish_script_edit_}) {
    field->setToolTip(shown_hint);
    field->setAccessibleDescription(shown_hint);
  }
  return page;
}

QWidget* TFormInstellingen::BuildEmailSettingsPage() {
  auto* page = Named(new QWidget, "tsEmailSettings", tr("Email-instellingen"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 12, 12, 8);
  mail_client_radio_ = Named(new QRadioButton(tr("Stuur emailbericht vanuit Microsoft Outlook"), page),
                                "RadioSendEmailOutlook", tr("Stuur emailbericht vanuit Microsoft Outlook"));
  // On this desktop the "Outlook" route hands the message to the desktop's own mail client.
  mail_client_radio_->setToolTip(tr("Het bericht wordt geopend in uw eigen e-mailprogramma."));
  smtp_radio_ = Named(new QRadioButton(tr("Stuur emailbericht vanuit Brixel"), page),
                               "RadioSendEmailBrixel", tr("Stuur emailbericht vanuit Brixel"));
  // Outlook is the default route; FormShow sets the stored choice on the e-mail settings page.
  mail_client_radio_->setChecked(true);
  layout->addWidget(mail_client_radio_);
  layout->addWidget(smtp_radio_);

  // Stays hidden until the Brixel route is chosen.
  smtp_settings_panel_ = Named(new QFrame(page), "panelEmailInstellingen", tr("Emailinstellingen"));
  QFormLayout* form = MakeFormLayout(smtp_settings_panel_);
  form->setContentsMargins(0, 8, 0, 0);
  smtp_host_edit_ = AddField(form, "EditEmailHost", tr("Host (smtp)"), new QLineEdit(smtp_settings_panel_));
  smtp_port_edit_ = AddField(form, "EditEmailPort", tr("Poort"), new QLineEdit(smtp_settings_panel_));
  // Port 25 matches kEmailPorts[0], the port for security "Geen".
  smtp_port_edit_->setText(QStringLiteral("25"));
  sender_address_edit_ = AddField(form, "EditEmailFrom", tr("Van emailadres"), new QLineEdit(smtp_settings_panel_));
  smtp_settings_panel_->hide();
  layout->addWidget(smtp_settings_panel_);
  layout->addStretch(1);
  return page;
}

// The security rows of the FTP page and of the e-mail settings panel.
void TFormInstellingen::AddSecurityRows() {
  // The layout is the QFormLayout that MakeFormLayout made in BuildFtpPage, so this must run after
  // BuildLayout.
  auto* ftp_form = static_cast<QFormLayout*>(ftp_page_->layout());
  auto* ftp_row = new QWidget(ftp_page_);
  auto* ftp_row_layout = new QHBoxLayout(ftp_row);
  ftp_row_layout->setContentsMargins(0, 0, 0, 0);
  // Row 1 puts security below the host name. Together with the key row at 4, the rows read: host,
  // security, user, password, key file, start folder, scripts.
  ftp_security_combo_ = InsertField(ftp_form, 1, "cmbBeveiliging", tr("Beveiliging"), new QComboBox(ftp_row), ftp_row);
  ftp_security_combo_->addItems({tr("Geen (FTP)"), tr("FTPS (expliciet)"), tr("FTPS (impliciet)"),
                                 tr("SFTP (SSH)")});
  passive_mode_check_ = Named(new QCheckBox(tr("Passieve modus"), ftp_row), "chkPassieveModus",
                           tr("Passieve modus"));
  // Passive mode is on by default.
  passive_mode_check_->setChecked(true);
  ftp_row_layout->addWidget(ftp_security_combo_, 1);
  ftp_row_layout->addWidget(passive_mode_check_);

  // SFTP's key file, below the password: with a key the password field holds its passphrase.
  auto* key_row = new QWidget(ftp_page_);
  auto* key_row_layout = new QHBoxLayout(key_row);
  key_row_layout->setContentsMargins(0, 0, 0, 0);
  key_file_edit_ = InsertField(ftp_form, 4, "editSleutelbestand", tr("Sleutelbestand"), new QLineEdit(key_row), key_row);
  const QString key_hint = tr(
      "Alleen voor SFTP: een ed25519- of ECDSA-privésleutel. Het wachtwoord is dan de wachtzin van de sleutel "
      "(leeg bij een sleutel zonder wachtzin).");
  key_file_edit_->setToolTip(key_hint);
  key_file_edit_->setAccessibleDescription(key_hint);
  key_file_button_ = Named(new QPushButton(QStringLiteral("..."), key_row), "btnSleutelbestand",
                           tr("Sleutelbestand kiezen"));
  key_row_layout->addWidget(key_file_edit_, 1);
  key_row_layout->addWidget(key_file_button_);
  connect(key_file_button_, &QPushButton::clicked, this, [this] { RunGuarded(dialogs_, [this] { ChooseKeyFile(); }); });
  connect(ftp_security_combo_, &QComboBox::currentIndexChanged, this, [this] { UpdateFtpSecurityControls(); });
  // addItems ran before the connect above, so this call sets the starting state: index 0, key file
  // disabled.
  UpdateFtpSecurityControls();

  auto* mail_form = static_cast<QFormLayout*>(smtp_settings_panel_->layout());
  // The panel's rows were host, port, sender. Inserting at 1, 3 and 4 gives host, security, port,
  // user, password, sender.
  smtp_security_combo_ = InsertField(mail_form, 1, "cmbEmailBeveiliging", tr("Beveiliging"),
                                    new QComboBox(smtp_settings_panel_));
  // The items are added before the constructor connects this combo, so filling it never changes
  // the port.
  smtp_security_combo_->addItems({tr("Geen"), QStringLiteral("STARTTLS"), QStringLiteral("SSL/TLS")});
  smtp_user_edit_ = InsertField(mail_form, 3, "EditEmailGebruikersnaam", tr("Gebruikersnaam"),
                                        new QLineEdit(smtp_settings_panel_));
  smtp_password_edit_ = InsertField(mail_form, 4, "EditEmailWachtwoord", tr("Wachtwoord"),
                                    new QLineEdit(smtp_settings_panel_));
  smtp_password_edit_->setEchoMode(QLineEdit::Password);
  smtp_password_edit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// ---- Handlers ---------------------------------------------------------------------------------

void TFormInstellingen::FormCreate() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  title_label_->setText(QStringLiteral("Brixel 3.0"));
  description_label_->setText(tr("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
  // Every tab starts hidden; ShowPage makes exactly one visible.
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabVisible(i, false);
}

QWidget* TFormInstellingen::PageWidget(Page page) const {
  switch (page) {
    case Page::Website: return website_page_;
    case Page::Email: return email_page_;
    case Page::Ftp: return ftp_page_;
    case Page::EmailSettings: return email_settings_page_;
  }
  // Returns nullptr for a value outside the enum; indexOf then gives -1, and ShowPage hides all
  // tabs.
  return nullptr;
}

void TFormInstellingen::ShowPage(Page page, const QString& caption, const QString& save_caption) {
  const int index = pages_->indexOf(PageWidget(page));
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabVisible(i, i == index);
  pages_->setCurrentIndex(index);
  // The program's settings pages also hold the language; the window grows by that part, so
  // the page keeps its room.
  const bool program_settings = page == Page::Ftp || page == Page::EmailSettings;
  language_choice_->setVisible(program_settings);
  // For example, the FTP page gets 333 plus the language choice's preferred height; the website
  // and e-mail pages stay at 422 by 333.
  setFixedSize(kClientWidth, kClientHeight + (program_settings ? language_choice_->sizeHint().height() : 0));
  setWindowTitle(caption);  // also the window's accessible name
  save_button_->setText(save_caption);
  // The mnemonic's ampersand is removed for screen readers: "&Opslaan" becomes "Opslaan".
  save_button_->setAccessibleName(QString(save_caption).remove(QLatin1Char('&')));
}

bool TFormInstellingen::IsPageShown(Page page) const {
  const int index = pages_->indexOf(PageWidget(page));
  // True only for the page that ShowPage made visible; a page that exists but is hidden gives
  // false.
  return index >= 0 && pages_->isTabVisible(index);
}

// The website page is filled only here, since FormShow leaves it alone.
void TFormInstellingen::SetWebsiteData(const QString& title, const QString& description, bool add_to_existing_group) {
  title_edit_->setText(title);
  description_memo_->setPlainText(description);
  existing_group_check_->setChecked(add_to_existing_group);
}

QString TFormInstellingen::WebsiteTitle() const { return title_edit_->text(); }
QString TFormInstellingen::WebsiteDescription() const { return description_memo_->toPlainText(); }
bool TFormInstellingen::AddToExistingGroup() const { return existing_group_check_->isChecked(); }

void TFormInstellingen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show fills the fields, so showing the window again keeps what the person typed.
  if (shown_once_) return;
  shown_once_ = true;
  RunGuarded(dialogs_, [this] { FormShow(); });
}

void TFormInstellingen::FormShow() {
  // The branches exclude each other: only the page shown is filled.
  if (IsPageShown(Page::Ftp)) {
    ftp_host_edit_->setText(FromUtf8(settings_.Host));
    ftp_user_edit_->setText(FromUtf8(settings_.Username));
    ftp_password_edit_->setText(FromUtf8(settings_.Password));
    start_folder_edit_->setText(FromUtf8(settings_.Startdir));
    finish_script_edit_->setText(FromUtf8(settings_.Script));
    photo_script_edit_->setText(FromUtf8(settings_.ScriptLine));
  } else if (IsPageShown(Page::EmailSettings)) {
    // Setting a radio button runs its click handler, so the panel follows the choice.
    if (settings_.EmailUseOutLook) {
      // The explicit call is needed because mail_client_radio_ starts checked, and checking it
      // again emits no toggled signal.
      mail_client_radio_->setChecked(true);
      RadioSendEmailOutlookClick();
    } else {
      smtp_radio_->setChecked(true);
      RadioSendEmailBrixelClick();
    }
    smtp_host_edit_->setText(FromUtf8(settings_.EmailHost));
    smtp_port_edit_->setText(FromUtf8(settings_.EmailPort));
    sender_address_edit_->setText(FromUtf8(settings_.EmailFrom));
  } else if (IsPageShown(Page::Email)) {
    to_address_edit_->setText(FromUtf8(settings_.EmailAddress));
    cc_address_edit_->setText(FromUtf8(settings_.EmailCC));
    subject_edit_->setText(FromUtf8(settings_.EmailSubject));
    body_memo_->setPlainText(FromUtf8(settings_.EmailBody));
  }
  // Must come after the host fields are filled, because FillSecurity reads them to decide whether
  // the page is set up yet.
  FillSecurity();
  language_choice_->ShowSetting(settings_.Language);
  // The website page is filled by its caller.
}

// A page that is not set up yet (no host) starts at the safe choices; otherwise the
// stored ones show.
void TFormInstellingen::FillSecurity() {
  // Suppresses cmbEmailBeveiligingChange while the combo is set by code.
  filling_ = true;
  if (IsPageShown(Page::Ftp)) {
    const bool set_up = !IsBlank(ftp_host_edit_->text());
    // A blank host gives FTPS explicit and passive mode on, whatever the stored values are.
    ftp_security_combo_->setCurrentIndex(set_up ? settings_.FTPSecurity : kFtpsExplicit);
    passive_mode_check_->setChecked(set_up ? settings_.FTPPassive : true);
    key_file_edit_->setText(FromUtf8(settings_.FTPKeyFile));
  } else if (IsPageShown(Page::EmailSettings)) {
    const bool set_up = !IsBlank(smtp_host_edit_->text());
    smtp_security_combo_->setCurrentIndex(set_up ? settings_.EmailSecurity : kEmailStartTls);
    // A page without a host also gets port 587, replacing any stored port.
    if (!set_up) smtp_port_edit_->setText(kEmailPorts[kEmailStartTls]);
    smtp_user_edit_->setText(FromUtf8(settings_.EmailUser));
    smtp_password_edit_->setText(FromUtf8(settings_.EmailPassword));
  }
  filling_ = false;
}

bool TFormInstellingen::SftpChosen() const { return ftp_security_combo_->currentIndex() == kSftp; }

// Passive mode means nothing for SFTP; the key file means something only for SFTP.
void TFormInstellingen::UpdateFtpSecurityControls() {
  key_file_edit_->setEnabled(SftpChosen());
  key_file_button_->setEnabled(SftpChosen());
  passive_mode_check_->setEnabled(!SftpChosen());
}

void TFormInstellingen::ChooseKeyFile() {
  const QString current = key_file_edit_->text().trimmed();
  // An empty field starts the file dialog in ~/.ssh, otherwise in the folder of the current path.
  // Cancelling leaves the field as it was.
  const QString start = current.isEmpty() ? QDir::homePath() + QStringLiteral("/.ssh") : QFileInfo(current).absolutePath();
  if (const auto chosen = dialogs_.OpenFile(tr("Sleutelbestand kiezen"), tr("Alle bestanden (*)"), start)) {
    key_file_edit_->setText(*chosen);
  }
}

void TFormInstellingen::cmbEmailBeveiligingChange(int index) {
  // Guards against -1 (no current item) and any index beyond kEmailPorts.
  if (index < 0 || index > 2) return;
  const QString port = smtp_port_edit_->text().trimmed();
  // Only a port that is one of the usual three follows the choice: "25" with SSL/TLS becomes
  // "465", while a custom "2525" stays.
  for (const QString& usual : kEmailPorts) {
    if (port == usual) {
      smtp_port_edit_->setText(kEmailPorts[index]);
      return;
    }
  }
}

// A login that newly goes over "Geen" is pointed out once, when it is saved.
void TFormInstellingen::StoreFtpSecurity() {
  const int security = ftp_security_combo_->currentIndex();
  const bool plain_login = security == 0 && !ftp_user_edit_->text().isEmpty();
  // Compares with the stored values, so this must run before btnOpslaanClick writes the new user
  // name and security.
  const bool was_plain_login = settings_.FTPSecurity == 0 && !settings_.Username.empty();
  if (plain_login && !was_plain_login) dialogs_.Warning(PlainLoginWarning());

  // A key file that cannot log in is pointed out; it is stored as typed all the same.
  const QString key_file = key_file_edit_->text();
  if (security == kSftp && !IsBlank(key_file)) {
    const QString problem = KeyFileProblem(key_file.trimmed());
    if (!problem.isEmpty()) dialogs_.Warning(problem);
  }

  const std::string host = ToUtf8(ftp_host_edit_->text());
  // settings_.Host still holds the old host here, because btnOpslaanClick stores the new one
  // afterwards. Moving from a to b without trusting b clears both pins.
  if (!trusted_pin_.empty() && host == trusted_pin_host_) {
    settings_.FTPCertificate = trusted_pin_;
  } else if (host != settings_.Host) {
    settings_.FTPCertificate.clear();  // the trusted key belonged to the other server
  }
  if (!trusted_host_key_.empty() && host == trusted_host_key_host_) {
    settings_.FTPHostKey = trusted_host_key_;
  } else if (host != settings_.Host) {
    settings_.FTPHostKey.clear();
  }
  // Stored untrimmed, exactly as typed, even when KeyFileProblem warned.
  settings_.FTPKeyFile = ToUtf8(key_file);
  settings_.FTPSecurity = security;
  settings_.FTPPassive = passive_mode_check_->isChecked();
}

void TFormInstellingen::StoreEmailSecurity() {
  const int security = smtp_security_combo_->currentIndex();
  const bool own_smtp = smtp_radio_->isChecked();
  const bool plain_login = own_smtp && security == 0 && !smtp_user_edit_->text().isEmpty();
  const bool was_plain_login = !settings_.EmailUseOutLook && settings_.EmailSecurity == 0 && !settings_.EmailUser.empty();
  if (plain_login && !was_plain_login) dialogs_.Warning(PlainLoginWarning());

  // settings_.EmailHost is still the old host, so a changed host drops the e-mail server's trusted
  // certificate.
  if (ToUtf8(smtp_host_edit_->text()) != settings_.EmailHost) settings_.EmailCertificate.clear();
  settings_.EmailSecurity = security;
  settings_.EmailUser = ToUtf8(smtp_user_edit_->text());
  settings_.EmailPassword = ToUtf8(smtp_password_edit_->text());
}

void TFormInstellingen::btnOpslaanClick() {
  // Texts are stored exactly as typed.
  if (IsPageShown(Page::Email)) {
    settings_.EmailAddress = ToUtf8(to_address_edit_->text());
    settings_.EmailCC = ToUtf8(cc_address_edit_->text());
    settings_.EmailSubject = ToUtf8(subject_edit_->text());
    settings_.EmailBody = ToUtf8(body_memo_->toPlainText());
  } else if (IsPageShown(Page::Website)) {
    // The website page stores nothing itself: its caller reads WebsiteTitle and the rest after the
    // window closes.
    if (title_edit_->text().trimmed().isEmpty()) {
      dialogs_.Warning(tr("U heeft geen titel ingevuld!"));
      title_edit_->setFocus();
      keep_open_ = true;  // the window stays open
    }
  } else if (IsPageShown(Page::Ftp)) {
    StoreFtpSecurity();
    settings_.Host = ToUtf8(ftp_host_edit_->text());
    settings_.Username = ToUtf8(ftp_user_edit_->text());
    settings_.Password = ToUtf8(ftp_password_edit_->text());
    settings_.Startdir = ToUtf8(start_folder_edit_->text());
    settings_.Script = ToUtf8(finish_script_edit_->text());
    settings_.ScriptLine = ToUtf8(photo_script_edit_->text());
    // The FTP and e-mail settings pages both hold the language, shown by the language choice on
    // those pages.
    settings_.Language = language_choice_->Setting();
    if (save_settings_) save_settings_();
  } else if (IsPageShown(Page::EmailSettings)) {
    StoreEmailSecurity();
    settings_.EmailUseOutLook = mail_client_radio_->isChecked();
    settings_.EmailHost = ToUtf8(smtp_host_edit_->text());
    settings_.EmailPort = ToUtf8(smtp_port_edit_->text());
    settings_.EmailFrom = ToUtf8(sender_address_edit_->text());
    settings_.Language = language_choice_->Setting();
  }
}

void TFormInstellingen::RadioSendEmailOutlookClick() { smtp_settings_panel_->hide(); }

void TFormInstellingen::RadioSendEmailBrixelClick() { smtp_settings_panel_->show(); }

bool TFormInstellingen::eventFilter(QObject* watched, QEvent* event) {
  // A click into one of the address or subject fields, or entering the message, selects the
  // whole text. It is done after the field has handled the event itself, because the mouse
  // press places the cursor and would undo an earlier selection.
  const bool line_field = watched == to_address_edit_ || watched == cc_address_edit_ || watched == subject_edit_;
  if (line_field && event->type() == QEvent::MouseButtonPress) {
    auto* field = static_cast<QLineEdit*>(watched);
    // Queued, so the select-all runs after the field has placed the cursor for the press.
    QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (watched == body_memo_ && event->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(body_memo_, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
  }
  // The base result is returned, so the field still receives the event.
  return QDialog::eventFilter(watched, event);
}

void TFormInstellingen::Button1Click() {
  if (test_running_) return;  // one test at a time; the button is disabled meanwhile anyway
  FtpAccount account;
  // The test uses the fields as typed, not the stored settings.
  account.host = ToUtf8(ftp_host_edit_->text());
  account.username = ToUtf8(ftp_user_edit_->text());
  account.password = ToUtf8(ftp_password_edit_->text());
  account.security = static_cast<FtpSecurity>(ftp_security_combo_->currentIndex());
  account.passive = passive_mode_check_->isChecked();
  if (SftpChosen() && !IsBlank(key_file_edit_->text())) {
    const QString key_file = key_file_edit_->text().trimmed();
    // A key that cannot log in is named at once, without a connection.
    if (const QString problem = KeyFileProblem(key_file); !problem.isEmpty()) {
      dialogs_.Error(problem);
      emit ConnectionTestFinished();
      return;
    }
    account.key_file = ToPath(key_file);
  }
  // A key trusted for this host, in this window or before, counts for the test.
  if (!trusted_pin_.empty() && account.host == trusted_pin_host_) {
    account.pinned_key = trusted_pin_;
  } else if (account.host == settings_.Host) {
    account.pinned_key = settings_.FTPCertificate;
  }
  if (!trusted_host_key_.empty() && account.host == trusted_host_key_host_) {
    account.pinned_host_key = trusted_host_key_;
  } else if (account.host == settings_.Host) {
    account.pinned_host_key = settings_.FTPHostKey;
  }
  // Read by the asker's function when the answer is yes; only one test runs at a time, so it names
  // the host under test.
  tested_host_ = account.host;
  // Created once per window and reused by later tests.
  if (!test_trust_) {
    // "Ja" keeps the key for this window; it is stored when the page is saved.
    test_trust_ = std::make_unique<ServerTrustAsker>([this](const CertificateError& problem) {
      std::string pin;
      // No save callback is given: the pin is kept in the window and written into the settings by
      // StoreFtpSecurity when the page is saved.
      if (!AskToTrustServer(dialogs_, problem, pin)) return false;
      if (problem.PinIsSshHostKey()) {
        trusted_host_key_ = pin;
        trusted_host_key_host_ = tested_host_;
      } else {
        trusted_pin_ = pin;
        trusted_pin_host_ = tested_host_;
      }
      return true;
    });
  }
  // A start folder of blanks only is not tried; any other is tried exactly as typed.
  const std::string start_folder = start_folder_edit_->text().trimmed().isEmpty() ? std::string() : ToUtf8(start_folder_edit_->text());

  test_running_ = true;
  test_connection_button_->setEnabled(false);
  // Parented to the dialog, and deleted later once its result has been read.
  auto* watcher = new QFutureWatcher<ConnectionTestOutcome>(this);
  connect(watcher, &QFutureWatcher<ConnectionTestOutcome>::finished, this, [this, watcher] {
    const ConnectionTestOutcome outcome = watcher->result();
    watcher->deleteLater();
    test_running_ = false;
    test_connection_button_->setEnabled(true);
    // Capturing by reference is enough, because RunGuarded runs the call before this handler
    // returns.
    RunGuarded(dialogs_, [&] {
      ShowConnectionTestOutcome(outcome.connected, outcome.folder_tried, outcome.folder_found, outcome.reason);
    });
    emit ConnectionTestFinished();
  });
  watcher->setFuture(
      QtConcurrent::run(&LongTaskPool(), TestFtpConnection, account, start_folder, test_trust_->FromWorker(), test_cancel_));
}

void TFormInstellingen::ShowConnectionTestOutcome(bool connected, bool folder_tried, bool folder_found,
                                                   const QString& reason) {
  if (!connected) {
    // A reason, when there is one, is appended in parentheses to the generic message.
    dialogs_.Error(reason.isEmpty() ? tr("Kan geen verbinding maken! Controleer de ftp gegevens!")
                                    : tr("Kan geen verbinding maken! Controleer de ftp gegevens! (%1)").arg(reason));
    return;
  }
  dialogs_.Information(tr("Verbinding is geslaagd!"));
  // A missing start folder is reported only after the success message, and only when a folder was
  // tried.
  if (folder_tried && !folder_found) dialogs_.Error(tr("Startmap is onbekend. Vb: www/fotos_artikelen/"));
}

}  // namespace brixel
