// The delivery settings window: pages, filling and storing, checks and the FTP connection test.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "delivery/ui/TFormInstellingen.h"
#include "settings/AppSettings.h"
#include "support/DeliveryDialogAction.h"
#include "support/DeliveryServers.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

QStringList VisiblePages(const TFormInstellingen& form) {
  QStringList pages;
  for (int i = 0; i < form.PageControl1->count(); ++i) {
    if (form.PageControl1->isTabVisible(i)) pages.push_back(form.PageControl1->widget(i)->objectName());
  }
  return pages;
}

QStringList MessageTexts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const DialogCall& call : dialogs.Calls()) texts.push_back(call.title + QLatin1Char('|') + call.text);
  return texts;
}

}  // namespace

class DeliverySettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    RemoveSettings();
  }

  void CreatedWithEveryPageHidden() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brixel"));
    QCOMPARE(form.lblTitle->text(), QStringLiteral("Brixel 3.0"));
    QCOMPARE(form.lblDescription->text(), QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
    QCOMPARE(form.size(), QSize(422, 333));
    QVERIFY(VisiblePages(form).isEmpty());
    QCOMPARE(form.btnOpslaan->text(), QStringLiteral("&Opslaan"));
    QCOMPARE(form.btnClose->text(), QStringLiteral("&Annuleren"));
    QCOMPARE(form.editPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(form.EditEmailPort->text(), QStringLiteral("25"));
    QCOMPARE(form.chkAddGroup->text(), QStringLiteral("Foto's toevoegen aan bestaande groep"));
    QCOMPARE(form.RadioSendEmailOutlook->text(), QStringLiteral("Stuur emailbericht vanuit Microsoft Outlook"));
    QVERIFY(form.RadioSendEmailOutlook->isChecked());
    for (QLineEdit* script : {form.editScript, form.editScriptLine}) {
      QCOMPARE(script->toolTip(), QStringLiteral("Vul hier eventueel een url in die aan het einde van het uploaden "
                                                 "uitgevoerd moet worden.\nVb: het opslaan van de nieuwe foto's in de "
                                                 "database"));
    }
    // Every field has a label that names it.
    for (QWidget* field : form.findChildren<QLineEdit*>()) {
      QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
    }
  }

  // The two menu commands open their page with its captions, busy around the window.
  void MenuCommandsOpenTheirPage_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::newRow("ftp") << "FTPgegevensinstellen" << "FTP Gegevens" << "tsFTP";
    QTest::newRow("email settings") << "Emailinstellingen1" << "Emailinstellingen" << "tsEmailSettings";
  }
  void MenuCommandsOpenTheirPage() {
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, page);
    auto opened = OpenForm();
    TFormMain& main = *opened->form;
    QString seen_caption, seen_save;
    QStringList seen_pages;
    bool busy_while_open = false;
    DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      seen_caption = form->windowTitle();
      seen_save = form->btnOpslaan->text();
      seen_pages = VisiblePages(*form);
      busy_while_open = !main.btnNext->isEnabled() && !main.btnUploaden->isEnabled();
      form->btnClose->click();
      return true;
    });
    QAction* action = main.findChild<QAction*>(entry);
    QVERIFY(action->isEnabled());
    action->trigger();
    QVERIFY(cancel.Done());
    QCOMPARE(seen_caption, caption);
    QCOMPARE(seen_save, QStringLiteral("Opslaan"));
    QCOMPARE(seen_pages, QStringList{page});
    QVERIFY(busy_while_open);
    QVERIFY(main.btnNext->isEnabled());
    QVERIFY(opened->dialogs.Calls().isEmpty());
  }

  void ShowFillsThePageFromTheSettings() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "ftp.example.nl:2121";
    settings.Username = "jan";
    settings.Password = "pw";
    settings.Startdir = "www/fotos/";
    settings.Script = "http://example.nl/klaar.php";
    settings.ScriptLine = "http://example.nl/foto.php?f=%s";
    settings.EmailUseOutLook = false;
    settings.EmailHost = "smtp.example.nl";
    settings.EmailPort = "";
    settings.EmailFrom = "jan@example.nl";
    settings.EmailAddress = "piet@example.nl";
    settings.EmailCC = "klaas@example.nl";
    settings.EmailSubject = "Foto's";
    settings.EmailBody = "Regel 1\nRegel 2";

    TFormInstellingen ftp(dialogs, settings, {}, nullptr);
    ftp.ShowPage(ftp.tsFTP, "FTP Gegevens", "Opslaan");
    ftp.show();
    QCOMPARE(ftp.editHost->text(), QStringLiteral("ftp.example.nl:2121"));
    QCOMPARE(ftp.editUsername->text(), QStringLiteral("jan"));
    QCOMPARE(ftp.editPassword->text(), QStringLiteral("pw"));
    QCOMPARE(ftp.editStartdir->text(), QStringLiteral("www/fotos/"));
    QCOMPARE(ftp.editScript->text(), QStringLiteral("http://example.nl/klaar.php"));
    QCOMPARE(ftp.editScriptLine->text(), QStringLiteral("http://example.nl/foto.php?f=%s"));
    QVERIFY(ftp.editTitel->text().isEmpty());

    TFormInstellingen email_settings(dialogs, settings, {}, nullptr);
    email_settings.ShowPage(email_settings.tsEmailSettings, "Emailinstellingen", "Opslaan");
    email_settings.show();
    QVERIFY(email_settings.RadioSendEmailBrixel->isChecked());
    QVERIFY(email_settings.panelEmailInstellingen->isVisible());
    QCOMPARE(email_settings.EditEmailHost->text(), QStringLiteral("smtp.example.nl"));
    QCOMPARE(email_settings.EditEmailPort->text(), QString());  // the stored empty port replaces "25"
    QCOMPARE(email_settings.EditEmailFrom->text(), QStringLiteral("jan@example.nl"));
    // The radio buttons show and hide the panel.
    email_settings.RadioSendEmailOutlook->click();
    QVERIFY(!email_settings.panelEmailInstellingen->isVisible());
    email_settings.RadioSendEmailBrixel->click();
    QVERIFY(email_settings.panelEmailInstellingen->isVisible());

    TFormInstellingen email(dialogs, settings, {}, nullptr);
    email.ShowPage(email.tsEmail, "Vul de email gegevens in...", "Email versturen");
    email.show();
    QCOMPARE(email.editEmailaddress->text(), QStringLiteral("piet@example.nl"));
    QCOMPARE(email.EditEmailCC->text(), QStringLiteral("klaas@example.nl"));
    QCOMPARE(email.editEmailSubject->text(), QStringLiteral("Foto's"));
    QCOMPARE(email.memoEmailBody->toPlainText(), QStringLiteral("Regel 1\nRegel 2"));
    QCOMPARE(email.btnOpslaan->text(), QStringLiteral("Email versturen"));
    QCOMPARE(VisiblePages(email), QStringList{QStringLiteral("tsEmail")});
  }

  void FirstStartShowsOutlookWithoutPanel() {
    auto opened = OpenForm();
    TFormInstellingen form(opened->dialogs, opened->form->Settings, {}, nullptr);
    form.ShowPage(form.tsEmailSettings, "Emailinstellingen", "Opslaan");
    form.show();
    QVERIFY(form.RadioSendEmailOutlook->isChecked());
    QVERIFY(!form.panelEmailInstellingen->isVisible());
    // A page that is not set up yet starts at the safe choices.
    QCOMPARE(form.cmbEmailBeveiliging->currentText(), QStringLiteral("STARTTLS"));
    QCOMPARE(form.EditEmailPort->text(), QStringLiteral("587"));
    QCOMPARE(form.EditEmailWachtwoord->echoMode(), QLineEdit::Password);

    TFormInstellingen ftp(opened->dialogs, opened->form->Settings, {}, nullptr);
    ftp.ShowPage(ftp.tsFTP, "FTP Gegevens", "Opslaan");
    ftp.show();
    QCOMPARE(ftp.cmbBeveiliging->currentText(), QStringLiteral("FTPS (expliciet)"));
    QVERIFY(ftp.chkPassieveModus->isChecked());
  }

  // Set-up pages show the stored choices, also the old plain ones.
  void StoredSecurityChoicesShow() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "ftp.example.nl";
    settings.FTPSecurity = 0;
    settings.FTPPassive = false;
    settings.EmailUseOutLook = false;
    settings.EmailHost = "smtp.example.nl";
    settings.EmailPort = "465";
    settings.EmailSecurity = 2;
    settings.EmailUser = "jan@example.nl";
    settings.EmailPassword = "m@il";
    TFormInstellingen ftp(dialogs, settings, {}, nullptr);
    ftp.ShowPage(ftp.tsFTP, "FTP Gegevens", "Opslaan");
    ftp.show();
    QCOMPARE(ftp.cmbBeveiliging->currentText(), QStringLiteral("Geen (FTP)"));
    QVERIFY(!ftp.chkPassieveModus->isChecked());
    TFormInstellingen mail(dialogs, settings, {}, nullptr);
    mail.ShowPage(mail.tsEmailSettings, "Emailinstellingen", "Opslaan");
    mail.show();
    QCOMPARE(mail.cmbEmailBeveiliging->currentText(), QStringLiteral("SSL/TLS"));
    QCOMPARE(mail.EditEmailPort->text(), QStringLiteral("465"));
    QCOMPARE(mail.EditEmailGebruikersnaam->text(), QStringLiteral("jan@example.nl"));
    QCOMPARE(mail.EditEmailWachtwoord->text(), QStringLiteral("m@il"));
    QVERIFY(dialogs.Calls().isEmpty());
  }

  // A port that holds a choice's usual port follows the choice; any other stays.
  void SecurityChoiceMovesAUsualPort_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("expected");
    QTest::newRow("25 to STARTTLS") << "25" << 1 << "587";
    QTest::newRow("587 to SSL/TLS") << "587" << 2 << "465";
    QTest::newRow("465 to Geen") << " 465 " << 0 << "25";
    QTest::newRow("own port stays") << "2525" << 2 << "2525";
    QTest::newRow("empty stays") << "" << 1 << "";
  }
  void SecurityChoiceMovesAUsualPort() {
    QFETCH(QString, port);
    QFETCH(int, choice);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.EmailHost = "smtp.example.nl";
    settings.EmailSecurity = choice == 0 ? 1 : 0;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(form.tsEmailSettings, "Emailinstellingen", "Opslaan");
    form.show();
    form.EditEmailPort->setText(port);
    form.cmbEmailBeveiliging->setCurrentIndex(choice);
    QCOMPARE(form.EditEmailPort->text(), expected);
  }

  // A login that newly goes over "Geen" is pointed out once, when it is saved; saving the
  // same choice again says nothing more.
  void PlainLoginIsPointedOutOnceWhenSaved_data() {
    QTest::addColumn<bool>("ftp_page");
    QTest::newRow("ftp") << true;
    QTest::newRow("e-mail") << false;
  }
  void PlainLoginIsPointedOutOnceWhenSaved() {
    QFETCH(bool, ftp_page);
    ScriptedDialogs dialogs;
    AppSettings settings;
    int saved = 0;
    const auto save_with_plain_login = [&] {
      TFormInstellingen form(dialogs, settings, [&] { ++saved; }, nullptr);
      if (ftp_page) {
        form.ShowPage(form.tsFTP, "FTP Gegevens", "Opslaan");
        form.show();
        form.editHost->setText("ftp.example.nl");
        form.editUsername->setText("jan");
        form.cmbBeveiliging->setCurrentIndex(0);
      } else {
        form.ShowPage(form.tsEmailSettings, "Emailinstellingen", "Opslaan");
        form.show();
        form.RadioSendEmailBrixel->click();
        form.EditEmailHost->setText("smtp.example.nl");
        form.EditEmailGebruikersnaam->setText("jan");
        form.cmbEmailBeveiliging->setCurrentIndex(0);
      }
      form.btnOpslaan->click();
      return form.result();
    };
    dialogs.AnswerMessage(MessageResult::Ok);
    QCOMPARE(save_with_plain_login(), int(QDialog::Accepted));
    QCOMPARE(MessageTexts(dialogs),
             QStringList{QStringLiteral("Waarschuwing|Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk.")});
    QCOMPARE(ftp_page ? settings.FTPSecurity : settings.EmailSecurity, 0);
    if (!ftp_page) QCOMPARE(settings.EmailPort, std::string("25"));  // moved along from 587
    QCOMPARE(save_with_plain_login(), int(QDialog::Accepted));
    QCOMPARE(dialogs.Calls().size(), 1);
    QCOMPARE(saved, ftp_page ? 2 : 0);
  }

  // The FTP page stores its six values and writes the settings file at once; the two e-mail
  // pages store theirs for the next save; "&Annuleren" stores nothing.
  void SaveStoresThePage() {
    auto opened = OpenForm();
    TFormMain& main = *opened->form;
    DeliveryDialogAction save(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      form->editHost->setText(" ftp.example.nl ");
      form->editUsername->setText("jan");
      form->editPassword->setText("Geheim-7391");
      form->editStartdir->setText("www/fotos/");
      form->editScript->setText("http://example.nl/klaar.php");
      form->editScriptLine->setText("http://example.nl/foto.php?f=%s");
      form->btnOpslaan->click();
      return true;
    });
    main.FTPgegevensinstellen->trigger();
    QVERIFY(save.Done());
    QCOMPARE(main.Settings.Host, std::string(" ftp.example.nl "));  // as typed
    QCOMPARE(main.Settings.Password, std::string("Geheim-7391"));
    const AppSettings written = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), main.ScrambleKey);
    QCOMPARE(written.Host, std::string(" ftp.example.nl "));
    QCOMPARE(written.Username, std::string("jan"));
    QCOMPARE(written.Password, std::string("Geheim-7391"));
    QCOMPARE(written.Startdir, std::string("www/fotos/"));
    QCOMPARE(written.Script, std::string("http://example.nl/klaar.php"));
    QCOMPARE(written.ScriptLine, std::string("http://example.nl/foto.php?f=%s"));
    // The password is not stored in the clear.
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Geheim-7391"));

    DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      form->editHost->setText("anders.example.nl");
      form->btnClose->click();
      return true;
    });
    main.FTPgegevensinstellen->trigger();
    QVERIFY(cancel.Done());
    QCOMPARE(main.Settings.Host, std::string(" ftp.example.nl "));

    DeliveryDialogAction email_settings(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      form->RadioSendEmailBrixel->click();
      form->EditEmailHost->setText("smtp.example.nl");
      form->EditEmailPort->setText("2525 ");
      form->EditEmailFrom->setText("jan@example.nl");
      form->btnOpslaan->click();
      return true;
    });
    main.Emailinstellingen1->trigger();
    QVERIFY(email_settings.Done());
    QCOMPARE(main.Settings.EmailUseOutLook, false);
    QCOMPARE(main.Settings.EmailHost, std::string("smtp.example.nl"));
    QCOMPARE(main.Settings.EmailPort, std::string("2525 "));
    QCOMPARE(main.Settings.EmailFrom, std::string("jan@example.nl"));
    // Not written yet: that waits for the main window's next save.
    const AppSettings unchanged = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), main.ScrambleKey);
    QCOMPARE(unchanged.EmailUseOutLook, true);
    QCOMPARE(unchanged.EmailHost, std::string());

    TFormInstellingen email(opened->dialogs, main.Settings, {}, nullptr);
    email.ShowPage(email.tsEmail, "Vul de email gegevens in...", "Email versturen");
    email.show();
    email.editEmailaddress->setText("piet@example.nl");
    email.EditEmailCC->setText("klaas@example.nl");
    email.editEmailSubject->setText("Onderwerp");
    email.memoEmailBody->setPlainText("Een\nTwee");
    email.btnOpslaan->click();
    QCOMPARE(email.result(), int(QDialog::Accepted));
    QCOMPARE(main.Settings.EmailAddress, std::string("piet@example.nl"));
    QCOMPARE(main.Settings.EmailCC, std::string("klaas@example.nl"));
    QCOMPARE(main.Settings.EmailSubject, std::string("Onderwerp"));
    QCOMPARE(main.Settings.EmailBody, std::string("Een\nTwee"));
    QVERIFY(opened->dialogs.Calls().isEmpty());
  }

  void WebsiteTitleIsRequired() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(form.tsWebsite, "Vul de website gegevens in...", "Opslaan");
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.editTitel->setText("   ");
    dialogs.AnswerMessage(MessageResult::Ok);
    form.btnOpslaan->click();
    QVERIFY(form.isVisible());
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Waarschuwing"));
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("U heeft geen titel ingevuld!"));
    QTRY_VERIFY(form.editTitel->hasFocus());

    form.editTitel->setText("Zomer");
    form.btnOpslaan->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(dialogs.Calls().size(), 1);
  }

  void EmailFieldsSelectTheirTextOnEntry() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.EmailAddress = "piet@example.nl";
    settings.EmailCC = "klaas@example.nl";
    settings.EmailSubject = "Onderwerp";
    settings.EmailBody = "Een\nTwee";
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(form.tsEmail, "Vul de email gegevens in...", "Email versturen");
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (QLineEdit* field : {form.editEmailaddress, form.EditEmailCC, form.editEmailSubject}) {
      field->deselect();
      QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
      QTRY_COMPARE(field->selectedText(), field->text());
    }
    form.memoEmailBody->setFocus();
    QTRY_COMPARE(form.memoEmailBody->textCursor().selectedText(), QStringLiteral("Een\u2029Twee"));
  }

  // The test uses the values as typed, always ends disconnected and stores nothing.
  void ConnectionTestOutcomes_data() {
    QTest::addColumn<bool>("right_password");
    QTest::addColumn<QString>("start_folder");
    QTest::addColumn<QStringList>("messages");
    const QString ok = QStringLiteral("Informatie|Verbinding is geslaagd!");
    QTest::newRow("connected, no start folder") << true << "   " << QStringList{ok};
    QTest::newRow("connected, start folder found") << true << "fotos" << QStringList{ok};
    QTest::newRow("connected, unknown start folder")
        << true << "bestaat/niet"
        << QStringList{ok, QStringLiteral("Foutmelding|Startmap is onbekend. Vb: www/fotos_artikelen/")};
    QTest::newRow("wrong password") << false << "fotos"
                                    << QStringList{QStringLiteral(
                                           "Foutmelding|Kan geen verbinding maken! Controleer de ftp gegevens!")};
  }
  void ConnectionTestTrustsTheServerOnlyWhenAsked();

  void ConnectionTestOutcomes() {
    QFETCH(bool, right_password);
    QFETCH(QString, start_folder);
    QFETCH(QStringList, messages);
    if (auto missing = MissingDeliveryServer(QStringLiteral("pyftpdlib"))) QSKIP(qPrintable(*missing));
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    QDir(ftp.Root()).mkpath(QStringLiteral("fotos"));

    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "stored.example.nl";
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(form.tsFTP, "FTP Gegevens", "Opslaan");
    form.show();
    const QString typed_password = right_password ? ftp.password : QStringLiteral("Fout-5512");
    form.editHost->setText(ftp.HostText());
    form.editUsername->setText(ftp.user);
    form.editPassword->setText(typed_password);
    form.editStartdir->setText(start_folder);
    for (int i = 0; i < messages.size(); ++i) dialogs.AnswerMessage(MessageResult::Ok);

    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    form.Button1->click();
    QVERIFY(!form.Button1->isEnabled());  // one test at a time
    QVERIFY(finished.wait(20000));
    QVERIFY(form.Button1->isEnabled());
    QCOMPARE(MessageTexts(dialogs), messages);
    QCOMPARE(settings.Host, std::string("stored.example.nl"));
    for (const QString& text : MessageTexts(dialogs)) QVERIFY(!text.contains(typed_password));

    const QStringList commands = ftp.Commands();
    QVERIFY(commands.contains(QStringLiteral("PASS ****")));
    QVERIFY(!commands.contains(QStringLiteral("AUTH TLS")));  // the stored host's page: "Geen (FTP)"
    if (right_password) {
      QTRY_VERIFY(ftp.Commands().contains(QStringLiteral("QUIT")));
      // A start folder of blanks only is not tried.
      const bool cwd_sent = std::any_of(commands.begin(), commands.end(),
                                        [](const QString& c) { return c.startsWith(QLatin1String("CWD")); });
      QCOMPARE(cwd_sent, !start_folder.trimmed().isEmpty());
    }
  }
};

// The connection test over FTPS with a self-signed certificate: the trust question; "Nee"
// fails with the reason, "Ja" connects and the key is pinned when the page is saved, after
// which a test needs no question.
void DeliverySettingsTest::ConnectionTestTrustsTheServerOnlyWhenAsked() {
  if (auto missing = MissingDeliveryServer(QStringLiteral("OpenSSL"))) QSKIP(qPrintable(*missing));
  FtpTestServer ftp(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
  QVERIFY(ftp.server->IsRunning());
  ScriptedDialogs dialogs;
  AppSettings settings;
  int saved = 0;
  TFormInstellingen form(dialogs, settings, [&] { ++saved; }, nullptr);
  form.ShowPage(form.tsFTP, "FTP Gegevens", "Opslaan");
  form.show();
  QCOMPARE(form.cmbBeveiliging->currentText(), QStringLiteral("FTPS (expliciet)"));
  form.editHost->setText(ftp.HostText());
  form.editUsername->setText(ftp.user);
  form.editPassword->setText(ftp.password);
  const auto run_test = [&] {
    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    form.Button1->click();
    return finished.wait(20000);
  };

  dialogs.AnswerMessage(MessageResult::No);
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());
  QCOMPARE(dialogs.Calls().size(), 2);
  const DialogCall question = dialogs.Calls().at(0);
  QCOMPARE(question.title, QStringLiteral("Waarschuwing"));
  QCOMPARE(question.buttons, QStringLiteral("YesNo"));
  QVERIFY2(question.text.startsWith(QStringLiteral("Het certificaat van server ") + ftp.HostText() +
                                    QStringLiteral(" kan niet worden gecontroleerd: het certificaat is door de server "
                                                   "zelf ondertekend.\n\rSHA-256-vingerafdruk")),
           qPrintable(question.text));
  QVERIFY(question.text.endsWith(QStringLiteral("\n\rWilt u deze server voortaan vertrouwen?")));
  QVERIFY(!question.text.contains(ftp.Pin().mid(8)));  // the fingerprint is shown, never the pin
  QVERIFY2(dialogs.Calls().at(1).text.startsWith(
               QStringLiteral("Kan geen verbinding maken! Controleer de ftp gegevens! (The certificate of FTP server")),
           qPrintable(dialogs.Calls().at(1).text));
  QVERIFY(!ftp.Commands().contains(QStringLiteral("PASS ****")));

  dialogs.Clear();
  dialogs.AnswerMessage(MessageResult::Yes);
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());
  QCOMPARE(MessageTexts(dialogs).value(1), QStringLiteral("Informatie|Verbinding is geslaagd!"));
  QVERIFY(ftp.Commands().contains(QStringLiteral("AUTH TLS")));
  QVERIFY(ftp.Commands().contains(QStringLiteral("PASS ****")));
  QVERIFY(settings.FTPCertificate.empty());  // nothing stored before the page is saved

  dialogs.Clear();
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());  // the key trusted in this window counts
  QCOMPARE(MessageTexts(dialogs), QStringList{QStringLiteral("Informatie|Verbinding is geslaagd!")});

  form.btnOpslaan->click();
  QCOMPARE(saved, 1);
  QCOMPARE(QString::fromStdString(settings.FTPCertificate), ftp.Pin());
  QCOMPARE(settings.FTPSecurity, 1);
  QVERIFY(settings.FTPPassive);
  QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
}

BRIXEL_UI_TEST_MAIN(DeliverySettingsTest)
#include "DeliverySettingsTest.moc"
