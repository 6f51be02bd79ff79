// The FTP and e-mail passwords in the desktop's keyring, with the settings file as fallback.
#include "delivery/ui/PasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include "common/ui/Dialogs.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/QtText.h"

namespace brixel {
namespace {

bool IsBlank(const std::string& text) { return FromUtf8(text).trimmed().isEmpty(); }

}  // namespace

KeyringItem KeyringItemFor(PasswordKind kind, const AppSettings& settings) {
  const bool ftp = kind == PasswordKind::Ftp;
  const QString host = FromUtf8(ftp ? settings.Host : settings.EmailHost);
  const QString user = FromUtf8(ftp ? settings.Username : settings.EmailUser);
  // The label stays in the program's own language whatever language the windows speak: the
  // keyring finds an item by it, so a translated label would lose the password kept under
  // the other language's label.
  const QString what = ftp ? QStringLiteral("FTP-wachtwoord") : QStringLiteral("e-mailwachtwoord");
  return {QStringLiteral("Brixel: %1 voor %2").arg(what, host),
          QStringLiteral("%1:%2@%3").arg(ftp ? QStringLiteral("ftp") : QStringLiteral("email"), user, host)};
}

PasswordStore::PasswordStore(Dialogs& dialogs, AppSettings& settings,
                             std::function<void(std::string_view key)> clear_file_key, QObject* parent)
    : QObject(parent), dialogs_(dialogs), settings_(settings), clear_file_key_(std::move(clear_file_key)) {}

QString PasswordStore::NoKeyringText() {
  return tr("Er is geen sleutelbos gevonden. Uw wachtwoord wordt daarom in het instellingenbestand bewaard.");
}

QString PasswordStore::WriteFailedText(const QString& reason) {
  return tr("Het wachtwoord kon niet in de sleutelbos worden bewaard (%1). "
            "Het blijft in het instellingenbestand staan.")
      .arg(reason);
}

bool PasswordStore::KeyringOffered() {
  // Without an address Qt would try to start a bus of its own (autolaunch); a desktop
  // session always sets one.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  const QDBusConnectionInterface* names = bus.interface();
  for (const char* service : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
    if (names->isServiceRegistered(QString::fromLatin1(service))) return true;
  }
  // A Secret Service the bus starts on first use (gnome-keyring, KeePassXC as a service).
  const QDBusReply<QStringList> startable = names->activatableServiceNames();
  return startable.isValid() && startable.value().contains(QStringLiteral("org.freedesktop.secrets"));
}

bool PasswordStore::HaveKeyring() {
  if (keyring_known_ < 0) keyring_known_ = KeyringOffered() ? 1 : 0;
  return keyring_known_ == 1;
}

std::string& PasswordStore::PasswordOf(PasswordKind kind) const {
  return kind == PasswordKind::Ftp ? settings_.Password : settings_.EmailPassword;
}

std::string_view PasswordStore::FileKeyOf(PasswordKind kind) {
  return kind == PasswordKind::Ftp ? "Password" : "EmailPassword";
}

bool PasswordStore::HoldsCurrent(PasswordKind kind, const AppSettings& settings) const {
  const Kept& kept = KeptOf(kind);
  const std::string& password = kind == PasswordKind::Ftp ? settings.Password : settings.EmailPassword;
  return kept.in_keyring && kept.item == KeyringItemFor(kind, settings) && kept.password == password;
}

AppSettings PasswordStore::ForFile(const AppSettings& settings) const {
  AppSettings for_file = settings;
  if (HoldsCurrent(PasswordKind::Ftp, settings)) for_file.Password.clear();
  if (HoldsCurrent(PasswordKind::Email, settings)) for_file.EmailPassword.clear();
  return for_file;
}

void PasswordStore::Load() {
  const auto wanted = [this](PasswordKind kind) {
    const bool ftp = kind == PasswordKind::Ftp;
    // A password the file holds is used as it is; an account without a user has none.
    return PasswordOf(kind).empty() && !IsBlank(ftp ? settings_.Host : settings_.EmailHost) &&
           !IsBlank(ftp ? settings_.Username : settings_.EmailUser);
  };
  for (const PasswordKind kind : {PasswordKind::Ftp, PasswordKind::Email}) {
    if (wanted(kind) && HaveKeyring()) Read(kind);
  }
}

void PasswordStore::Read(PasswordKind kind) {
  const KeyringItem item = KeyringItemFor(kind, settings_);
  auto* job = new QKeychain::ReadPasswordJob(item.service, this);
  job->setKey(item.key);
  ++reads_running_;
  connect(job, &QKeychain::Job::finished, this, [this, job, kind, item] {
    if (job->error() == QKeychain::NoError) {
      // Taken only when the account is still the one asked for and no password was typed meanwhile.
      if (KeyringItemFor(kind, settings_) == item && PasswordOf(kind).empty()) {
        PasswordOf(kind) = ToUtf8(job->textData());
        KeptOf(kind) = {true, item, PasswordOf(kind)};
      }
    } else if (job->error() == QKeychain::NoBackendAvailable) {
      keyring_known_ = 0;
    }
    // Not found, locked and not unlocked: the account has no password until one is saved.
    ReadEnded();
  });
  job->start();
}

void PasswordStore::ReadEnded() {
  --reads_running_;
  if (reads_running_ == 0 && waiting_action_) {
    const std::function<void()> action = std::move(waiting_action_);
    waiting_action_ = nullptr;
    action();
  }
  emit Settled();
}

void PasswordStore::WhenRead(std::function<void()> action) {
  if (reads_running_ == 0) {
    action();
    return;
  }
  waiting_action_ = std::move(action);
}

void PasswordStore::Store(PasswordKind kind) {
  const std::string& password = PasswordOf(kind);
  Kept& kept = KeptOf(kind);
  if (HoldsCurrent(kind, settings_)) return;  // the keyring has it already
  if (!HaveKeyring()) {
    if (!password.empty()) SayNoKeyringOnce();
    return;
  }
  if (password.empty()) {
    // No password any more: the keyring's item of the account goes too.
    if (kept.in_keyring) Delete(kept.item);
    kept = {};
    return;
  }
  Write(kind);
}

void PasswordStore::Write(PasswordKind kind) {
  const KeyringItem item = KeyringItemFor(kind, settings_);
  const std::string password = PasswordOf(kind);
  auto* job = new QKeychain::WritePasswordJob(item.service, this);
  job->setKey(item.key);
  job->setTextData(FromUtf8(password));
  connect(job, &QKeychain::Job::finished, this, [this, job, kind, item, password] {
    Kept& kept = KeptOf(kind);
    if (job->error() == QKeychain::NoError) {
      const Kept old = kept;
      kept = {true, item, password};
      // Only now that the keyring has it does the file give it up.
      if (HoldsCurrent(kind, settings_)) {
        try {
          clear_file_key_(FileKeyOf(kind));
        } catch (const std::exception& error) {
          dialogs_.Error(UserText(error));
        }
      }
      if (old.in_keyring && !(old.item == item)) Delete(old.item);
    } else if (job->error() == QKeychain::NoBackendAvailable) {
      keyring_known_ = 0;
      SayNoKeyringOnce();
    } else {
      dialogs_.Error(WriteFailedText(job->errorString()));
    }
    emit Settled();
  });
  job->start();
}

void PasswordStore::Delete(const KeyringItem& item) {
  auto* job = new QKeychain::DeletePasswordJob(item.service, this);
  job->setKey(item.key);
  // A failed delete leaves an item nobody reads; nothing to tell.
  connect(job, &QKeychain::Job::finished, this, [this] { emit Settled(); });
  job->start();
}

void PasswordStore::SayNoKeyringOnce() {
  if (told_no_keyring_) return;
  told_no_keyring_ = true;
  dialogs_.Information(NoKeyringText());
}

}  // namespace brixel
