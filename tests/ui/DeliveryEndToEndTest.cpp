// A whole session: convert photos, enter the delivery settings, upload and mail the results.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "WizardTestSupport.h"
#include "delivery/ui/TFormInstellingen.h"
#include "support/DeliveryDialogAction.h"
#include "support/DeliveryServers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

// Runs one whole session against FTP and SMTP servers started by the test. Three generated photos
// are converted into a chosen folder at width 60. The FTP and mail settings are then typed into
// their settings windows, all results are uploaded, and two of them are mailed. Both servers
// require TLS and a login, and their certificates reach the program through BRIXEL_CA_FILE, which
// is set before any connection is made. Each message box is answered in advance through the
// scripted dialogs, in the order the program asks, and the last check is that none of those
// answers went unused.
class DeliveryEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void ConvertUploadAndMail() {
    // When a Python module behind the test servers, or OpenSSL for their certificates, is not
    // available, the test is skipped rather than failed.
    for (const char* module : {"pyftpdlib", "aiosmtpd"}) {
      if (auto missing = MissingDeliveryServer(QString::fromLatin1(module))) QSKIP(qPrintable(*missing));
    }
    if (auto missing = MissingDeliveryServer(QStringLiteral("OpenSSL"))) QSKIP(qPrintable(*missing));
    // As a provider and a web host set it up today: FTPS, and STARTTLS with a login.
    FtpTestServer ftp(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
    const QString mail_password = QStringLiteral("m@il-2024");
    // The server offers only PLAIN and LOGIN, and only after STARTTLS, so the single login checked
    // at the end also shows that the mail went over TLS.
    SmtpTestServer smtp({"--tls", "starttls", "--auth", "PLAIN,LOGIN", "--user", "fotograaf@example.nl", "--password",
                         mail_password});
    QVERIFY(ftp.server->IsRunning() && smtp.server->IsRunning());
    // The upload goes into this folder below the server root, and its file names are compared
    // after the upload.
    QDir(ftp.Root()).mkpath(QStringLiteral("www/fotos"));
    QTemporaryDir work;
    // Both servers' certificates are trusted the way a certificate authority's would be.
    const QString ca_file = work.path() + QStringLiteral("/ca.pem");
    // Both certificates are joined into one file, each followed by a newline so the two blocks
    // stay apart.
    WriteText(ca_file, ReadLines(ftp.CertDir() + "/cert.pem").join('\n').toUtf8() + "\n" +
                           ReadLines(smtp.CertDir() + "/cert.pem").join('\n').toUtf8() + "\n");
    qputenv("BRIXEL_CA_FILE", ca_file.toUtf8());
    // The guard clears the variable on every return, including one from a failed QVERIFY, so later
    // tests do not inherit these certificates.
    struct CaFileReset {
      ~CaFileReset() { qunsetenv("BRIXEL_CA_FILE"); }
    } ca_file_reset;
    QStringList sources;
    for (const QString& name : {QStringLiteral("strand.png"), QStringLiteral("duin.bmp"), QStringLiteral("zee.jpg")}) {
      sources.push_back(work.path() + QLatin1Char('/') + name);
      // The three sources come in different formats, and each result is written as a .jpg, as the
      // step-3 list below shows.
      WritePhoto(sources.back(), QSize(120, 80), QColor(30, 120, 200));
    }

    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    ScriptedDialogs& dialogs = opened->dialogs;

    // Convert.
    SelectPhotos(form, sources);
    GoToStep2(form);
    Control<QRadioButton>(form, "RadioTargetMap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(work.path() + QStringLiteral("/uit"));
    Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("60"));
    Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("0"));
    // This Yes is queued for the question the wizard asks when step 2 is confirmed.
    dialogs.AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnNext")->click();
    QVERIFY(WaitForRunEnd(form));
    QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView3")), (QStringList{work.path() + "/uit/strand.jpg", work.path() + "/uit/duin.jpg",
                                                    work.path() + "/uit/zee.jpg"}));
    // Upload and mail become available only after a run has produced results.
    QVERIFY(Control<QPushButton>(form, "btnUploaden")->isEnabled() && Control<QPushButton>(form, "btnMailen")->isEnabled());

    // The FTP and e-mail settings, typed into their windows.
    DeliveryDialogAction ftp_settings(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      // The action fills the settings window as it opens and saves it; Done() then confirms that
      // the window was actually shown and handled.
      auto* window = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*window, "editHost")->setText(ftp.HostText());
      Control<QLineEdit>(*window, "editUsername")->setText(ftp.user);
      Control<QLineEdit>(*window, "editPassword")->setText(ftp.password);
      Control<QLineEdit>(*window, "editStartdir")->setText(QStringLiteral("www/fotos"));
      Control<QPushButton>(*window, "btnOpslaan")->click();
      return true;
    });
    // No keyring in this test: the password stays in the settings file, as the person is told once.
    dialogs.AnswerMessage(MessageResult::Ok);
    // The Ok queued just above answers the one-time notice that the password stays in the settings
    // file.
    Control<QAction>(form, "FTPgegevensinstellen")->trigger();
    QVERIFY(ftp_settings.Done());
    DeliveryDialogAction mail_settings(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      Control<QRadioButton>(*window, "RadioSendEmailBrixel")->click();
      Control<QLineEdit>(*window, "EditEmailHost")->setText(QStringLiteral("127.0.0.1"));
      Control<QLineEdit>(*window, "EditEmailPort")->setText(QString::number(smtp.server->Port()));
      Control<QLineEdit>(*window, "EditEmailGebruikersnaam")->setText(QStringLiteral("fotograaf@example.nl"));
      Control<QLineEdit>(*window, "EditEmailWachtwoord")->setText(mail_password);
      Control<QLineEdit>(*window, "EditEmailFrom")->setText(QStringLiteral("fotograaf@example.nl"));
      Control<QPushButton>(*window, "btnOpslaan")->click();
      return true;
    });
    // The same settings window class serves the mail settings; here the program's own sending is
    // chosen, with the test server's port.
    Control<QAction>(form, "Emailinstellingen1")->trigger();
    QVERIFY(mail_settings.Done());

    // Upload.
    QSignalSpy uploaded(&form, &TFormMain::UploadFinished);
    // The Yes confirms the upload and the Ok closes the completion message, whose text is checked
    // after the signal.
    dialogs.AnswerMessage(MessageResult::Yes);
    dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(form, "btnUploaden")->click();
    QVERIFY(uploaded.wait(30000));
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("Het uploaden van de bestanden is voltooid!"));
    QCOMPARE(QDir(ftp.Root() + "/www/fotos").entryList(QDir::Files, QDir::Name),
             (QStringList{"duin.jpg", "strand.jpg", "zee.jpg"}));
    // AUTH TLS in the server's command log shows that the upload used explicit FTPS rather than
    // plain FTP.
    QVERIFY(ftp.Commands().contains(QStringLiteral("AUTH TLS")));

    // Mail the first two.
    Control<QTreeWidget>(form, "ListView3")->topLevelItem(2)->setCheckState(kColumnName, Qt::Unchecked);
    // Unticking the third row leaves strand.jpg and duin.jpg, which the attachment check lists in
    // name order.
    DeliveryDialogAction message(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*window, "editEmailaddress")->setText(QStringLiteral("klant@example.nl"));
      Control<QLineEdit>(*window, "editEmailSubject")->setText(QStringLiteral("Uw foto's"));
      Control<QPlainTextEdit>(*window, "memoEmailBody")->setPlainText(QStringLiteral("Zie bijlagen."));
      Control<QPushButton>(*window, "btnOpslaan")->click();
      return true;
    });
    QSignalSpy mailed(&form, &TFormMain::MailFinished);
    dialogs.AnswerMessage(MessageResult::Yes);
    dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(form, "btnMailen")->click();
    QVERIFY(message.Done());
    QVERIFY(mailed.wait(30000));
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("Emailbericht is succesvol verstuurd!"));
    QCOMPARE(QDir(smtp.Message(1) + "/attachments").entryList(QDir::Files, QDir::Name),
             (QStringList{"duin.jpg", "strand.jpg"}));
    // Exactly one login must reach the server, and its log line has to end in a successful TLS
    // login for the sender account.
    QCOMPARE(smtp.Logins().size(), 1);
    QVERIFY2(smtp.Logins().value(0).endsWith(QStringLiteral(" fotograaf@example.nl ok tls")), qPrintable(smtp.Logins().value(0)));
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }
};

BRIXEL_UI_TEST_MAIN(DeliveryEndToEndTest)
#include "DeliveryEndToEndTest.moc"
