// The delivery windows and questions in each language the program speaks: the settings
// window and the browser window as a screen reader reads them (and with every text shown
// whole), the server trust question, and the keyring items, which must not follow the language.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/ui/Translations.h"
#include "delivery/CertificateError.h"
#include "delivery/ui/PasswordStore.h"
#include "delivery/ui/ServerTrust.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/TFormWebbrowser.h"
#include "settings/AppSettings.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Installs a language for one test and gives the program the one it had back afterwards.
class LanguageScope {
 public:
  // The constructor reads the language in use before installing the new one, so the destructor can
  // put it back even when a failed QCOMPARE returns early from the test. Copying is deleted so
  // that no copy can restore the same language a second time.
  explicit LanguageScope(const QString& language) : before_(InstalledLanguage()) { InstallLanguage(language); }
  ~LanguageScope() { InstallLanguage(before_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  // The language that was installed when the scope was made; the destructor installs it again.
  QString before_;
};

// Asks the accessibility layer for the object's text of the given kind. An object without an
// interface yields a marker string that matches no expected reading, so the comparison fails and
// shows the marker instead of dereferencing null.
QString AccessibleText(QObject* object, QAccessible::Text which) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->text(which) : QStringLiteral("<no interface>");
}

// "objectName=name" for each control, as a screen reader names it.
QStringList Readings(const QWidget& root, const QStringList& expected) {
  // The result has the same shape as the expected list, so QCOMPARE shows a wrong control next to
  // what it should read. For example "editHost=Hostnaam" looks up "editHost" and yields
  // "editHost=" followed by whatever that control's accessible name is.
  QStringList read;
  for (const QString& line : expected) {
    // Only the text before the first '=' is used, as the object name; the expected reading after
    // it is ignored here and checked by the caller's comparison.
    const QString name = line.section(QLatin1Char('='), 0, 0);
    // findChild searches recursively by default, so controls on tab pages other than the shown one
    // are found too.
    auto* control = root.findChild<QWidget*>(name);
    // A control that cannot be found reads as "<missing>", so a renamed control fails with its
    // name in the output.
    read.push_back(name + QLatin1Char('=') +
                   (control ? AccessibleText(control, QAccessible::Name) : QStringLiteral("<missing>")));
  }
  return read;
}

// Item texts in index order, so the expected list also checks the order of the choices.
QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  // An empty combo gives an empty list.
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
  return items;
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table whose rows the
// slot of the same name reads with QFETCH, one run per row.
class DeliveryLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Each page of the settings window, re-created after the language was installed, reads in
  // that language, and every text of it shows whole in the window's fixed size.
  void SettingsPagesReadInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("readings");
    // A combo box reads as its current choice: the security choices are compared as a list.
    QTest::addColumn<QStringList>("security");
    QTest::addColumn<QString>("hint");          // the script fields' hint, on the FTP page

    // The page enum travels through the table as an int, matching the column type, and the test
    // casts it back.
    const auto ftp = static_cast<int>(TFormInstellingen::Page::Ftp);
    const auto mail_settings = static_cast<int>(TFormInstellingen::Page::EmailSettings);
    const auto email = static_cast<int>(TFormInstellingen::Page::Email);
    const auto website = static_cast<int>(TFormInstellingen::Page::Website);
    // For the FTP rows all four checks apply: readings, the security choices in order, and the
    // hint, which is compared both as a tooltip and as an accessible description.
    QTest::newRow("nl ftp") << "nl" << ftp
                            << QStringList{"panelHeader=Kop",        "editHost=Hostnaam",
                                           "editUsername=Gebruikersnaam", "editPassword=Wachtwoord",
                                           "chkPassieveModus=Passieve modus",
                                           "editSleutelbestand=Sleutelbestand", "btnSleutelbestand=Sleutelbestand kiezen",
                                           "editStartdir=Startmap",       "Button1=Test",
                                           "editScriptLine=Line execute file", "editScript=Finish execute file",
                                           "btnClose=Annuleren"}
                            << QStringList{"Geen (FTP)", "FTPS (expliciet)", "FTPS (impliciet)", "SFTP (SSH)"}
                            << "Vul hier eventueel een url in die aan het einde van het uploaden uitgevoerd moet "
                               "worden.\nVb: het opslaan van de nieuwe foto's in de database";
    QTest::newRow("en ftp") << "en" << ftp
                            << QStringList{"panelHeader=Header",     "editHost=Host name",
                                           "editUsername=User name", "editPassword=Password",
                                           "chkPassieveModus=Passive mode",
                                           "editSleutelbestand=Key file", "btnSleutelbestand=Choose key file",
                                           "editStartdir=Start folder", "Button1=Test",
                                           "editScriptLine=Script URL per photo", "editScript=Script URL at the end",
                                           "btnClose=Cancel"}
                            << QStringList{"None (FTP)", "FTPS (explicit)", "FTPS (implicit)", "SFTP (SSH)"}
                            << "Optionally enter a URL here to be run at the end of the upload.\nE.g.: saving the "
                               "new photos in the database";
    // The e-mail settings rows leave the hint empty, which makes the test skip both hint checks.
    QTest::newRow("nl e-mail settings")
        << "nl" << mail_settings
        << QStringList{"RadioSendEmailOutlook=Stuur emailbericht vanuit Microsoft Outlook",
                       "RadioSendEmailBrixel=Stuur emailbericht vanuit Brixel", "EditEmailHost=Host (smtp)",
                       "EditEmailPort=Poort",
                       "EditEmailGebruikersnaam=Gebruikersnaam", "EditEmailWachtwoord=Wachtwoord",
                       "EditEmailFrom=Van emailadres"}
        << QStringList{"Geen", "STARTTLS", "SSL/TLS"} << QString();
    QTest::newRow("en e-mail settings")
        << "en" << mail_settings
        << QStringList{"RadioSendEmailOutlook=Send e-mail from Microsoft Outlook",
                       "RadioSendEmailBrixel=Send e-mail from Brixel", "EditEmailHost=Host (SMTP)",
                       "EditEmailPort=Port", "EditEmailGebruikersnaam=User name",
                       "EditEmailWachtwoord=Password", "EditEmailFrom=From address"}
        << QStringList{"None", "STARTTLS", "SSL/TLS"} << QString();
    // The e-mail and website pages have no security combo, so their empty list skips that check.
    QTest::newRow("nl e-mail") << "nl" << email
                               << QStringList{"editEmailaddress=Aan", "EditEmailCC=CC", "editEmailSubject=Onderwerp",
                                              "memoEmailBody=Uw bericht"}
                               << QStringList{} << QString();
    QTest::newRow("en e-mail") << "en" << email
                               << QStringList{"editEmailaddress=To", "EditEmailCC=CC", "editEmailSubject=Subject",
                                              "memoEmailBody=Your message"}
                               << QStringList{} << QString();
    QTest::newRow("nl website") << "nl" << website
                                << QStringList{"editTitel=Titel", "memoOmschrijving=Omschrijving",
                                               "chkAddGroup=Foto's toevoegen aan bestaande groep"}
                                << QStringList{} << QString();
    QTest::newRow("en website") << "en" << website
                                << QStringList{"editTitel=Title", "memoOmschrijving=Description",
                                               "chkAddGroup=Add photos to an existing group"}
                                << QStringList{} << QString();
  }
  void SettingsPagesReadInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(int, page);
    QFETCH(QStringList, readings);
    QFETCH(QStringList, security);
    QFETCH(QString, hint);
    // The scope is made before the form, so the form is built in the row's language. Being
    // declared first, it is destroyed last, after the form.
    const LanguageScope scope(language);
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.EmailUseOutLook = false;  // the SMTP panel shows, with all its rows
    settings.EmailHost = "smtp.voorbeeld.nl";
    // The empty braces fill the place where other tests pass a callback that counts saves; nullptr
    // is the parent.
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    // Caption and save text are passed as fixed strings, so only the page's own texts depend on
    // the language.
    form.ShowPage(static_cast<TFormInstellingen::Page>(page), QStringLiteral("Brixel"), QStringLiteral("OK"));
    form.show();
    // Waits until the window is really shown before the accessibility and layout checks run.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(Readings(form, readings), readings);
    // The FTP page's combo is cmbBeveiliging and the e-mail settings page's is
    // cmbEmailBeveiliging. For the other two pages the combo found is not used, because their
    // security list is empty.
    auto* security_combo = form.findChild<QComboBox*>(page == static_cast<int>(TFormInstellingen::Page::Ftp)
                                                          ? QStringLiteral("cmbBeveiliging")
                                                          : QStringLiteral("cmbEmailBeveiliging"));
    if (!security.isEmpty()) QCOMPARE(ComboItems(security_combo), security);
    if (!hint.isEmpty()) {
      // The one hint is checked two ways: as the tooltip of one script field and as the accessible
      // description of the other.
      QCOMPARE(Control<QWidget>(form, "editScriptLine")->toolTip(), hint);
      QCOMPARE(AccessibleText(Control<QWidget>(form, "editScript"), QAccessible::Description), hint);
    }
    const QStringList cut = CutTexts(form);
    // Any text that does not fit fails the row, and the failure message lists each one on its own
    // line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  // The browser window at the end of an upload.
  void BrowserWindowReadsInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("nl") << "nl" << "Webbrowser" << QStringList{"WebBrowser1=Webpagina", "Button1=Sluiten"};
    QTest::newRow("en") << "en" << "Web browser" << QStringList{"WebBrowser1=Web page", "Button1=Close"};
  }
  void BrowserWindowReadsInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QStringList, readings);
    const LanguageScope scope(language);
    TFormWebbrowser browser(nullptr);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // The window's accessible name is its caption, checked apart from the controls inside it.
    QCOMPARE(AccessibleText(&browser, QAccessible::Name), caption);
    QCOMPARE(Readings(browser, readings), readings);
    const QStringList cut = CutTexts(browser);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  // The question whether to trust a server, with its line breaks, in the installed language.
  void TrustQuestionInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("question");
    // The failure kinds are stored in the table as ints and cast back in the test.
    const auto self_signed = static_cast<int>(CertificateFailure::SelfSigned);
    const auto name_mismatch = static_cast<int>(CertificateFailure::NameMismatch);
    const auto unknown_host_key = static_cast<int>(CertificateFailure::UnknownHostKey);
    // The lines of the question are joined by "\n\r". The expected strings spell that out, so any
    // change in line breaks fails. "AB:CD" is the fingerprint passed to the error below.
    QTest::newRow("nl self-signed")
        << "nl" << self_signed
        << "Het certificaat van server ftp.voorbeeld.nl:990 kan niet worden gecontroleerd: het certificaat is door "
           "de server zelf ondertekend.\n\rSHA-256-vingerafdruk van de sleutel van de server:\n\rAB:CD\n\r"
           "Wilt u deze server voortaan vertrouwen?";
    QTest::newRow("en self-signed")
        << "en" << self_signed
        << "The certificate of server ftp.voorbeeld.nl:990 cannot be verified: the certificate is self-signed.\n\r"
           "SHA-256 fingerprint of the server's key:\n\rAB:CD\n\r"
           "Do you want to trust this server from now on?";
    QTest::newRow("en name mismatch")
        << "en" << name_mismatch
        << "The certificate of server ftp.voorbeeld.nl:990 cannot be verified: the certificate was not issued for "
           "this server name.\n\rSHA-256 fingerprint of the server's key:\n\rAB:CD\n\r"
           "Do you want to trust this server from now on?";
    QTest::newRow("en ssh host key")
        << "en" << unknown_host_key
        << "The key of SSH server ftp.voorbeeld.nl:990 is unknown: it is not in ~/.ssh/known_hosts.\n\r"
           "SHA-256 fingerprint of the server's key:\n\rAB:CD\n\rDo you want to trust this server from now on?";
  }
  void TrustQuestionInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(int, failure);
    QFETCH(QString, question);
    const LanguageScope scope(language);
    // Only the failure kind changes between rows; the reason string passed is the same in all of
    // them. Yet the name-mismatch and SSH rows expect other wording, so the question takes its
    // reason from the kind, not from that string. The last argument appears in no expected
    // question.
    const CertificateError problem("certificate check failed", "ftp.voorbeeld.nl:990",
                                   static_cast<CertificateFailure>(failure), "self-signed certificate", "AB:CD",
                                   "sha256//q83vEjRWeJA=");
    // Compared whole, so a missing or extra line break fails as well.
    QCOMPARE(TrustQuestionText(problem), question);
  }

  // The keyring finds an item by its label, so the label is the same in every language:
  // a password kept while the windows spoke one language is found in another.
  void KeyringItemsAreTheSameInEveryLanguage() {
    AppSettings settings;
    settings.Host = "ftp.voorbeeld.nl";
    settings.Username = "anna";
    settings.EmailHost = "smtp.voorbeeld.nl";
    settings.EmailUser = "anna@voorbeeld.nl";
    // Every installed language is tried. Requiring "en" makes sure the loop does not pass over an
    // empty list.
    const QStringList languages = AvailableLanguages();
    QVERIFY(languages.contains(QStringLiteral("en")));
    for (const QString& language : languages) {
      // The scope lives for one pass, so each pass starts from the language that was there before
      // the loop.
      const LanguageScope scope(language);
      const KeyringItem ftp = KeyringItemFor(PasswordKind::Ftp, settings);
      const KeyringItem email = KeyringItemFor(PasswordKind::Email, settings);
      // The expected texts are fixed and are the same in every pass. The key is the kind prefix,
      // the user and the host. For e-mail the user already holds an '@', so the key has two of
      // them.
      QCOMPARE(ftp.service, QStringLiteral("Brixel: FTP-wachtwoord voor ftp.voorbeeld.nl"));
      QCOMPARE(ftp.key, QStringLiteral("ftp:anna@ftp.voorbeeld.nl"));
      QCOMPARE(email.service, QStringLiteral("Brixel: e-mailwachtwoord voor smtp.voorbeeld.nl"));
      QCOMPARE(email.key, QStringLiteral("email:anna@voorbeeld.nl@smtp.voorbeeld.nl"));
    }
  }
};

BRIXEL_UI_TEST_MAIN(DeliveryLanguageTest)
#include "DeliveryLanguageTest.moc"
