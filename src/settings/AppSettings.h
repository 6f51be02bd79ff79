// The general values of the settings file (section "Settings"), their defaults, loading and saving.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniFile.h"
#include "settings/Scrambler.h"

namespace brixel {

inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kSettingsFileName = "brixel.crp";
inline constexpr std::string_view kDefaultBGColor = "clWhite";
// The extensions step 2 offers for new file names, the first being the default.
inline constexpr std::string_view kNameExtensions[] = {".jpg", ".jpeg", ".JPG", ".JPEG"};
inline constexpr std::string_view kDefaultNameExtension = kNameExtensions[0];

// One field per key of the "Settings" section, named after the key, holding the plain
// value (scrambled keys decoded). Defaults are those of a first start without a file.
struct AppSettings {
  // Stored scrambled (EncodeStoredValue).
  std::string Host;        // FTP server
  std::string Username;    // FTP user name
  std::string Password;    // FTP password
  std::string Startdir;    // FTP folder to upload into
  std::string Script;      // address opened at the end of an upload
  std::string ScriptLine;  // address pattern opened per uploaded photo
  std::string Customer;    // read only: loaded, never written, not used

  std::string Importmap;   // folder step 1 opens at start; SaveSettings takes it as an argument
  std::string Exportmap;   // target folder of the last conversion run
  int Photodelay = 100;    // preview delay in ms, kept as read (the UI guards values <= 0)

  bool Smallfotos = true;    // read only, not used
  bool Normalfotos = true;   // read only, not used
  bool Largefotos = false;   // read only, not used
  bool Addlogo = false;      // stamp the logo
  bool Addtext = false;      // stamp the text
  bool Addexif = true;       // written back unchanged, no other use
  // Read only. It has no effect: the target path it would select names the folder itself,
  // so every photo would fail; the conversion run ignores it.
  bool Uniquefiles = false;

  bool EmailUseOutLook = true;  // true: the desktop mail client; false: our own SMTP client
  std::string EmailHost;
  std::string EmailPort;        // kept as text
  std::string EmailFrom;
  std::string EmailAddress;
  std::string EmailCC;
  std::string EmailSubject;
  std::string EmailBody;        // may hold line breaks (stored escaped, see SettingsText.h)

  std::string Logo;             // path of the watermark or logo picture
  int Transparancy = 255;       // logo opacity 0..255
  int Fontsize = 22;            // stamped text size in points
  std::string FontText;         // stamped text

  // Read only: a blank stored value loads as "clWhite". The conversion run sets it from
  // the selected size profile.
  std::string BGColor{kDefaultBGColor};

  // Secure delivery, written after the keys above. Missing keys give the values below, so
  // older files go on as they did (except that FTP is passive unless FTPPassive=0).
  int EmailSecurity = 0;         // 0 none, 1 STARTTLS (required), 2 TLS from the start (SMTPS)
  std::string EmailUser;         // SMTP login; empty: no login
  std::string EmailPassword;     // stored scrambled
  int FTPSecurity = 0;           // 0 plain FTP, 1 FTPS explicit (AUTH TLS, required), 2 FTPS implicit, 3 SFTP
  bool FTPPassive = true;        // passive (EPSV, then PASV) or active (PORT) data connections
  // The pinned public key ("sha256//" + base64) of a mail or FTP server the user chose to
  // trust although its certificate failed the check; empty: none.
  std::string EmailCertificate;
  std::string FTPCertificate;

  // What outputs keep of each photo's EXIF, XMP and IPTC, written after the keys above:
  // 0 none, 1 all but the location (the default, also for a missing key), 2 all. Other
  // numbers read as 1.
  int Metadata = 1;

  // The fast conversion ("Snel verkleinen"): shrink-on-load before the Lanczos step.
  // Off (0) by default and for a missing key.
  bool FastResize = false;

  // What the window and step 2 looked like when the program last closed or converted,
  // written after the keys above. A missing key gives the first start's choice.
  //
  // Step 2's "Foto's kopieeren naar" choice: 0 "Doelmap", 1 "Dezelfde map", 2 "In submap
  // binnen dezelfde map", 3 "Niet kopieeren maar ga verder"; other numbers read as 0.
  int TargetMode = 0;
  // Step 2's "Bestandsnamen" choice: 0 "Dezelfde bestandsnamen", 1 "Nieuwe bestandsnamen",
  // 2 "Unieke bestandsnamen"; other numbers read as 0. Then the fields of the new names.
  int NamingMode = 0;
  std::string NamePrefix;
  int NameStart = 1;
  std::string NameAppendix;
  std::string NameExtension{kDefaultNameExtension};  // one of kNameExtensions, else ".jpg"
  bool NameWithFileName = false;                     // "Incl. bestandsnaam"
  // The main window's normal (not maximized) client area on the desktop, in plain numbers
  // so a person can read and mend them (Qt's saveGeometry() would be an opaque blob in a
  // format of Qt's own); a width or height of 0 (the default) means none is stored. The
  // window checks that the area is still on a screen before it uses it.
  int WindowLeft = 0;
  int WindowTop = 0;
  int WindowWidth = 0;
  int WindowHeight = 0;
  bool WindowMaximized = false;
  // Step 1's splitters as the width of the folder tree and the height of the selection
  // area, in pixels; 0 (the default): the first start's sizes.
  int FolderTreeWidth = 0;
  int SelectionHeight = 0;

  // SFTP, written after the keys above. The private key file to log in with (empty: a
  // password login) and the host key ("ssh-ed25519 AAAA...") of a server the user chose to
  // trust although ~/.ssh/known_hosts does not know it. Neither is a secret: both are
  // stored as plain text.
  std::string FTPKeyFile;
  std::string FTPHostKey;

  // The size profiles ticked for one run ("Meerdere afmetingen tegelijk"), in list order,
  // written after the keys above as one text (JoinProfileNames). Empty, also for a missing
  // key: one profile, the selected one.
  std::vector<std::string> TickedProfiles;

  // The size profile of the last confirmed conversion, written after the keys above: the
  // one a conversion started from the file manager uses when it names none. Empty, also
  // for a missing key: the first profile of the list, as step 2 shows it at start.
  std::string LastProfile;
  // The language of the windows, written after the keys above: a language code ("nl",
  // "en") or empty, also for a missing key: follow the desktop's language. A code the
  // program does not have also follows the desktop. Read once, at start.
  std::string Language;

  // The name typed for "In submap" at the last confirmed conversion, written after the keys
  // above, so that a remembered sub-folder mode comes back with its name (a conversion from
  // the file manager's menu needs both). Empty, also for a missing key: no name.
  std::string SubFolderName;
};

// The stored text of a list of profile names and back: the names joined by "|", with
// "\" and "|" inside a name written "\\" and "\|", so every name comes back as it was.
std::string JoinProfileNames(const std::vector<std::string>& names);
std::vector<std::string> SplitProfileNames(std::string_view text);

// The highest value of EmailSecurity, of FTPSecurity (which also has SFTP), of TargetMode
// and of NamingMode.
inline constexpr int kHighestSecurityChoice = 2;
inline constexpr int kHighestFtpSecurityChoice = 3;
inline constexpr int kHighestTargetMode = 3;
inline constexpr int kHighestNamingMode = 2;

// Reads the "Settings" section key by key in the order of the fields above, every value
// from the file. A missing file or key gives the default; a non-integer integer or
// boolean gives the default; nothing is reported. A security (FTPSecurity: 0 to 3), target
// or naming choice outside its range also gives the default, as does an extension step 2
// does not offer. Text values are unescaped (UnescapeSettingsText), scrambled ones decoded
// with `constants`.
AppSettings LoadSettings(const IniFile& ini, const ScrambleConstants& constants = ScrambleConstants::FromEnvironment());
AppSettings LoadSettings(const std::filesystem::path& settings_file,
                         const ScrambleConstants& constants = ScrambleConstants::FromEnvironment());

// Writes the written keys in this order: Importmap (= `importmap`), Exportmap,
// Photodelay; Host, Username, Password, Startdir, Script, ScriptLine (scrambled); Addlogo,
// Addtext, Addexif; Logo; Transparancy, Fontsize; FontText; EmailUseOutLook; EmailHost,
// EmailPort, EmailFrom, EmailAddress, EmailCC, EmailSubject, EmailBody; EmailSecurity,
// EmailUser, EmailPassword (scrambled), FTPSecurity, FTPPassive, EmailCertificate,
// FTPCertificate; Metadata; FastResize; TargetMode, NamingMode, NamePrefix, NameStart,
// NameAppendix, NameExtension, NameWithFileName; WindowLeft, WindowTop, WindowWidth,
// WindowHeight, WindowMaximized, FolderTreeWidth, SelectionHeight; FTPKeyFile, FTPHostKey;
// TickedProfiles; LastProfile; Language; SubFolderName. Customer,
// Smallfotos, Normalfotos, Largefotos, Uniquefiles and BGColor are never written.
// All keys reach the file in one replacement of it; a failed write throws the IniFile error
// ("Unable to write to <path>") and leaves the file as it was: none of the keys is written.
void SaveSettings(IniFile& ini, const AppSettings& settings, std::string_view importmap,
                  const ScrambleConstants& constants = ScrambleConstants::FromEnvironment());
void SaveSettings(const std::filesystem::path& settings_file, const AppSettings& settings, std::string_view importmap,
                  const ScrambleConstants& constants = ScrambleConstants::FromEnvironment());

// The settings folder: `config_folder` / "Brixel" (for example ~/.config/Brixel).
std::filesystem::path SettingsFolderFor(const std::filesystem::path& config_folder);
// `settings_folder` / "brixel.crp".
std::filesystem::path SettingsFilePath(const std::filesystem::path& settings_folder);
// Creates the folder with its parents, owner-only (0700) for the folders it makes;
// failure is ignored (a later write then reports "Unable to write to ...").
void EnsureSettingsFolder(const std::filesystem::path& settings_folder) noexcept;

}  // namespace brixel
