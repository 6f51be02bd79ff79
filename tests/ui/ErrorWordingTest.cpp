// The core's errors as the windows word them: Dutch by default, English once English is
// installed, with the error's values (server, user, file, fingerprint) in place. The errors
// come from the core itself, against real servers where a server is what refuses.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>
#include <filesystem>
#include <functional>

#include "common/Error.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/Translations.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpSession.h"
#include "imaging/ImageDecoder.h"
#include "support/DeliveryServers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

enum class Case { ChangedSshHostKey, SelfSignedCertificate, RefusedLogin, MissingFile, NotAPhoto };

// The error the core throws for `error_case`, and the values its texts should carry
// ({server}, {user}, {file}, {fingerprint}, {reply}).
struct Outcome {
  std::exception_ptr error;
  std::filesystem::path file;  // the file a line names already, for the "beside" texts
  QMap<QString, QString> values;
};

std::exception_ptr Catch(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

QString Filled(QString text, const QMap<QString, QString>& values) {
  for (auto value = values.begin(); value != values.end(); ++value) text.replace(value.key(), value.value());
  return text;
}

}  // namespace

Q_DECLARE_METATYPE(Case)

class ErrorWordingTest : public QObject {
  Q_OBJECT

 private:
  // Servers live until the row ends: the texts name their ports.
  std::unique_ptr<FtpTestServer> ftp_;
  std::unique_ptr<SftpTestServer> sftp_;
  QTemporaryDir files_;

  Outcome Provoke(Case error_case) {
    Outcome outcome;
    switch (error_case) {
      case Case::ChangedSshHostKey: {
        sftp_ = std::make_unique<SftpTestServer>();
        // The key the person chose to trust is another server's.
        SftpTestServer::MakeKey(files_.path() + "/other_key", QStringLiteral("ed25519"));
        FtpAccount account;
        account.host = sftp_->HostText().toStdString();
        account.username = sftp_->User().toStdString();
        account.security = FtpSecurity::Sftp;
        account.key_file = sftp_->KeyFile().toStdString();
        account.pinned_host_key =
            ReadLines(files_.path() + "/other_key.pub").value(0).section(QLatin1Char(' '), 0, 1).toStdString();
        outcome.error = Catch([&] { FtpSession(NetworkHooks{}).Connect(account); });
        outcome.values = {{"{server}", sftp_->HostText()},
                          {"{fingerprint}", sftp_->HostKeyFingerprint() + QStringLiteral(" (ED25519)")}};
        break;
      }
      case Case::SelfSignedCertificate: {
        ftp_ = std::make_unique<FtpTestServer>(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
        FtpAccount account;
        account.host = ftp_->HostText().toStdString();
        account.username = ftp_->user.toStdString();
        account.password = ftp_->password.toStdString();
        account.security = FtpSecurity::Explicit;
        outcome.error = Catch([&] { FtpSession(NetworkHooks{}).Connect(account); });
        outcome.values = {{"{server}", ftp_->HostText()}};
        break;
      }
      case Case::RefusedLogin: {
        ftp_ = std::make_unique<FtpTestServer>();
        FtpAccount account;
        account.host = ftp_->HostText().toStdString();
        account.username = ftp_->user.toStdString();
        account.password = "fout-wachtwoord";
        outcome.error = Catch([&] { FtpSession(NetworkHooks{}).Connect(account); });
        outcome.values = {{"{server}", ftp_->HostText()}, {"{user}", ftp_->user}};
        break;
      }
      case Case::MissingFile:
        // A "%2" in the name stays what it is: values are not patterns.
        outcome.file = (files_.path() + QStringLiteral("/weg%2.jpg")).toStdString();
        outcome.error = Catch([&] { ReadFileBytes(outcome.file); });
        outcome.values = {{"{file}", QString::fromStdString(outcome.file.string())}};
        break;
      case Case::NotAPhoto: {
        const QString path = files_.path() + QStringLiteral("/notities.jpg");
        QFile text(path);
        if (text.open(QIODevice::WriteOnly)) text.write("boodschappen: brood, kaas\n");
        text.close();
        outcome.file = path.toStdString();
        outcome.error = Catch([&] { DecodeImageFile(outcome.file); });
        outcome.values = {{"{file}", path}};
        break;
      }
    }
    return outcome;
  }

 private slots:
  void cleanup() {
    ftp_.reset();
    sftp_.reset();
    InstallLanguage(QString::fromUtf16(kSourceLanguage));
  }

  // Each row: the Dutch and the English text of the whole error, and of the error beside
  // the file its line names already (empty: the same as the whole text).
  void ReadsInTheLanguageOfTheWindows_data() {
    QTest::addColumn<Case>("error_case");
    QTest::addColumn<QString>("server_module");  // the Python module the row's server needs
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("dutch_beside");
    QTest::addColumn<QString>("english_beside");

    QTest::newRow("a changed SSH host key")
        << Case::ChangedSshHostKey << QString()
        << "De sleutel van SFTP-server {server} is veranderd: het is nu {fingerprint}, niet de sleutel die u voor "
           "deze server vertrouwt, dus er is niets verstuurd."
        << "The host key of SFTP server {server} has changed: it is now {fingerprint}, not the key you chose to "
           "trust for this server, so nothing was sent."
        << QString() << QString();
    QTest::newRow("a self-signed certificate")
        << Case::SelfSignedCertificate << "OpenSSL"
        << "Het certificaat van FTP-server {server} kan niet worden gecontroleerd (het certificaat is door de "
           "server zelf ondertekend)"
        << "The certificate of FTP server {server} could not be verified (the server signed its own certificate)"
        << QString() << QString();
    QTest::newRow("a refused login")
        << Case::RefusedLogin << "pyftpdlib"
        << "FTP-server {server} weigert de aanmelding van gebruiker '{user}': {reply}"
        << "FTP server {server} refused the login of user '{user}': {reply}" << QString() << QString();
    QTest::newRow("a missing file")
        << Case::MissingFile << QString() << "Kan {file} niet openen: het bestand of de map bestaat niet"
        << "Cannot open {file}: No such file or directory"
        << "Kan het bestand niet openen: het bestand of de map bestaat niet"
        << "Cannot open the file: No such file or directory";
    QTest::newRow("a file that is no photo, the error wrapped with its path")
        << Case::NotAPhoto << QString() << "{file}: Geen BMP-, GIF-, JPEG-, PNG-, HEIF-, WebP- of AVIF-foto"
        << "{file}: Not a BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF photo"
        << "Geen BMP-, GIF-, JPEG-, PNG-, HEIF-, WebP- of AVIF-foto"
        << "Not a BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF photo";
  }

  void ReadsInTheLanguageOfTheWindows() {
    QFETCH(Case, error_case);
    QFETCH(QString, server_module);
    QFETCH(QString, dutch);
    QFETCH(QString, english);
    QFETCH(QString, dutch_beside);
    QFETCH(QString, english_beside);
    if (error_case == Case::ChangedSshHostKey) {
      if (auto missing = MissingSftpServer()) QSKIP(qPrintable(*missing));
    } else if (!server_module.isEmpty()) {
      if (auto missing = MissingDeliveryServer(server_module)) QSKIP(qPrintable(*missing));
    }

    Outcome outcome = Provoke(error_case);
    QVERIFY2(outcome.error != nullptr, "the core reported no error");
    QString what;
    try {
      std::rethrow_exception(outcome.error);
    } catch (const std::exception& e) {
      what = QString::fromStdString(e.what());
    }
    if (error_case == Case::RefusedLogin) {
      // The server's own reply is a value: whatever it said, it is passed on as it is.
      outcome.values["{reply}"] = what.section(QStringLiteral("': "), 1);
      QVERIFY2(!outcome.values["{reply}"].isEmpty(), qPrintable(what));
    }
    if (dutch_beside.isEmpty()) dutch_beside = dutch;
    if (english_beside.isEmpty()) english_beside = english;

    const auto texts = [&] {
      try {
        std::rethrow_exception(outcome.error);
      } catch (const std::exception& e) {
        return std::make_pair(UserText(e), UserTextBeside(e, outcome.file));
      }
    };
    InstallLanguage(QStringLiteral("nl"));
    auto [whole, beside] = texts();
    QCOMPARE(whole, Filled(dutch, outcome.values));
    QCOMPARE(beside, Filled(dutch_beside, outcome.values));

    InstallLanguage(QStringLiteral("en"));
    std::tie(whole, beside) = texts();
    QCOMPARE(whole, Filled(english, outcome.values));
    QCOMPARE(beside, Filled(english_beside, outcome.values));
  }

  // An error without a message for a person (a programming error, another library's
  // exception) shows its own text in either language.
  void FallsBackToTheErrorsOwnText() {
    const Error plain(ErrorCode::InvalidArgument, "Photo 7 is not in the selection");
    const std::runtime_error other("bad things");
    for (const QString& language : {QStringLiteral("nl"), QStringLiteral("en")}) {
      InstallLanguage(language);
      QCOMPARE(UserText(plain), QStringLiteral("Photo 7 is not in the selection"));
      QCOMPARE(UserTextBeside(plain, "/foto/a.jpg"), QStringLiteral("Photo 7 is not in the selection"));
      QCOMPARE(UserText(other), QStringLiteral("bad things"));
    }
  }
};

BRIXEL_UI_TEST_MAIN(ErrorWordingTest)
#include "ErrorWordingTest.moc"
