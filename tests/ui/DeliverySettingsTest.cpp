// The delivery settings window: pages, filling and storing, checks and the FTP connection test.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "delivery/ui/PasswordStore.h"
#include "delivery/ui/TFormInstellingen.h"
#include "settings/AppSettings.h"
#include "support/DeliveryDialogAction.h"
#include "support/DeliveryServers.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Object names of the tabs with isTabVisible true, in tab order. An empty list means every page is
// hidden.
QStringList VisiblePages(const TFormInstellingen& form) {
  QStringList pages;
  const auto* tabs = Control<QTabWidget>(form, "PageControl1");
  // Hidden tabs still count in count(), so each index is checked one by one.
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->isTabVisible(i)) pages.push_back(tabs->widget(i)->objectName());
  }
  return pages;
}

// Each recorded dialog becomes "title|text" in the order shown, so a whole run of messages can be
// compared in one QCOMPARE.
QStringList MessageTexts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const DialogCall& call : dialogs.Calls()) texts.push_back(call.title + QLatin1Char('|') + call.text);
  return texts;
}

}  // namespace

// The tests drive TFormInstellingen directly or through the main window's menu, with scripted
// answers queued for the message boxes it shows.
class DeliverySettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before each test function and each data row, so RemoveSettings runs before
  // each one of them.
  void init() {
    RemoveSettings();
  }

  // A freshly built form: Dutch texts, an exact size and no visible page until ShowPage picks one.
  void CreatedWithEveryPageHidden() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brixel"));
    QCOMPARE(Control<QLabel>(form, "lblTitle")->text(), QStringLiteral("Brixel 3.0"));
    QCOMPARE(Control<QLabel>(form, "lblDescription")->text(), QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
    // The size is compared exactly, so any layout change that resizes the window fails here.
    QCOMPARE(form.size(), QSize(422, 333));
    QVERIFY(VisiblePages(form).isEmpty());
    QCOMPARE(Control<QPushButton>(form, "btnOpslaan")->text(), QStringLiteral("&Opslaan"));
    QCOMPARE(Control<QPushButton>(form, "btnClose")->text(), QStringLiteral("&Annuleren"));
    QCOMPARE(Control<QLineEdit>(form, "editPassword")->echoMode(), QLineEdit::Password);
    // A default AppSettings gives "25" here.
    QCOMPARE(Control<QLineEdit>(form, "EditEmailPort")->text(), QStringLiteral("25"));
    QCOMPARE(Control<QCheckBox>(form, "chkAddGroup")->text(), QStringLiteral("Foto's toevoegen aan bestaande groep"));
    QCOMPARE(Control<QRadioButton>(form, "RadioSendEmailOutlook")->text(), QStringLiteral("Stuur emailbericht vanuit Microsoft Outlook"));
    QVERIFY(Control<QRadioButton>(form, "RadioSendEmailOutlook")->isChecked());
    // Both script fields carry the same tooltip text.
    for (QLineEdit* script : {Control<QLineEdit>(form, "editScript"), Control<QLineEdit>(form, "editScriptLine")}) {
      QCOMPARE(script->toolTip(), QStringLiteral("Vul hier eventueel een url in die aan het einde van het uploaden "
                                                 "uitgevoerd moet worden.\nVb: het opslaan van de nieuwe foto's in de "
                                                 "database"));
    }
    // Every field has a label that names it.
    for (QWidget* field : form.findChildren<QLineEdit*>()) {
      // The object name is the failure message, so a field without a name is reported by name.
      QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
    }
  }

  // The two menu commands open their page with its captions, busy around the window.
  void MenuCommandsOpenTheirPage_data() {
    // entry is the QAction's object name in the main window, caption the expected window title,
    // and page the one tab expected to be visible.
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
    // The lambda runs while the modal settings window is open. That is the only moment the main
    // window's busy state can be seen, so it records what it needs there and then closes the
    // window with the cancel button.
    DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      seen_caption = form->windowTitle();
      seen_save = Control<QPushButton>(*form, "btnOpslaan")->text();
      seen_pages = VisiblePages(*form);
      // Busy means both the next and the upload buttons of the main window are disabled.
      busy_while_open = !Control<QPushButton>(main, "btnNext")->isEnabled() && !Control<QPushButton>(main, "btnUploaden")->isEnabled();
      Control<QPushButton>(*form, "btnClose")->click();
      return true;
    });
    QAction* action = main.findChild<QAction*>(entry);
    QVERIFY(action->isEnabled());
    action->trigger();
    // Done() confirms the scripted action really ran, so the recorded values below are not just
    // their empty defaults.
    QVERIFY(cancel.Done());
    QCOMPARE(seen_caption, caption);
    // Opened from the menu, the save button reads "Opslaan" without the '&' that the constructor
    // gives it, because the menu passes its own text through ShowPage.
    QCOMPARE(seen_save, QStringLiteral("Opslaan"));
    QCOMPARE(seen_pages, QStringList{page});
    QVERIFY(busy_while_open);
    // After cancelling, the main window is usable again.
    QVERIFY(Control<QPushButton>(main, "btnNext")->isEnabled());
    // Cancelling shows no message.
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

    // Three separate forms share the one settings object, and each shows a different page filled
    // from it.
    TFormInstellingen ftp(dialogs, settings, {}, nullptr);
    ftp.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    ftp.show();
    QCOMPARE(Control<QLineEdit>(ftp, "editHost")->text(), QStringLiteral("ftp.example.nl:2121"));
    QCOMPARE(Control<QLineEdit>(ftp, "editUsername")->text(), QStringLiteral("jan"));
    QCOMPARE(Control<QLineEdit>(ftp, "editPassword")->text(), QStringLiteral("pw"));
    QCOMPARE(Control<QLineEdit>(ftp, "editStartdir")->text(), QStringLiteral("www/fotos/"));
    QCOMPARE(Control<QLineEdit>(ftp, "editScript")->text(), QStringLiteral("http://example.nl/klaar.php"));
    QCOMPARE(Control<QLineEdit>(ftp, "editScriptLine")->text(), QStringLiteral("http://example.nl/foto.php?f=%s"));
    QVERIFY(Control<QLineEdit>(ftp, "editTitel")->text().isEmpty());

    TFormInstellingen email_settings(dialogs, settings, {}, nullptr);
    email_settings.ShowPage(TFormInstellingen::Page::EmailSettings, "Emailinstellingen", "Opslaan");
    email_settings.show();
    // With EmailUseOutLook false, the Brixel radio button is checked and the SMTP panel is shown.
    QVERIFY(Control<QRadioButton>(email_settings, "RadioSendEmailBrixel")->isChecked());
    QVERIFY(Control<QFrame>(email_settings, "panelEmailInstellingen")->isVisible());
    QCOMPARE(Control<QLineEdit>(email_settings, "EditEmailHost")->text(), QStringLiteral("smtp.example.nl"));
    QCOMPARE(Control<QLineEdit>(email_settings, "EditEmailPort")->text(), QString());  // the stored empty port replaces "25"
    QCOMPARE(Control<QLineEdit>(email_settings, "EditEmailFrom")->text(), QStringLiteral("jan@example.nl"));
    // The radio buttons show and hide the panel.
    Control<QRadioButton>(email_settings, "RadioSendEmailOutlook")->click();
    // Choosing Outlook hides the panel at once, and choosing Brixel shows it again. The settings
    // are not changed by this.
    QVERIFY(!Control<QFrame>(email_settings, "panelEmailInstellingen")->isVisible());
    Control<QRadioButton>(email_settings, "RadioSendEmailBrixel")->click();
    QVERIFY(Control<QFrame>(email_settings, "panelEmailInstellingen")->isVisible());

    TFormInstellingen email(dialogs, settings, {}, nullptr);
    email.ShowPage(TFormInstellingen::Page::Email, "Vul de email gegevens in...", "Email versturen");
    email.show();
    QCOMPARE(Control<QLineEdit>(email, "editEmailaddress")->text(), QStringLiteral("piet@example.nl"));
    QCOMPARE(Control<QLineEdit>(email, "EditEmailCC")->text(), QStringLiteral("klaas@example.nl"));
    QCOMPARE(Control<QLineEdit>(email, "editEmailSubject")->text(), QStringLiteral("Foto's"));
    QCOMPARE(Control<QPlainTextEdit>(email, "memoEmailBody")->toPlainText(), QStringLiteral("Regel 1\nRegel 2"));
    QCOMPARE(Control<QPushButton>(email, "btnOpslaan")->text(), QStringLiteral("Email versturen"));
    QCOMPARE(VisiblePages(email), QStringList{QStringLiteral("tsEmail")});
  }

  void FirstStartShowsOutlookWithoutPanel() {
    auto opened = OpenForm();
    // The settings come from the freshly opened main window, that is, as on a first start.
    TFormInstellingen form(opened->dialogs, opened->form->Settings(), {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::EmailSettings, "Emailinstellingen", "Opslaan");
    form.show();
    QVERIFY(Control<QRadioButton>(form, "RadioSendEmailOutlook")->isChecked());
    QVERIFY(!Control<QFrame>(form, "panelEmailInstellingen")->isVisible());
    // A page that is not set up yet starts at the safe choices.
    QCOMPARE(Control<QComboBox>(form, "cmbEmailBeveiliging")->currentText(), QStringLiteral("STARTTLS"));
    // "587" goes with STARTTLS, the same pairing that SecurityChoiceMovesAUsualPort checks.
    QCOMPARE(Control<QLineEdit>(form, "EditEmailPort")->text(), QStringLiteral("587"));
    QCOMPARE(Control<QLineEdit>(form, "EditEmailWachtwoord")->echoMode(), QLineEdit::Password);

    TFormInstellingen ftp(opened->dialogs, opened->form->Settings(), {}, nullptr);
    ftp.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    ftp.show();
    // A new FTP page starts with explicit FTPS and passive mode on.
    QCOMPARE(Control<QComboBox>(ftp, "cmbBeveiliging")->currentText(), QStringLiteral("FTPS (expliciet)"));
    QVERIFY(Control<QCheckBox>(ftp, "chkPassieveModus")->isChecked());
  }

  // Set-up pages show the stored choices, also the old plain ones.
  void StoredSecurityChoicesShow() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "ftp.example.nl";
    // The stored number is the combo index: 0 shows "Geen (FTP)" here, and EmailSecurity 2 shows
    // "SSL/TLS" on the mail page.
    settings.FTPSecurity = 0;
    settings.FTPPassive = false;
    settings.EmailUseOutLook = false;
    settings.EmailHost = "smtp.example.nl";
    settings.EmailPort = "465";
    settings.EmailSecurity = 2;
    settings.EmailUser = "jan@example.nl";
    settings.EmailPassword = "m@il";
    TFormInstellingen ftp(dialogs, settings, {}, nullptr);
    ftp.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    ftp.show();
    QCOMPARE(Control<QComboBox>(ftp, "cmbBeveiliging")->currentText(), QStringLiteral("Geen (FTP)"));
    QVERIFY(!Control<QCheckBox>(ftp, "chkPassieveModus")->isChecked());
    TFormInstellingen mail(dialogs, settings, {}, nullptr);
    mail.ShowPage(TFormInstellingen::Page::EmailSettings, "Emailinstellingen", "Opslaan");
    mail.show();
    QCOMPARE(Control<QComboBox>(mail, "cmbEmailBeveiliging")->currentText(), QStringLiteral("SSL/TLS"));
    QCOMPARE(Control<QLineEdit>(mail, "EditEmailPort")->text(), QStringLiteral("465"));
    QCOMPARE(Control<QLineEdit>(mail, "EditEmailGebruikersnaam")->text(), QStringLiteral("jan@example.nl"));
    QCOMPARE(Control<QLineEdit>(mail, "EditEmailWachtwoord")->text(), QStringLiteral("m@il"));
    // Showing stored plain choices raises no message; the plain-login notice comes only when
    // saving.
    QVERIFY(dialogs.Calls().isEmpty());
  }

  // A port that holds a choice's usual port follows the choice; any other stays.
  void SecurityChoiceMovesAUsualPort_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("expected");
    // Each row holds the port typed, the combo index chosen and the port expected afterwards. For
    // example "25" with index 1 (STARTTLS) becomes "587".
    QTest::newRow("25 to STARTTLS") << "25" << 1 << "587";
    QTest::newRow("587 to SSL/TLS") << "587" << 2 << "465";
    // A port with blanks around it still counts as the usual one; the new port has no blanks.
    QTest::newRow("465 to Geen") << " 465 " << 0 << "25";
    // 2525 is no usual port and an empty field has none, so both stay as they are.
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
    // The stored choice is set to differ from the row's choice. That way setCurrentIndex really
    // changes the index, and the port follows. Choice 0 starts from 1, and every other choice
    // starts from 0.
    settings.EmailSecurity = choice == 0 ? 1 : 0;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::EmailSettings, "Emailinstellingen", "Opslaan");
    form.show();
    // The port is typed after ShowPage, so filling the page from the settings cannot overwrite it.
    Control<QLineEdit>(form, "EditEmailPort")->setText(port);
    Control<QComboBox>(form, "cmbEmailBeveiliging")->setCurrentIndex(choice);
    QCOMPARE(Control<QLineEdit>(form, "EditEmailPort")->text(), expected);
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
    // Each call builds a new form from the same settings, so the second call sees the choice the
    // first one stored. The result is read before the form is destroyed at the end of the lambda.
    const auto save_with_plain_login = [&] {
      TFormInstellingen form(dialogs, settings, [&] { ++saved; }, nullptr);
      if (ftp_page) {
        form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
        form.show();
        Control<QLineEdit>(form, "editHost")->setText("ftp.example.nl");
        Control<QLineEdit>(form, "editUsername")->setText("jan");
        // Index 0 is the plain choice, and a user name is set, so the login would go unprotected.
        Control<QComboBox>(form, "cmbBeveiliging")->setCurrentIndex(0);
      } else {
        form.ShowPage(TFormInstellingen::Page::EmailSettings, "Emailinstellingen", "Opslaan");
        form.show();
        Control<QRadioButton>(form, "RadioSendEmailBrixel")->click();
        Control<QLineEdit>(form, "EditEmailHost")->setText("smtp.example.nl");
        Control<QLineEdit>(form, "EditEmailGebruikersnaam")->setText("jan");
        Control<QComboBox>(form, "cmbEmailBeveiliging")->setCurrentIndex(0);
      }
      Control<QPushButton>(form, "btnOpslaan")->click();
      return form.result();
    };
    // Only one answer is queued for the two saves, because only the first save is expected to show
    // a message.
    dialogs.AnswerMessage(MessageResult::Ok);
    QCOMPARE(save_with_plain_login(), int(QDialog::Accepted));
    QCOMPARE(MessageTexts(dialogs),
             QStringList{QStringLiteral("Waarschuwing|Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk.")});
    // Whichever page was used, its stored choice is now 0.
    QCOMPARE(ftp_page ? settings.FTPSecurity : settings.EmailSecurity, 0);
    if (!ftp_page) QCOMPARE(settings.EmailPort, std::string("25"));  // moved along from 587
    // The second save finds 0 already stored and adds no message, so the count stays at 1.
    QCOMPARE(save_with_plain_login(), int(QDialog::Accepted));
    QCOMPARE(dialogs.Calls().size(), 1);
    // The save callback runs only for the FTP page, twice here. The e-mail page leaves it at 0,
    // since its values wait for the main window's save.
    QCOMPARE(saved, ftp_page ? 2 : 0);
  }

  // The FTP page stores its six values and writes the settings file at once; the two e-mail
  // pages store theirs for the next save; "&Annuleren" stores nothing.
  void SaveStoresThePage() {
    auto opened = OpenForm();
    TFormMain& main = *opened->form;
    // The host is typed with blanks around it, to show that the stored value keeps them.
    DeliveryDialogAction save(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*form, "editHost")->setText(" ftp.example.nl ");
      Control<QLineEdit>(*form, "editUsername")->setText("jan");
      Control<QLineEdit>(*form, "editPassword")->setText("Geheim-7391");
      Control<QLineEdit>(*form, "editStartdir")->setText("www/fotos/");
      Control<QLineEdit>(*form, "editScript")->setText("http://example.nl/klaar.php");
      Control<QLineEdit>(*form, "editScriptLine")->setText("http://example.nl/foto.php?f=%s");
      Control<QPushButton>(*form, "btnOpslaan")->click();
      return true;
    });
    // No keyring in this test: the password stays in the settings file, as the person is told.
    opened->dialogs.AnswerMessage(MessageResult::Ok);
    Control<QAction>(main, "FTPgegevensinstellen")->trigger();
    QVERIFY(save.Done());
    QCOMPARE(main.Settings().Host, std::string(" ftp.example.nl "));  // as typed
    QCOMPARE(main.Settings().Password, std::string("Geheim-7391"));
    // The file is read back with the main window's scramble key, which proves the save wrote it
    // during the click.
    const AppSettings written = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), main.ScrambleKey());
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

    // Cancelling after changing the host must leave the stored host as it was.
    DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*form, "editHost")->setText("anders.example.nl");
      Control<QPushButton>(*form, "btnClose")->click();
      return true;
    });
    Control<QAction>(main, "FTPgegevensinstellen")->trigger();
    QVERIFY(cancel.Done());
    QCOMPARE(main.Settings().Host, std::string(" ftp.example.nl "));

    DeliveryDialogAction email_settings(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      Control<QRadioButton>(*form, "RadioSendEmailBrixel")->click();
      Control<QLineEdit>(*form, "EditEmailHost")->setText("smtp.example.nl");
      Control<QLineEdit>(*form, "EditEmailPort")->setText("2525 ");
      Control<QLineEdit>(*form, "EditEmailFrom")->setText("jan@example.nl");
      Control<QPushButton>(*form, "btnOpslaan")->click();
      return true;
    });
    Control<QAction>(main, "Emailinstellingen1")->trigger();
    QVERIFY(email_settings.Done());
    QCOMPARE(main.Settings().EmailUseOutLook, false);
    QCOMPARE(main.Settings().EmailHost, std::string("smtp.example.nl"));
    QCOMPARE(main.Settings().EmailPort, std::string("2525 "));
    QCOMPARE(main.Settings().EmailFrom, std::string("jan@example.nl"));
    // Not written yet: that waits for the main window's next save.
    const AppSettings unchanged = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), main.ScrambleKey());
    // The file still holds the defaults: Outlook on and no host.
    QCOMPARE(unchanged.EmailUseOutLook, true);
    QCOMPARE(unchanged.EmailHost, std::string());

    // The e-mail page is used directly here, not through the menu; its save writes into the main
    // window's settings object and accepts the dialog.
    TFormInstellingen email(opened->dialogs, main.Settings(), {}, nullptr);
    email.ShowPage(TFormInstellingen::Page::Email, "Vul de email gegevens in...", "Email versturen");
    email.show();
    Control<QLineEdit>(email, "editEmailaddress")->setText("piet@example.nl");
    Control<QLineEdit>(email, "EditEmailCC")->setText("klaas@example.nl");
    Control<QLineEdit>(email, "editEmailSubject")->setText("Onderwerp");
    Control<QPlainTextEdit>(email, "memoEmailBody")->setPlainText("Een\nTwee");
    Control<QPushButton>(email, "btnOpslaan")->click();
    QCOMPARE(email.result(), int(QDialog::Accepted));
    QCOMPARE(main.Settings().EmailAddress, std::string("piet@example.nl"));
    QCOMPARE(main.Settings().EmailCC, std::string("klaas@example.nl"));
    QCOMPARE(main.Settings().EmailSubject, std::string("Onderwerp"));
    QCOMPARE(main.Settings().EmailBody, std::string("Een\nTwee"));
    // Over the whole test exactly one message appeared: the keyring notice from the first FTP
    // save.
    QCOMPARE(opened->dialogs.Calls().size(), 1);
    QCOMPARE(opened->dialogs.LastCall().text, PasswordStore::NoKeyringText());
  }

  void WebsiteTitleIsRequired() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::Website, "Vul de website gegevens in...", "Opslaan");
    form.show();
    // The window has to be active so focus can go back to the title field after the warning.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Blanks only count as no title.
    Control<QLineEdit>(form, "editTitel")->setText("   ");
    dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(form, "btnOpslaan")->click();
    // A refused save keeps the window open.
    QVERIFY(form.isVisible());
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Waarschuwing"));
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("U heeft geen titel ingevuld!"));
    // QTRY is used because focus moves through the event loop, after the warning returns.
    QTRY_VERIFY(Control<QLineEdit>(form, "editTitel")->hasFocus());

    Control<QLineEdit>(form, "editTitel")->setText("Zomer");
    Control<QPushButton>(form, "btnOpslaan")->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The accepted second save adds no message to the one warning.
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
    form.ShowPage(TFormInstellingen::Page::Email, "Vul de email gegevens in...", "Email versturen");
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (QLineEdit* field : {Control<QLineEdit>(form, "editEmailaddress"), Control<QLineEdit>(form, "EditEmailCC"), Control<QLineEdit>(form, "editEmailSubject")}) {
      // The selection is cleared first, so any selection seen afterwards must come from entering
      // the field by the click.
      field->deselect();
      // The click lands near the left edge, at half height, inside the text area.
      QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
      QTRY_COMPARE(field->selectedText(), field->text());
    }
    Control<QPlainTextEdit>(form, "memoEmailBody")->setFocus();
    // QTextCursor::selectedText returns a line break as U+2029, so "Een\nTwee" reads with that
    // separator.
    QTRY_COMPARE(Control<QPlainTextEdit>(form, "memoEmailBody")->textCursor().selectedText(), QStringLiteral("Een\u2029Twee"));
  }

  // "SFTP (SSH)": the key file row instead of the passive mode. The key file is stored as
  // typed with the choice; an RSA key is named with the reason at the test (which then
  // makes no connection) and when saved.
  void SftpChoiceAndKeyFile() {
    // Without the tools for an SFTP server the test is skipped, with the reason returned.
    if (auto missing = MissingSftpServer()) QSKIP(qPrintable(*missing));
    QTemporaryDir keys;
    const QString rsa_key = keys.path() + QStringLiteral("/id_rsa");
    SftpTestServer::MakeKey(rsa_key, QStringLiteral("rsa"));
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "sftp.example.nl";
    // Index 3 is "SFTP (SSH)"; the key file path is stored as typed.
    settings.FTPSecurity = 3;
    settings.FTPKeyFile = "/home/jan/.ssh/id_ed25519";
    int saved = 0;
    TFormInstellingen form(dialogs, settings, [&] { ++saved; }, nullptr);
    form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    form.show();
    auto* security = Control<QComboBox>(form, "cmbBeveiliging");
    auto* key_file = Control<QLineEdit>(form, "editSleutelbestand");
    QCOMPARE(security->currentText(), QStringLiteral("SFTP (SSH)"));
    QCOMPARE(key_file->text(), QStringLiteral("/home/jan/.ssh/id_ed25519"));
    QVERIFY(key_file->isEnabled());
    // With SFTP, the key file field is enabled and passive mode disabled. Choosing index 1 turns
    // both the other way, and index 3 brings them back.
    QVERIFY(!Control<QCheckBox>(form, "chkPassieveModus")->isEnabled());
    security->setCurrentIndex(1);
    QVERIFY(!key_file->isEnabled());
    QVERIFY(Control<QCheckBox>(form, "chkPassieveModus")->isEnabled());
    security->setCurrentIndex(3);

    // The queued file answer is what the file dialog opened by the button returns, and its title
    // is checked after.
    dialogs.AnswerFile(rsa_key);
    Control<QPushButton>(form, "btnSleutelbestand")->click();
    QCOMPARE(key_file->text(), rsa_key);
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Sleutelbestand kiezen"));

    // Each RSA message starts with this text; the advice that follows names ssh-keygen with
    // ed25519.
    const QString rsa_text = QStringLiteral("Het sleutelbestand ") + rsa_key + QStringLiteral(" bevat een RSA-sleutel.");
    dialogs.AnswerMessage(MessageResult::Ok);
    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    Control<QPushButton>(form, "Button1")->click();
    // count() == 1 covers a finish signal that already came during the click, since no connection
    // is made with an RSA key. Otherwise it waits up to 20 s.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Foutmelding"));
    QVERIFY2(dialogs.LastCall().text.startsWith(rsa_text), qPrintable(dialogs.LastCall().text));
    QVERIFY(dialogs.LastCall().text.contains(QStringLiteral("ssh-keygen -t ed25519")));

    dialogs.AnswerMessage(MessageResult::Ok);
    // Saving with an RSA key warns, but still stores: the callback runs once and the choice and
    // path are kept.
    Control<QPushButton>(form, "btnOpslaan")->click();
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Waarschuwing"));
    QVERIFY2(dialogs.LastCall().text.startsWith(rsa_text), qPrintable(dialogs.LastCall().text));
    QCOMPARE(saved, 1);
    QCOMPARE(settings.FTPSecurity, 3);
    QCOMPARE(QString::fromStdString(settings.FTPKeyFile), rsa_key);
    // Unspent lists queued answers no dialog used, so an empty list means each answer was
    // consumed.
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }

  // The connection test over SFTP: the host key question; "Ja" connects, a missing start
  // folder is named as over FTP, and the key is pinned in FTPHostKey when the page is saved.
  void SftpConnectionTestPinsTheHostKeyWhenSaved() {
    if (auto missing = MissingSftpServer()) QSKIP(qPrintable(*missing));
    SftpTestServer sftp;
    QVERIFY(sftp.IsRunning());
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    form.show();
    Control<QComboBox>(form, "cmbBeveiliging")->setCurrentIndex(3);
    Control<QLineEdit>(form, "editHost")->setText(sftp.HostText());
    Control<QLineEdit>(form, "editUsername")->setText(sftp.User());
    Control<QLineEdit>(form, "editSleutelbestand")->setText(sftp.KeyFile());
    Control<QLineEdit>(form, "editStartdir")->setText(QStringLiteral("bestaat/niet"));
    // The answers are used in order: "Ja" to the host key question, then Ok to the success
    // message, then Ok to the missing start folder.
    dialogs.AnswerMessage(MessageResult::Yes);  // trust
    dialogs.AnswerMessage(MessageResult::Ok);
    dialogs.AnswerMessage(MessageResult::Ok);
    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    Control<QPushButton>(form, "Button1")->click();
    QVERIFY(finished.wait(20000));
    const QStringList texts = MessageTexts(dialogs);
    QCOMPARE(texts.size(), 3);
    // The first message asks about the unknown host key and shows the server's fingerprint.
    QVERIFY2(texts[0].startsWith("Waarschuwing|De sleutel van SSH-server " + sftp.HostText() + " is onbekend"),
             qPrintable(texts[0]));
    QVERIFY(texts[0].contains(sftp.HostKeyFingerprint()));
    QCOMPARE(texts[1], QStringLiteral("Informatie|Verbinding is geslaagd!"));
    QCOMPARE(texts[2], QStringLiteral("Foutmelding|Startmap is onbekend. Vb: www/fotos_artikelen/"));
    QVERIFY(settings.FTPHostKey.empty());  // nothing stored before the page is saved

    Control<QPushButton>(form, "btnOpslaan")->click();
    // Saving pins the host key the test accepted. FTPCertificate stays empty, because this is not
    // an FTPS connection.
    QCOMPARE(QString::fromStdString(settings.FTPHostKey), sftp.HostKey());
    QVERIFY(settings.FTPCertificate.empty());
    QCOMPARE(settings.FTPSecurity, 3);
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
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
    // A wrong password gives one error and no success message.
    QTest::newRow("wrong password") << false << "fotos"
                                    << QStringList{QStringLiteral(
                                           "Foutmelding|Kan geen verbinding maken! Controleer de ftp gegevens!")};
  }
  // Declared here and defined after the class body.
  void ConnectionTestTrustsTheServerOnlyWhenAsked();

  void ConnectionTestOutcomes() {
    QFETCH(bool, right_password);
    QFETCH(QString, start_folder);
    QFETCH(QStringList, messages);
    // Skipped when pyftpdlib is missing.
    if (auto missing = MissingDeliveryServer(QStringLiteral("pyftpdlib"))) QSKIP(qPrintable(*missing));
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    // Creates the folder the "found" row uses in the server's root.
    QDir(ftp.Root()).mkpath(QStringLiteral("fotos"));

    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Host = "stored.example.nl";
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    form.show();
    const QString typed_password = right_password ? ftp.password : QStringLiteral("Fout-5512");
    Control<QLineEdit>(form, "editHost")->setText(ftp.HostText());
    Control<QLineEdit>(form, "editUsername")->setText(ftp.user);
    Control<QLineEdit>(form, "editPassword")->setText(typed_password);
    Control<QLineEdit>(form, "editStartdir")->setText(start_folder);
    // One Ok is queued per message expected.
    for (int i = 0; i < messages.size(); ++i) dialogs.AnswerMessage(MessageResult::Ok);

    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    Control<QPushButton>(form, "Button1")->click();
    // While a test runs its button is disabled, and it is enabled again once the finish signal has
    // come.
    QVERIFY(!Control<QPushButton>(form, "Button1")->isEnabled());  // one test at a time
    QVERIFY(finished.wait(20000));
    QVERIFY(Control<QPushButton>(form, "Button1")->isEnabled());
    QCOMPARE(MessageTexts(dialogs), messages);
    QCOMPARE(settings.Host, std::string("stored.example.nl"));
    // The typed password never shows in any message.
    for (const QString& text : MessageTexts(dialogs)) QVERIFY(!text.contains(typed_password));

    const QStringList commands = ftp.Commands();
    // The server logs the password masked. The PASS line is there for a wrong password too, since
    // a login was tried.
    QVERIFY(commands.contains(QStringLiteral("PASS ****")));
    QVERIFY(!commands.contains(QStringLiteral("AUTH TLS")));  // the stored host's page: "Geen (FTP)"
    if (right_password) {
      // QTRY because QUIT may reach the server after the finish signal.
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
  // The server requires the given password and runs explicit TLS.
  FtpTestServer ftp(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
  QVERIFY(ftp.server->IsRunning());
  ScriptedDialogs dialogs;
  AppSettings settings;
  int saved = 0;
  TFormInstellingen form(dialogs, settings, [&] { ++saved; }, nullptr);
  form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
  form.show();
  // New settings start with explicit FTPS, the choice the server needs.
  QCOMPARE(Control<QComboBox>(form, "cmbBeveiliging")->currentText(), QStringLiteral("FTPS (expliciet)"));
  Control<QLineEdit>(form, "editHost")->setText(ftp.HostText());
  Control<QLineEdit>(form, "editUsername")->setText(ftp.user);
  Control<QLineEdit>(form, "editPassword")->setText(ftp.password);
  // Clicks the test button and reports whether the finish signal came within 20 s.
  const auto run_test = [&] {
    QSignalSpy finished(&form, &TFormInstellingen::ConnectionTestFinished);
    Control<QPushButton>(form, "Button1")->click();
    return finished.wait(20000);
  };

  // "Nee" to the trust question, then Ok to the error that follows.
  dialogs.AnswerMessage(MessageResult::No);
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());
  QCOMPARE(dialogs.Calls().size(), 2);
  const DialogCall question = dialogs.Calls().at(0);
  QCOMPARE(question.title, QStringLiteral("Waarschuwing"));
  // The question is asked with Yes and No buttons.
  QCOMPARE(question.buttons, QStringLiteral("YesNo"));
  QVERIFY2(question.text.startsWith(QStringLiteral("Het certificaat van server ") + ftp.HostText() +
                                    QStringLiteral(" kan niet worden gecontroleerd: het certificaat is door de server "
                                                   "zelf ondertekend.\n\rSHA-256-vingerafdruk")),
           qPrintable(question.text));
  QVERIFY(question.text.endsWith(QStringLiteral("\n\rWilt u deze server voortaan vertrouwen?")));
  QVERIFY(!question.text.contains(ftp.Pin().mid(8)));  // the fingerprint is shown, never the pin
  QVERIFY2(dialogs.Calls().at(1).text.startsWith(
               QStringLiteral("Kan geen verbinding maken! Controleer de ftp gegevens! (Het certificaat van FTP-server")),
           qPrintable(dialogs.Calls().at(1).text));
  // Refusing trust stops the connection before any login is sent.
  QVERIFY(!ftp.Commands().contains(QStringLiteral("PASS ****")));

  // Clear empties the record, so later checks count only new calls.
  dialogs.Clear();
  dialogs.AnswerMessage(MessageResult::Yes);
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());
  // The second message is the success message, after the trust question.
  QCOMPARE(MessageTexts(dialogs).value(1), QStringLiteral("Informatie|Verbinding is geslaagd!"));
  QVERIFY(ftp.Commands().contains(QStringLiteral("AUTH TLS")));
  QVERIFY(ftp.Commands().contains(QStringLiteral("PASS ****")));
  QVERIFY(settings.FTPCertificate.empty());  // nothing stored before the page is saved

  dialogs.Clear();
  dialogs.AnswerMessage(MessageResult::Ok);
  QVERIFY(run_test());  // the key trusted in this window counts
  // The third run asks nothing, because the key trusted earlier in this window is used.
  QCOMPARE(MessageTexts(dialogs), QStringList{QStringLiteral("Informatie|Verbinding is geslaagd!")});

  Control<QPushButton>(form, "btnOpslaan")->click();
  // Saving runs the callback once and pins the server's certificate. The choice stays explicit
  // FTPS, with passive mode on.
  QCOMPARE(saved, 1);
  QCOMPARE(QString::fromStdString(settings.FTPCertificate), ftp.Pin());
  QCOMPARE(settings.FTPSecurity, 1);
  QVERIFY(settings.FTPPassive);
  QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
}

BRIXEL_UI_TEST_MAIN(DeliverySettingsTest)
#include "DeliverySettingsTest.moc"
