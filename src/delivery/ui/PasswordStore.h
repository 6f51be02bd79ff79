// Where the FTP and e-mail passwords are kept: the desktop's keyring (Secret Service, KWallet,
// through QtKeychain) when there is one, otherwise scrambled in the settings file.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "settings/AppSettings.h"

namespace brixel {

class Dialogs;

enum class PasswordKind { Ftp, Email };

// One keyring item per password. QtKeychain names an item after its service, so the service
// is the label a person sees in the keyring manager ("Brixel: FTP-wachtwoord voor
// ftp.voorbeeld.nl") and the key says whose password it is ("ftp:<user>@<host>").
struct KeyringItem {
  QString service;
  QString key;
  bool operator==(const KeyringItem&) const = default;
};
KeyringItem KeyringItemFor(PasswordKind kind, const AppSettings& settings);

// The rules, in one place:
// - A password the settings file holds (scrambled) is used as read; it moves into the keyring
//   when its page is saved (Store) and leaves the file only once the keyring confirmed the write.
// - A password whose file key is empty is read from the keyring in the background (Load); the
//   keyring may ask to be unlocked, so nothing waits for it on the UI thread. Whatever needs a
//   password runs through WhenRead, which starts it once those reads have answered.
// - Without a keyring (no session bus, no Secret Service or KWallet on it), or when the keyring
//   refuses (locked and not unlocked, a write error), the file keeps the password as before.
//   The person is told once per run that it is kept in the settings file, and told of a
//   failed write.
// - When the host or the user changes, the item of the old account is deleted after the new
//   one was written, so no password stays behind in the keyring.
class PasswordStore : public QObject {
  Q_OBJECT

 public:
  // `clear_file_key` writes an empty value for a "Settings" key of the settings file.
  PasswordStore(Dialogs& dialogs, AppSettings& settings,
                std::function<void(std::string_view key)> clear_file_key, QObject* parent = nullptr);

  // Right after the settings were loaded: starts the keyring reads for passwords the file
  // does not hold.
  void Load();
  // Runs `action` now, or when the keyring reads started by Load have answered. A second
  // request while waiting replaces the first (a double click starts one job).
  void WhenRead(std::function<void()> action);
  bool Reading() const { return reads_running_ > 0; }

  // After the page holding the password was saved: moves the password into the keyring, or
  // keeps it in the file when there is none or the write fails.
  void Store(PasswordKind kind);

  // The settings as the file must hold them: a password the keyring holds is left out.
  AppSettings ForFile(const AppSettings& settings) const;

  // True when a session bus offers a Secret Service or KWallet.
  static bool KeyringOffered();

  // What the person is told (one place, for translation).
  static QString NoKeyringText();
  static QString WriteFailedText(const QString& reason);

 signals:
  // A keyring read or write has ended (also on failure).
  void Settled();

 private:
  // The password of one account as the keyring holds it.
  struct Kept {
    bool in_keyring = false;
    KeyringItem item;
    std::string password;
  };

  std::string& PasswordOf(PasswordKind kind) const;
  static std::string_view FileKeyOf(PasswordKind kind);
  Kept& KeptOf(PasswordKind kind) { return kind == PasswordKind::Ftp ? ftp_ : email_; }
  const Kept& KeptOf(PasswordKind kind) const { return kind == PasswordKind::Ftp ? ftp_ : email_; }
  bool HoldsCurrent(PasswordKind kind, const AppSettings& settings) const;
  bool HaveKeyring();
  void Read(PasswordKind kind);
  void Write(PasswordKind kind);
  void Delete(const KeyringItem& item);
  void SayNoKeyringOnce();
  void ReadEnded();

  Dialogs& dialogs_;
  AppSettings& settings_;
  std::function<void(std::string_view)> clear_file_key_;
  Kept ftp_;
  Kept email_;
  int reads_running_ = 0;
  std::function<void()> waiting_action_;
  int keyring_known_ = -1;  // -1 not looked at yet, 0 none, 1 offered
  bool told_no_keyring_ = false;
};

}  // namespace brixel
