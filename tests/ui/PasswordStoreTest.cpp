// Where the FTP and e-mail passwords are read from and written to: the keyring when the
// desktop has one, the settings file when it has none or the keyring refuses.
//
// The same program runs three times (see CMakeLists.txt): without a session bus (no keyring),
// and under tests/ui/run_with_keyring.sh with a real gnome-keyring, once unlocked
// (BRIXEL_TEST_KEYRING=present) and once locked with no way to unlock it, since no prompt can
// be shown (BRIXEL_TEST_KEYRING=refusing).
#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/TFormMain.h"
#include "common/ui/QtText.h"
#include "delivery/ui/PasswordStore.h"
#include "delivery/ui/TFormInstellingen.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/Scrambler.h"
#include "support/Controls.h"
#include "support/DeliveryDialogAction.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using brixel::test::Control;
using brixel::test::DeliveryDialogAction;
using brixel::test::ScriptedDialogs;

namespace {

enum class Keyring { Absent, Present, Refusing };

Keyring KeyringOfThisRun() {
  const QByteArray mode = qgetenv("BRIXEL_TEST_KEYRING");
  if (mode == "present") return Keyring::Present;
  if (mode == "refusing") return Keyring::Refusing;
  return Keyring::Absent;
}

constexpr char kHost[] = "ftp.voorbeeld.nl";

// What the keyring holds for an item, looked up with secret-tool; empty when nothing.
QString SecretToolLookup(const KeyringItem& item) {
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"), item.service,
                                             QStringLiteral("user"), item.key});
  tool.waitForFinished(-1);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Waits (without a time limit of its own) until the store has answered `count` times.
void WaitForAnswers(QSignalSpy& settled, int count) {
  while (settled.count() < count) QVERIFY(settled.wait(60000));
}

}  // namespace

class PasswordStoreTest : public QObject {
  Q_OBJECT

 private:
  Keyring keyring_ = KeyringOfThisRun();
  QTemporaryDir folder_;
  int next_account_ = 0;

  QString SettingsPath() const { return folder_.filePath(QStringLiteral("brixel.crp")); }

  // A fresh account (a user name of its own, so rows never share a keyring item) in a fresh
  // settings file, holding `file_password` scrambled when it is not empty.
  AppSettings NewAccount(const std::string& file_password) {
    QFile::remove(SettingsPath());
    AppSettings settings;
    settings.Host = kHost;
    settings.Username = "gebruiker" + std::to_string(++next_account_);
    settings.Password = file_password;
    SaveSettings(ToPath(SettingsPath()), settings, "");
    return settings;
  }

  std::string PasswordInFile() const {
    return DecodeStoredValue(IniFile(ToPath(SettingsPath())).ReadString(kSettingsSection, "Password", ""),
                             ScrambleConstants::FromEnvironment());
  }

  // Puts `password` into the keyring for `settings`' account, the way the program does.
  void PutIntoKeyring(AppSettings settings, const std::string& password) {
    ScriptedDialogs dialogs;
    settings.Password = password;
    PasswordStore store(dialogs, settings, [](std::string_view) {});
    QSignalSpy settled(&store, &PasswordStore::Settled);
    store.Store(PasswordKind::Ftp);
    WaitForAnswers(settled, 1);
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }

  // The page was saved with `settings`: the file first, as SaveSettings does, then the store.
  void SavePage(PasswordStore& store, AppSettings& settings) {
    SaveSettings(ToPath(SettingsPath()), store.ForFile(settings), "");
    store.Store(PasswordKind::Ftp);
  }

  AppSettings prepared_;  // the account whose keyring item initTestCase made

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QCOMPARE(PasswordStore::KeyringOffered(), keyring_ != Keyring::Absent);
    if (keyring_ == Keyring::Absent) return;
    // The account of the row that starts with a password in the keyring, put there while the
    // keyring is still open.
    prepared_.Host = kHost;
    prepared_.Username = "bewaard";
    PutIntoKeyring(prepared_, "wachtwoord-in-sleutelbos");
    if (keyring_ == Keyring::Refusing) {
      // Locks the whole keyring; unlocking needs a prompt, which cannot be shown here.
      QDBusMessage lock = QDBusMessage::createMethodCall(
          QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
          QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
      lock << QVariant::fromValue(QList<QDBusObjectPath>{
          QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
      const QDBusMessage reply = QDBusConnection::sessionBus().call(lock);
      QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }
  }

  // Where a password is read from at start and where it goes when its page is saved.
  void ReadAndWrite_data() {
    QTest::addColumn<QString>("stored");   // where a password was stored before: "", "file", "keyring"
    QTest::addColumn<QString>("read");     // the password the program starts with
    QTest::addColumn<QString>("written");  // where the saved password ends up: "file", "keyring"
    const bool open = keyring_ == Keyring::Present;
    const QString saved_to = open ? QStringLiteral("keyring") : QStringLiteral("file");
    QTest::newRow("nothing stored") << QString() << QString() << saved_to;
    QTest::newRow("scrambled in the file")
        << QStringLiteral("file") << QStringLiteral("oud-wachtwoord") << saved_to;
    if (keyring_ != Keyring::Absent) {
      // A locked keyring that is not unlocked gives nothing: the account has no password yet.
      QTest::newRow("in the keyring")
          << QStringLiteral("keyring") << (open ? QStringLiteral("wachtwoord-in-sleutelbos") : QString())
          << saved_to;
    }
  }

  void ReadAndWrite() {
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QFETCH(QString, written);

    AppSettings settings;
    if (stored == QLatin1String("keyring")) {
      settings = prepared_;
      QFile::remove(SettingsPath());
      SaveSettings(ToPath(SettingsPath()), settings, "");
    } else {
      settings = NewAccount(stored == QLatin1String("file") ? "oud-wachtwoord" : "");
    }

    // Start: the settings file, then the keyring in the background.
    settings = LoadSettings(ToPath(SettingsPath()));
    ScriptedDialogs dialogs;
    IniFile ini(ToPath(SettingsPath()));
    PasswordStore store(dialogs, settings,
                        [&ini](std::string_view key) { ini.WriteString(kSettingsSection, key, ""); });
    QSignalSpy settled(&store, &PasswordStore::Settled);
    store.Load();
    if (store.Reading()) WaitForAnswers(settled, 1);
    QCOMPARE(FromUtf8(settings.Password), read);

    // The page is saved with a new password.
    settled.clear();
    if (written == QLatin1String("file")) dialogs.AnswerMessage(MessageResult::Ok);
    settings.Password = "nieuw-wachtwoord";
    SavePage(store, settings);
    if (keyring_ != Keyring::Absent) WaitForAnswers(settled, 1);

    if (written == QLatin1String("keyring")) {
      QCOMPARE(PasswordInFile(), std::string());
      QCOMPARE(SecretToolLookup(KeyringItemFor(PasswordKind::Ftp, settings)),
               QStringLiteral("nieuw-wachtwoord"));
      // The file stays without it at the next save, and the next start finds it again.
      SaveSettings(ToPath(SettingsPath()), store.ForFile(settings), "");
      QCOMPARE(PasswordInFile(), std::string());
      AppSettings next_start = LoadSettings(ToPath(SettingsPath()));
      PasswordStore next_store(dialogs, next_start, [](std::string_view) {});
      QSignalSpy next_settled(&next_store, &PasswordStore::Settled);
      next_store.Load();
      WaitForAnswers(next_settled, 1);
      QCOMPARE(next_start.Password, std::string("nieuw-wachtwoord"));
    } else {
      QCOMPARE(PasswordInFile(), std::string("nieuw-wachtwoord"));
      const QString said = dialogs.Calls().isEmpty() ? QString() : dialogs.LastCall().text;
      if (keyring_ == Keyring::Absent) {
        QCOMPARE(said, PasswordStore::NoKeyringText());
      } else {
        QVERIFY2(said.startsWith(QStringLiteral("Het wachtwoord kon niet in de sleutelbos worden bewaard")),
                 qPrintable(said));
        QVERIFY(said.endsWith(QStringLiteral("Het blijft in het instellingenbestand staan.")));
      }
      // Nothing moved: the next save keeps it in the file too.
      SaveSettings(ToPath(SettingsPath()), store.ForFile(settings), "");
      QCOMPARE(PasswordInFile(), std::string("nieuw-wachtwoord"));
    }
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }

  // Without a keyring the person is told once, not at every save.
  void NoKeyringIsSaidOnce() {
    if (keyring_ != Keyring::Absent) QSKIP("only without a keyring");
    AppSettings settings = NewAccount("");
    settings.EmailHost = "smtp.voorbeeld.nl";
    settings.EmailUser = "afzender";
    ScriptedDialogs dialogs;
    PasswordStore store(dialogs, settings, [](std::string_view) {});
    dialogs.AnswerMessage(MessageResult::Ok);
    settings.Password = "een";
    store.Store(PasswordKind::Ftp);
    settings.EmailPassword = "twee";
    store.Store(PasswordKind::Email);
    settings.Password = "drie";
    store.Store(PasswordKind::Ftp);
    QCOMPARE(dialogs.Calls().size(), 1);
    QCOMPARE(dialogs.LastCall().text, PasswordStore::NoKeyringText());
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }

  // A new host or user gets an item of its own; the old account's item is deleted once the
  // new one is written. The e-mail password is kept apart from the FTP one.
  void ChangedAccountLeavesNoItemBehind() {
    if (keyring_ != Keyring::Present) QSKIP("needs an open keyring");
    AppSettings settings = NewAccount("");
    settings.EmailHost = "smtp.voorbeeld.nl";
    settings.EmailUser = settings.Username;
    ScriptedDialogs dialogs;
    IniFile ini(ToPath(SettingsPath()));
    PasswordStore store(dialogs, settings,
                        [&ini](std::string_view key) { ini.WriteString(kSettingsSection, key, ""); });
    QSignalSpy settled(&store, &PasswordStore::Settled);
    settings.Password = "ftp-wachtwoord";
    settings.EmailPassword = "mail-wachtwoord";
    store.Store(PasswordKind::Ftp);
    store.Store(PasswordKind::Email);
    WaitForAnswers(settled, 2);
    const KeyringItem old_item = KeyringItemFor(PasswordKind::Ftp, settings);
    QCOMPARE(old_item.service, QStringLiteral("Brixel: FTP-wachtwoord voor ftp.voorbeeld.nl"));
    QCOMPARE(SecretToolLookup(old_item), QStringLiteral("ftp-wachtwoord"));
    QCOMPARE(SecretToolLookup(KeyringItemFor(PasswordKind::Email, settings)),
             QStringLiteral("mail-wachtwoord"));

    settings.Host = "ftp.elders.nl";
    settled.clear();
    store.Store(PasswordKind::Ftp);
    WaitForAnswers(settled, 2);  // the write, then the delete of the old item
    QCOMPARE(SecretToolLookup(KeyringItemFor(PasswordKind::Ftp, settings)), QStringLiteral("ftp-wachtwoord"));
    QCOMPARE(SecretToolLookup(old_item), QString());
    QCOMPARE(SecretToolLookup(KeyringItemFor(PasswordKind::Email, settings)),
             QStringLiteral("mail-wachtwoord"));
    QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  }

  // The whole program: the FTP page saved in the main window, then the window closed. With
  // an open keyring the settings file never keeps the password; without one it keeps it
  // scrambled, and the person is told why (or that the keyring refused it).
  void MainWindowKeepsNoPasswordInItsFile() {
    brixel::test::RemoveSettings();
    auto opened = brixel::test::OpenForm();
    TFormMain& main = *opened->form;
    const std::string user = "venster" + std::to_string(++next_account_);
    DeliveryDialogAction save(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* form = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*form, "editHost")->setText(QString::fromLatin1(kHost));
      Control<QLineEdit>(*form, "editUsername")->setText(FromUtf8(user));
      Control<QLineEdit>(*form, "editPassword")->setText(QStringLiteral("Geheim-7391"));
      Control<QPushButton>(*form, "btnOpslaan")->click();
      return true;
    });
    if (keyring_ != Keyring::Present) opened->dialogs.AnswerMessage(MessageResult::Ok);
    Control<QAction>(main, "FTPgegevensinstellen")->trigger();
    QVERIFY(save.Done());

    const auto file_password = [] { return LoadSettings(ToPath(brixel::test::SettingsFile())).Password; };
    const KeyringItem item = KeyringItemFor(PasswordKind::Ftp, main.Settings());
    if (keyring_ == Keyring::Present) {
      // The keyring answers in the background; the file gives the password up after that.
      QTRY_COMPARE_WITH_TIMEOUT(file_password(), std::string(), 60000);
      QCOMPARE(SecretToolLookup(item), QStringLiteral("Geheim-7391"));
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(opened->dialogs.Calls().size(), 1, 60000);
      if (keyring_ == Keyring::Absent)
        QCOMPARE(opened->dialogs.LastCall().text, PasswordStore::NoKeyringText());
      QCOMPARE(file_password(), std::string("Geheim-7391"));
    }
    QCOMPARE(main.Settings().Password, std::string("Geheim-7391"));  // the upload still has it

    main.close();
    QCOMPARE(file_password(), keyring_ == Keyring::Present ? std::string() : std::string("Geheim-7391"));
    QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  }

  // What needs a password waits for the keyring's answer instead of the window waiting.
  void JobsWaitForTheRead() {
    if (keyring_ != Keyring::Present) QSKIP("needs an open keyring");
    AppSettings account = NewAccount("");
    PutIntoKeyring(account, "gelezen");
    AppSettings settings = LoadSettings(ToPath(SettingsPath()));
    ScriptedDialogs dialogs;
    PasswordStore store(dialogs, settings, [](std::string_view) {});
    QSignalSpy settled(&store, &PasswordStore::Settled);
    store.Load();
    QVERIFY(store.Reading());
    QStringList seen;
    store.WhenRead([&] { seen << QStringLiteral("eerste"); });
    store.WhenRead([&] { seen << FromUtf8(settings.Password); });  // a second click replaces the first
    QVERIFY(seen.isEmpty());
    WaitForAnswers(settled, 1);
    QCOMPARE(seen, QStringList{QStringLiteral("gelezen")});
    store.WhenRead([&] { seen << QStringLiteral("meteen"); });
    QCOMPARE(seen.size(), 2);
  }
};

BRIXEL_UI_TEST_MAIN(PasswordStoreTest)
#include "PasswordStoreTest.moc"
