// Loading and saving the general values of the "Settings" section.
#include "settings/AppSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "common/AsciiText.h"
#include "settings/SettingsText.h"

namespace brixel {
namespace {

// Reads and writes one key of the Settings section in its stored form.
class SettingsSection {
 public:
  // Holds references to the IniFile and the constants, so an instance must not outlive them;
  // LoadSettings builds one on the stack for a single load.
  SettingsSection(const IniFile& ini, const ScrambleConstants& constants) : ini_(ini), constants_(constants) {}

  // Reads the raw stored string, with an empty string for a missing key, and returns it passed
  // through DecodeStoredValue with the constants given at construction.
  std::string Scrambled(std::string_view key) const {
    return DecodeStoredValue(ini_.ReadString(kSettingsSection, key, ""), constants_);
  }
  // Stored text is escaped (see SettingsText.h), so unescaping here is what brings back values
  // such as an EmailBody with line breaks.
  std::string Text(std::string_view key) const {
    return UnescapeSettingsText(ini_.ReadString(kSettingsSection, key, ""));
  }
  int Integer(std::string_view key, int default_value) const {
    return ini_.ReadInteger(kSettingsSection, key, default_value);
  }
  bool Bool(std::string_view key, bool default_value) const { return ini_.ReadBool(kSettingsSection, key, default_value); }
  // Reads an integer and keeps it only within 0..highest; for example, with highest 3 a stored 5
  // or -1 gives the default instead.
  int Choice(std::string_view key, int default_value, int highest) const {
    const int value = Integer(key, default_value);
    return value >= 0 && value <= highest ? value : default_value;
  }

 private:
  const IniFile& ini_;
  const ScrambleConstants& constants_;
};

}  // namespace

// Puts a backslash before every "\" and "|" inside a name and joins the names with a bare "|"; for
// example, {"a|b", "c"} becomes "a\|b|c". An empty list gives an empty text.
std::string JoinProfileNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '|';
    for (const char c : names[i]) {
      if (c == '\\' || c == '|') text += '\\';
      text += c;
    }
  }
  return text;
}

// Undoes JoinProfileNames: a backslash takes the next character as it is, and a bare "|" ends a
// name. For example, "a\|b|c" gives {"a|b", "c"}, and "a||b" gives {"a", "", "b"}.
std::vector<std::string> SplitProfileNames(std::string_view text) {
  std::vector<std::string> names;
  // An empty text is an empty list, not a list of one empty name.
  if (text.empty()) return names;
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that is the last character has nothing after it to escape, so it is kept as an
    // ordinary character.
    if (text[i] == '\\' && i + 1 < text.size()) {
      name += text[++i];
    } else if (text[i] == '|') {
      names.push_back(std::move(name));
      name.clear();
    } else {
      name += text[i];
    }
  }
  // The name after the last "|" is always added, so "a|" gives {"a", ""}.
  names.push_back(std::move(name));
  return names;
}

// Each key is read on its own with its own default; a bad value for one key never affects the
// others, and nothing is reported.
AppSettings LoadSettings(const IniFile& ini, const ScrambleConstants& constants) {
  const SettingsSection in(ini, constants);
  AppSettings s;
  s.Host = in.Scrambled("Host");
  s.Username = in.Scrambled("Username");
  s.Password = in.Scrambled("Password");
  s.Startdir = in.Scrambled("Startdir");
  s.Script = in.Scrambled("Script");
  s.ScriptLine = in.Scrambled("ScriptLine");
  s.Customer = in.Scrambled("Customer");
  s.Importmap = in.Text("Importmap");
  s.Exportmap = in.Text("Exportmap");
  s.Photodelay = in.Integer("Photodelay", 100);
  s.Smallfotos = in.Bool("Smallfotos", true);
  s.Normalfotos = in.Bool("Normalfotos", true);
  s.Largefotos = in.Bool("Largefotos", false);
  s.Addlogo = in.Bool("Addlogo", false);
  s.Addtext = in.Bool("Addtext", false);
  s.Addexif = in.Bool("Addexif", true);
  s.Uniquefiles = in.Bool("Uniquefiles", false);
  s.EmailUseOutLook = in.Bool("EmailUseOutLook", true);
  s.EmailHost = in.Text("EmailHost");
  s.EmailPort = in.Text("EmailPort");
  s.EmailFrom = in.Text("EmailFrom");
  s.EmailAddress = in.Text("EmailAddress");
  s.EmailCC = in.Text("EmailCC");
  s.EmailSubject = in.Text("EmailSubject");
  s.EmailBody = in.Text("EmailBody");
  s.Logo = in.Text("Logo");
  s.Transparancy = in.Integer("Transparancy", 255);
  s.Fontsize = in.Integer("Fontsize", 22);
  s.FontText = in.Text("FontText");
  s.BGColor = in.Text("BGColor");
  // A stored value made only of blanks counts as missing too.
  if (TrimBlanks(s.BGColor).empty()) s.BGColor = kDefaultBGColor;
  s.EmailSecurity = in.Choice("EmailSecurity", 0, kHighestSecurityChoice);
  s.EmailUser = in.Text("EmailUser");
  s.EmailPassword = in.Scrambled("EmailPassword");
  s.FTPSecurity = in.Choice("FTPSecurity", 0, kHighestFtpSecurityChoice);
  s.FTPPassive = in.Bool("FTPPassive", true);
  s.EmailCertificate = in.Text("EmailCertificate");
  s.FTPCertificate = in.Text("FTPCertificate");
  s.Metadata = in.Integer("Metadata", 1);
  // Only 0, 1 and 2 are kept; any other number, such as 5 or -1, reads as 1.
  if (s.Metadata < 0 || s.Metadata > 2) s.Metadata = 1;
  s.FastResize = in.Bool("FastResize", false);
  s.TargetMode = in.Choice("TargetMode", 0, kHighestTargetMode);
  s.NamingMode = in.Choice("NamingMode", 0, kHighestNamingMode);
  s.NamePrefix = in.Text("NamePrefix");
  s.NameStart = in.Integer("NameStart", 1);
  s.NameAppendix = in.Text("NameAppendix");
  s.NameExtension = in.Text("NameExtension");
  // The comparison is exact and case-sensitive: ".JPG" is kept, but ".Jpg" or "jpg" without its
  // dot becomes ".jpg".
  if (std::find(std::begin(kNameExtensions), std::end(kNameExtensions), s.NameExtension) == std::end(kNameExtensions)) {
    s.NameExtension = kDefaultNameExtension;
  }
  s.NameWithFileName = in.Bool("NameWithFileName", false);
  // The left and top positions are not clamped, so negative desktop coordinates come back as
  // stored.
  s.WindowLeft = in.Integer("WindowLeft", 0);
  s.WindowTop = in.Integer("WindowTop", 0);
  // A negative stored width or height becomes 0, which the window reads as no stored size.
  s.WindowWidth = std::max(in.Integer("WindowWidth", 0), 0);
  s.WindowHeight = std::max(in.Integer("WindowHeight", 0), 0);
  s.WindowMaximized = in.Bool("WindowMaximized", false);
  s.FolderTreeWidth = std::max(in.Integer("FolderTreeWidth", 0), 0);
  s.SelectionHeight = std::max(in.Integer("SelectionHeight", 0), 0);
  s.FTPKeyFile = in.Text("FTPKeyFile");
  s.FTPHostKey = in.Text("FTPHostKey");
  s.TickedProfiles = SplitProfileNames(in.Text("TickedProfiles"));
  s.LastProfile = in.Text("LastProfile");
  // Blanks around the code are trimmed, so " nl " is read as "nl".
  s.Language = TrimBlanks(in.Text("Language"));
  s.SubFolderName = in.Text("SubFolderName");
  return s;
}

AppSettings LoadSettings(const std::filesystem::path& settings_file, const ScrambleConstants& constants) {
  return LoadSettings(IniFile(settings_file), constants);
}

// Every helper below appends to the entries in call order; that order is the key order written to
// the file.
void SaveSettings(IniFile& ini, const AppSettings& s, std::string_view importmap, const ScrambleConstants& constants) {
  // The keys are collected and the file is replaced once: one replacement per key would
  // sync the disk some forty times, which on a busy disk kept the closing window on screen
  // for seconds.
  std::vector<std::pair<std::string, std::string>> entries;
  // Text values are escaped so they fit on one line of the file; they are read back by
  // UnescapeSettingsText.
  const auto text = [&](std::string_view key, std::string_view value) {
    entries.emplace_back(key, EscapeSettingsText(value));
  };
  const auto scrambled = [&](std::string_view key, std::string_view value) {
    entries.emplace_back(key, EncodeStoredValue(value, constants));
  };
  // Integers are written in decimal, and booleans as "1" or "0".
  const auto integer = [&](std::string_view key, int value) { entries.emplace_back(key, std::to_string(value)); };
  const auto boolean = [&](std::string_view key, bool value) { entries.emplace_back(key, value ? "1" : "0"); };

  // Importmap is taken from the argument, not from s.Importmap, so the caller decides which folder
  // the next start opens.
  text("Importmap", importmap);
  text("Exportmap", s.Exportmap);
  integer("Photodelay", s.Photodelay);
  scrambled("Host", s.Host);
  scrambled("Username", s.Username);
  scrambled("Password", s.Password);
  scrambled("Startdir", s.Startdir);
  scrambled("Script", s.Script);
  scrambled("ScriptLine", s.ScriptLine);
  boolean("Addlogo", s.Addlogo);
  boolean("Addtext", s.Addtext);
  boolean("Addexif", s.Addexif);
  text("Logo", s.Logo);
  integer("Transparancy", s.Transparancy);
  integer("Fontsize", s.Fontsize);
  text("FontText", s.FontText);
  boolean("EmailUseOutLook", s.EmailUseOutLook);
  text("EmailHost", s.EmailHost);
  text("EmailPort", s.EmailPort);
  text("EmailFrom", s.EmailFrom);
  text("EmailAddress", s.EmailAddress);
  text("EmailCC", s.EmailCC);
  text("EmailSubject", s.EmailSubject);
  text("EmailBody", s.EmailBody);
  integer("EmailSecurity", s.EmailSecurity);
  text("EmailUser", s.EmailUser);
  scrambled("EmailPassword", s.EmailPassword);
  integer("FTPSecurity", s.FTPSecurity);
  boolean("FTPPassive", s.FTPPassive);
  text("EmailCertificate", s.EmailCertificate);
  text("FTPCertificate", s.FTPCertificate);
  integer("Metadata", s.Metadata);
  boolean("FastResize", s.FastResize);
  integer("TargetMode", s.TargetMode);
  integer("NamingMode", s.NamingMode);
  text("NamePrefix", s.NamePrefix);
  integer("NameStart", s.NameStart);
  text("NameAppendix", s.NameAppendix);
  text("NameExtension", s.NameExtension);
  boolean("NameWithFileName", s.NameWithFileName);
  integer("WindowLeft", s.WindowLeft);
  integer("WindowTop", s.WindowTop);
  integer("WindowWidth", s.WindowWidth);
  integer("WindowHeight", s.WindowHeight);
  boolean("WindowMaximized", s.WindowMaximized);
  integer("FolderTreeWidth", s.FolderTreeWidth);
  integer("SelectionHeight", s.SelectionHeight);
  text("FTPKeyFile", s.FTPKeyFile);
  text("FTPHostKey", s.FTPHostKey);
  // The ticked profiles are joined into one escaped text, read back by SplitProfileNames.
  text("TickedProfiles", JoinProfileNames(s.TickedProfiles));
  text("LastProfile", s.LastProfile);
  text("Language", s.Language);
  text("SubFolderName", s.SubFolderName);
  // All the entries are handed to IniFile in one call; if it throws, none of the keys has been
  // written.
  ini.WriteStrings(kSettingsSection, entries);
}

void SaveSettings(const std::filesystem::path& settings_file, const AppSettings& settings, std::string_view importmap,
                  const ScrambleConstants& constants) {
  // Builds an IniFile for the path and writes through the overload above.
  IniFile ini(settings_file);
  SaveSettings(ini, settings, importmap, constants);
}

std::filesystem::path SettingsFolderFor(const std::filesystem::path& config_folder) { return config_folder / "Brixel"; }

std::filesystem::path SettingsFilePath(const std::filesystem::path& settings_folder) {
  return settings_folder / kSettingsFileName;
}

// Walks the path part by part. For example, "/home/u/.config/Brixel" tries "/home", "/home/u",
// "/home/u/.config" and then the full path, each with mkdir and mode 0700 (reduced by the umask).
void EnsureSettingsFolder(const std::filesystem::path& settings_folder) noexcept {
  try {
    // Folder by folder, so that every folder made here is owner-only from the start; folders
    // that exist already keep their mode.
    std::filesystem::path partial;
    for (const auto& part : settings_folder) {
      partial /= part;
      // The empty start and the root itself are skipped; they always exist and need no mkdir.
      if (partial.empty() || partial == partial.root_path()) continue;
      // A failing mkdir is not examined: an existing folder keeps its mode, and any real failure
      // surfaces later at the first write of the settings file.
      if (mkdir(partial.c_str(), 0700) != 0) {
        // EEXIST and the like: go on; a real failure shows at the first write.
      }
    }
  } catch (...) {
    // Path arithmetic ran out of memory: nothing to do; the first write will report.
  }
}

}  // namespace brixel
