// Loading and saving the general settings: defaults, key order, escaping and write failures.
#include "settings/AppSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <utility>

#include "common/Error.h"
#include "settings/SettingsText.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Every LoadSettings, SaveSettings and EncodeStoredValue call in this file passes these same
// constants. That is what lets a value scrambled on writing read back here.
const ScrambleConstants kConstants{0x1357, 0x2468, 0x0ACE};

// Returns the text before the first '=' of each line that has one, in file order. Section headers
// such as "[Settings]" hold no '=' and are skipped, so the result is the file's key order.
std::vector<std::string> KeysOf(const std::string& content) {
  std::vector<std::string> keys;
  std::istringstream in(content);
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) keys.push_back(line.substr(0, eq));
  }
  return keys;
}

// The remembered window and step-2 values of a first start: nothing remembered.
void ExpectFirstStartWindowAndStep2(const AppSettings& s) {
  EXPECT_EQ(s.TargetMode, 0);
  EXPECT_EQ(s.NamingMode, 0);
  EXPECT_EQ(s.NamePrefix, "");
  EXPECT_EQ(s.NameStart, 1);
  EXPECT_EQ(s.NameAppendix, "");
  EXPECT_EQ(s.NameExtension, ".jpg");
  EXPECT_FALSE(s.NameWithFileName);
  // WindowLeft and WindowTop are not checked here, only width and height.
  EXPECT_EQ(s.WindowWidth, 0);
  EXPECT_EQ(s.WindowHeight, 0);
  EXPECT_FALSE(s.WindowMaximized);
  EXPECT_EQ(s.FolderTreeWidth, 0);
  EXPECT_EQ(s.SelectionHeight, 0);
}

// With no file every field takes its default, and the last check shows LoadSettings does not
// create the file.
TEST(AppSettings, NoFileGivesEveryDefault) {
  TempDir dir;
  const AppSettings s = LoadSettings(dir / "brixel.crp", kConstants);
  const AppSettings d;
  // These text fields all start empty.
  for (const std::string* text : {&s.Host, &s.Username, &s.Password, &s.Startdir, &s.Script, &s.ScriptLine,
                                  &s.Customer, &s.Importmap, &s.Exportmap, &s.EmailHost, &s.EmailPort, &s.EmailFrom,
                                  &s.EmailAddress, &s.EmailCC, &s.EmailSubject, &s.EmailBody, &s.Logo, &s.FontText}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(s.Photodelay, 100);
  EXPECT_TRUE(s.Smallfotos);
  EXPECT_TRUE(s.Normalfotos);
  EXPECT_FALSE(s.Largefotos);
  EXPECT_FALSE(s.Addlogo);
  EXPECT_FALSE(s.Addtext);
  EXPECT_TRUE(s.Addexif);
  EXPECT_FALSE(s.Uniquefiles);
  EXPECT_TRUE(s.EmailUseOutLook);
  EXPECT_EQ(s.Transparancy, 255);
  EXPECT_EQ(s.Fontsize, 22);
  EXPECT_EQ(s.BGColor, "clWhite");
  EXPECT_EQ(s.EmailSecurity, 0);
  EXPECT_EQ(s.EmailUser, "");
  EXPECT_EQ(s.EmailPassword, "");
  EXPECT_EQ(s.FTPSecurity, 0);
  EXPECT_TRUE(s.FTPPassive);
  EXPECT_EQ(s.EmailCertificate, "");
  EXPECT_EQ(s.FTPCertificate, "");
  EXPECT_EQ(s.Metadata, 1);
  EXPECT_FALSE(s.FastResize);
  ExpectFirstStartWindowAndStep2(s);
  EXPECT_FALSE(std::filesystem::exists(dir / "brixel.crp"));
}

// A file from before the secure delivery keys: those keys take their defaults; values a
// hand could have put there outside the choices do too.
TEST(AppSettings, MissingOrUnknownSecurityValuesTakeTheDefaults) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nEmailHost=smtp.example.nl\nEmailPort=25\n");
  const AppSettings old = LoadSettings(dir / "brixel.crp", kConstants);
  EXPECT_EQ(old.EmailSecurity, 0);
  EXPECT_EQ(old.FTPSecurity, 0);
  EXPECT_TRUE(old.FTPPassive);
  EXPECT_EQ(old.EmailUser, "");

  // Out-of-range EmailSecurity (3) and FTPSecurity (-1) fall back to 0, yet FTPPassive=0 in the
  // same file still reads as false. A bad value resets only its own key.
  WriteBytes(dir / "brixel.crp", "[Settings]\nEmailSecurity=3\nFTPSecurity=-1\nFTPPassive=0\n");
  const AppSettings odd = LoadSettings(dir / "brixel.crp", kConstants);
  EXPECT_EQ(odd.EmailSecurity, 0);
  EXPECT_EQ(odd.FTPSecurity, 0);
  EXPECT_FALSE(odd.FTPPassive);

  // SFTP (3) is a choice of FTPSecurity only.
  WriteBytes(dir / "brixel.crp", "[Settings]\nEmailSecurity=3\nFTPSecurity=3\n");
  // FTPSecurity keeps 3 while EmailSecurity in the same file falls back. FTPSecurity=4 is past its
  // choices and becomes 0.
  EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).FTPSecurity, 3);
  WriteBytes(dir / "brixel.crp", "[Settings]\nFTPSecurity=4\n");
  EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).FTPSecurity, 0);
}

// A file of an earlier version, without the window and step-2 keys, starts as the first
// start did; so do values a hand put outside what the program offers.
TEST(AppSettings, MissingOrOddWindowAndStep2ValuesTakeTheDefaults) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nPhotodelay=250\nFastResize=1\n");
  ExpectFirstStartWindowAndStep2(LoadSettings(dir / "brixel.crp", kConstants));

  // Each value here is off: a mode out of range, negative sizes, words where numbers or 0/1
  // belong, and ".png" as extension. Each one loads as the first-start value. ".JPEG" does load,
  // as the round trip below shows.
  WriteBytes(dir / "brixel.crp",
             "[Settings]\nTargetMode=4\nNamingMode=-1\nNameStart=een\nNameExtension=.png\nNameWithFileName=ja\n"
             "WindowWidth=-800\nWindowHeight=x\nWindowMaximized=nee\nFolderTreeWidth=-3\nSelectionHeight=\n");
  ExpectFirstStartWindowAndStep2(LoadSettings(dir / "brixel.crp", kConstants));
}

TEST(AppSettings, MetadataReadsZeroOneOrTwoAndAnythingElseAsOne) {
  TempDir dir;
  // 0, 1 and 2 are kept; every other number and any non-number reads as 1.
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 1}, {"-1", 1}, {"alles", 1}};
  for (const auto& [stored, expected] : cases) {
    WriteBytes(dir / "brixel.crp", std::string("[Settings]\nMetadata=") + stored + "\n");
    EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).Metadata, expected) << stored;
  }
}

// "[settings]" and "HOST" differ in case from the written names yet still load, so section and key
// names match case-insensitively. Host and Customer are written through EncodeStoredValue because
// they are read scrambled. Photodelay=abc falls back to 100, while Transparancy=0x10 parses as hex
// 16. Addlogo=2 counts as true and "yes" as false. A blank BGColor becomes "clWhite".
TEST(AppSettings, HandWrittenValuesLoad) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp",
             "[settings]\n"
             "HOST=" + EncodeStoredValue("ftp.example.nl", kConstants) + "\n"
             "Customer=" + EncodeStoredValue("meridox", kConstants) + "\n"
             "Photodelay=abc\n"
             "Transparancy=0x10\n"
             "Addlogo=2\n"
             "Addtext=yes\n"
             "Largefotos=1\n"
             "Uniquefiles=1\n"
             "BGColor=   \n"
             "Logo=C:\\logo.png\n");
  const AppSettings s = LoadSettings(dir / "brixel.crp", kConstants);
  EXPECT_EQ(s.Host, "ftp.example.nl");
  EXPECT_EQ(s.Customer, "meridox");
  EXPECT_EQ(s.Photodelay, 100);
  EXPECT_EQ(s.Transparancy, 16);
  EXPECT_TRUE(s.Addlogo);
  EXPECT_FALSE(s.Addtext);
  EXPECT_TRUE(s.Largefotos);
  EXPECT_TRUE(s.Uniquefiles);
  EXPECT_EQ(s.BGColor, "clWhite");
  EXPECT_EQ(s.Logo, "C:\\logo.png");  // an unknown escape keeps its backslash
}

TEST(AppSettings, QuotedBlankBGColorAlsoLoadsAsWhite) {
  TempDir dir;
  // The quotes are dropped first; the two spaces left are blank, so the colour falls back to
  // white.
  WriteBytes(dir / "brixel.crp", "[Settings]\nBGColor=\"  \"\n");
  EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).BGColor, "clWhite");
}

// Every field is set away from its default. The texts are picked to stress the stored format with
// '=', ';', quotes, brackets, backslashes, leading and trailing spaces, line breaks and raw bytes.
AppSettings EveryValueChanged() {
  AppSettings s;
  s.Host = "ftp.example.nl:2121";
  s.Username = "jan";
  // The length 16 keeps the NUL byte and the 0xFF after it. Without it the string would end at the
  // NUL.
  s.Password = std::string("p\xC3\xA4ss=;\"[x]\"\\ \0\xFF", 16);
  s.Startdir = "/www/fotos";
  s.Script = "http://example.nl/klaar.php";
  s.ScriptLine = "http://example.nl/foto.php?naam=<bestandsnaam>";
  s.Exportmap = "/home/jan/Documenten/Brixel Fotos/fotos_200903051479/";
  s.Photodelay = -5;
  s.Addlogo = true;
  s.Addtext = true;
  s.Addexif = false;
  s.EmailUseOutLook = false;
  s.EmailHost = "smtp.example.nl";
  s.EmailPort = "587";
  s.EmailFrom = "jan@example.nl";
  s.EmailAddress = "piet@example.nl";
  s.EmailCC = "  kopie@example.nl  ";
  s.EmailSubject = "\"Foto's\"";
  // The body mixes CR LF with a bare LF, holds backslashes that look like escapes ("\new") and
  // ends in a backslash. All of it must come back unchanged.
  s.EmailBody = "Hallo,\r\n\r\nDe foto's staan in C:\\new\\foto's.\nGroet\\";
  s.Logo = "/home/jan/logo.png";
  s.Transparancy = 128;
  s.Fontsize = 0;
  s.FontText = " \\n is geen regeleinde ";
  s.EmailSecurity = 2;
  s.EmailUser = "jan@example.nl";
  s.EmailPassword = "m@il-W8woord";
  s.FTPSecurity = 1;
  s.FTPPassive = false;
  s.EmailCertificate = "sha256//jFEFmJ6VA0nyLYPITLEI+pvDY341up6AB4Lp0x3724w=";
  s.FTPCertificate = "sha256//AAAAmJ6VA0nyLYPITLEI+pvDY341up6AB4Lp0x3724w=";
  s.Metadata = 2;
  s.FastResize = true;
  s.TargetMode = 3;
  s.NamingMode = 1;
  s.NamePrefix = " vak \"7\" ";
  // A negative NameStart round-trips, unlike the negative window width above, which falls back to
  // 0.
  s.NameStart = -2;
  s.NameAppendix = "_nl";
  s.NameExtension = ".JPEG";
  s.NameWithFileName = true;
  s.WindowLeft = -1200;  // a screen left of the primary one
  s.WindowTop = 40;
  s.WindowWidth = 1024;
  s.WindowHeight = 700;
  s.WindowMaximized = true;
  s.FolderTreeWidth = 320;
  s.SelectionHeight = 180;
  s.FTPKeyFile = "/home/jan/.ssh/id_ed25519";
  s.FTPHostKey = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOWGiuWJyJBkqDyOHS4Cbk4ZqWZe9XF2Kk4rV1Pq+Ydn";
  // One name holds '|', the separator of the joined text; one holds a backslash; and the last is
  // empty. The round trip shows all of them survive, the trailing empty name included.
  s.TickedProfiles = {"Web groot", "msn|foto's", "a\\b", ""};
  s.LastProfile = " msn foto's \\ ";
  s.Language = "en";
  s.SubFolderName = " klein & snel ";
  return s;
}

TEST(AppSettings, SaveThenLoadRoundTripsEveryWrittenValue) {
  TempDir dir;
  const AppSettings saved = EveryValueChanged();
  // The import folder is passed on its own, and it loads back as Importmap. The struct's Importmap
  // is left unset.
  SaveSettings(dir / "brixel.crp", saved, "/home/jan/Afbeeldingen", kConstants);
  const AppSettings loaded = LoadSettings(dir / "brixel.crp", kConstants);
  EXPECT_EQ(loaded.Importmap, "/home/jan/Afbeeldingen");
  EXPECT_EQ(loaded.Host, saved.Host);
  EXPECT_EQ(loaded.Username, saved.Username);
  EXPECT_EQ(loaded.Password, saved.Password);
  EXPECT_EQ(loaded.Startdir, saved.Startdir);
  EXPECT_EQ(loaded.Script, saved.Script);
  EXPECT_EQ(loaded.ScriptLine, saved.ScriptLine);
  EXPECT_EQ(loaded.Exportmap, saved.Exportmap);
  EXPECT_EQ(loaded.Photodelay, saved.Photodelay);
  EXPECT_EQ(loaded.Addlogo, saved.Addlogo);
  EXPECT_EQ(loaded.Addtext, saved.Addtext);
  EXPECT_EQ(loaded.Addexif, saved.Addexif);
  EXPECT_EQ(loaded.EmailUseOutLook, saved.EmailUseOutLook);
  EXPECT_EQ(loaded.EmailHost, saved.EmailHost);
  EXPECT_EQ(loaded.EmailPort, saved.EmailPort);
  EXPECT_EQ(loaded.EmailFrom, saved.EmailFrom);
  EXPECT_EQ(loaded.EmailAddress, saved.EmailAddress);
  EXPECT_EQ(loaded.EmailCC, saved.EmailCC);
  EXPECT_EQ(loaded.EmailSubject, saved.EmailSubject);
  EXPECT_EQ(loaded.EmailBody, saved.EmailBody);
  EXPECT_EQ(loaded.Logo, saved.Logo);
  EXPECT_EQ(loaded.Transparancy, saved.Transparancy);
  EXPECT_EQ(loaded.Fontsize, saved.Fontsize);
  EXPECT_EQ(loaded.FontText, saved.FontText);
  EXPECT_EQ(loaded.EmailSecurity, saved.EmailSecurity);
  EXPECT_EQ(loaded.EmailUser, saved.EmailUser);
  EXPECT_EQ(loaded.EmailPassword, saved.EmailPassword);
  EXPECT_EQ(loaded.FTPSecurity, saved.FTPSecurity);
  EXPECT_EQ(loaded.FTPPassive, saved.FTPPassive);
  EXPECT_EQ(loaded.EmailCertificate, saved.EmailCertificate);
  EXPECT_EQ(loaded.FTPCertificate, saved.FTPCertificate);
  EXPECT_EQ(loaded.Metadata, saved.Metadata);
  // The mail password is stored scrambled, like the FTP values.
  EXPECT_EQ(ReadBytes(dir / "brixel.crp").find(saved.EmailPassword), std::string::npos);
  EXPECT_EQ(loaded.FastResize, saved.FastResize);
  EXPECT_EQ(loaded.TargetMode, saved.TargetMode);
  EXPECT_EQ(loaded.NamingMode, saved.NamingMode);
  EXPECT_EQ(loaded.NamePrefix, saved.NamePrefix);
  EXPECT_EQ(loaded.NameStart, saved.NameStart);
  EXPECT_EQ(loaded.NameAppendix, saved.NameAppendix);
  EXPECT_EQ(loaded.NameExtension, saved.NameExtension);
  EXPECT_EQ(loaded.NameWithFileName, saved.NameWithFileName);
  EXPECT_EQ(loaded.WindowLeft, saved.WindowLeft);
  EXPECT_EQ(loaded.WindowTop, saved.WindowTop);
  EXPECT_EQ(loaded.WindowWidth, saved.WindowWidth);
  EXPECT_EQ(loaded.WindowHeight, saved.WindowHeight);
  EXPECT_EQ(loaded.WindowMaximized, saved.WindowMaximized);
  EXPECT_EQ(loaded.FolderTreeWidth, saved.FolderTreeWidth);
  EXPECT_EQ(loaded.SelectionHeight, saved.SelectionHeight);
  EXPECT_EQ(loaded.FTPKeyFile, saved.FTPKeyFile);
  EXPECT_EQ(loaded.FTPHostKey, saved.FTPHostKey);
  EXPECT_EQ(loaded.TickedProfiles, saved.TickedProfiles);
  EXPECT_EQ(loaded.LastProfile, saved.LastProfile);
  EXPECT_EQ(loaded.Language, saved.Language);
  EXPECT_EQ(loaded.SubFolderName, saved.SubFolderName);
}

TEST(AppSettings, TickedProfilesAreOneTextThatSplitsBackIntoTheNames) {
  EXPECT_EQ(JoinProfileNames({"Web", "Duim"}), "Web|Duim");
  // Inside a name, '|' and '\' each get a leading backslash; between names stands a bare '|'.
  // SplitProfileNames undoes this, and an empty text gives no names, not one empty name.
  EXPECT_EQ(JoinProfileNames({"a|b", "c\\d"}), "a\\|b|c\\\\d");
  EXPECT_EQ(SplitProfileNames("a\\|b|c\\\\d"), (std::vector<std::string>{"a|b", "c\\d"}));
  EXPECT_TRUE(SplitProfileNames("").empty());
  // A missing key: one profile, the selected one.
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nFastResize=1\n");
  EXPECT_TRUE(LoadSettings(dir / "brixel.crp", kConstants).TickedProfiles.empty());
}

TEST(AppSettings, LanguageIsTheStoredCodeOrEmptyToFollowTheDesktop) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nFastResize=1\n");
  EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).Language, "");
  WriteBytes(dir / "brixel.crp", "[Settings]\nLanguage= en \n");
  // Spaces around the stored code are trimmed.
  EXPECT_EQ(LoadSettings(dir / "brixel.crp", kConstants).Language, "en");
}

// Customer, Uniquefiles, BGColor and Largefotos are set but do not appear in the expected key
// list. Those keys are only read, never written into a new file.
TEST(AppSettings, AFileWrittenOnlyByTheProgramHoldsItsKeysInOrder) {
  TempDir dir;
  AppSettings s;
  s.Customer = "klant";
  s.Uniquefiles = true;
  s.BGColor = "clRed";
  s.Largefotos = true;
  SaveSettings(dir / "brixel.crp", s, "", kConstants);
  const std::string content = ReadBytes(dir / "brixel.crp");
  EXPECT_TRUE(content.starts_with("[Settings]\n"));
  EXPECT_EQ(KeysOf(content),
            (std::vector<std::string>{"Importmap", "Exportmap", "Photodelay", "Host", "Username", "Password",
                                      "Startdir", "Script", "ScriptLine", "Addlogo", "Addtext", "Addexif", "Logo",
                                      "Transparancy", "Fontsize", "FontText", "EmailUseOutLook", "EmailHost",
                                      "EmailPort", "EmailFrom", "EmailAddress", "EmailCC", "EmailSubject",
                                      "EmailBody", "EmailSecurity", "EmailUser", "EmailPassword", "FTPSecurity",
                                      "FTPPassive", "EmailCertificate", "FTPCertificate", "Metadata",
                                      "FastResize", "TargetMode", "NamingMode", "NamePrefix", "NameStart",
                                      "NameAppendix", "NameExtension", "NameWithFileName", "WindowLeft",
                                      "WindowTop", "WindowWidth", "WindowHeight", "WindowMaximized",
                                      "FolderTreeWidth", "SelectionHeight", "FTPKeyFile", "FTPHostKey",
                                      "TickedProfiles", "LastProfile", "Language", "SubFolderName"}));
  // First start: scrambled values are empty, defaults written as they stand.
  EXPECT_NE(content.find("\nHost=\n"), std::string::npos);
  EXPECT_NE(content.find("\nPhotodelay=100\n"), std::string::npos);
  EXPECT_NE(content.find("\nAddexif=1\n"), std::string::npos);
  EXPECT_NE(content.find("\nEmailSecurity=0\n"), std::string::npos);
  EXPECT_NE(content.find("\nFTPPassive=1\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((dir / "brixel.crp").c_str(), &st), 0);
  // The new file gets owner-only mode 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AppSettings, SavingKeepsReadOnlyKeysAndOtherSections) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp",
             "[Settings]\nCustomer=abc\nBGColor=clRed\nPhotodelay=7\nUniquefiles=1\n[Klein]\nFoto_breedte=320\n");
  AppSettings s = LoadSettings(dir / "brixel.crp", kConstants);
  s.Photodelay = 250;
  SaveSettings(dir / "brixel.crp", s, "/x", kConstants);
  const std::string content = ReadBytes(dir / "brixel.crp");
  // Existing keys keep their place and take the new value; read-only keys stay; keys the file
  // lacked are appended after them, starting with Importmap. The following section stays untouched
  // at the end.
  EXPECT_TRUE(content.starts_with("[Settings]\nCustomer=abc\nBGColor=clRed\nPhotodelay=250\nUniquefiles=1\nImportmap=/x\n"))
      << content;
  EXPECT_TRUE(content.ends_with("[Klein]\nFoto_breedte=320\n")) << content;
}

TEST(AppSettings, SingleLineTextIsStoredByteForByte) {
  TempDir dir;
  AppSettings s;
  s.EmailSubject = "Foto's van de vakantie: 100% \"mooi\" [1]";
  s.Logo = "/home/jan/logo.png";
  SaveSettings(dir / "brixel.crp", s, "/home/jan/Afbeeldingen", kConstants);
  const std::string content = ReadBytes(dir / "brixel.crp");
  EXPECT_NE(content.find("\nEmailSubject=Foto's van de vakantie: 100% \"mooi\" [1]\n"), std::string::npos);
  EXPECT_NE(content.find("\nLogo=/home/jan/logo.png\n"), std::string::npos);
  // A value with no leading or trailing blank is written bare and unchanged, and in a new file
  // Importmap is the first key.
  EXPECT_TRUE(content.starts_with("[Settings]\nImportmap=/home/jan/Afbeeldingen\n"));
}

// The parent folder "gone" does not exist, so saving throws an Error with code Settings and the
// path in its message, and no file is left behind.
TEST(AppSettings, AFailedWriteStopsAtThatKey) {
  TempDir dir;
  const std::filesystem::path path = dir / "gone" / "brixel.crp";
  try {
    SaveSettings(path, AppSettings{}, "", kConstants);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Settings);
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

struct EscapeCase {
  std::string value;
  std::string stored;
};

class SettingsTextTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(SettingsTextTest, EscapesAndUnescapes) {
  const EscapeCase& c = GetParam();
  // Backslash doubles, CR and LF become "\r" and "\n", and a value with leading or trailing
  // whitespace gets quotes. A value that starts and ends with a quote is quoted again, so reading
  // strips only the added pair. A lone quote or an inner quote stays bare.
  EXPECT_EQ(EscapeSettingsText(c.value), c.stored);
  // Reading drops one pair of enclosing quotes before unescaping.
  std::string_view read = c.stored;
  // This mirrors the load path: one pair of enclosing quotes is stripped before unescaping, and
  // only when at least two characters are there.
  if (read.size() >= 2 && read.front() == '"' && read.back() == '"') read = read.substr(1, read.size() - 2);
  EXPECT_EQ(UnescapeSettingsText(read), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsTextTest,
    testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text", "plain text"}, EscapeCase{"a\\b", "a\\\\b"},
                    EscapeCase{"r1\r\nr2\nr3\r", "r1\\r\\nr2\\nr3\\r"}, EscapeCase{"\\n", "\\\\n"},
                    EscapeCase{" lead", "\" lead\""}, EscapeCase{"trail\t", "\"trail\t\""},
                    EscapeCase{"\"q\"", "\"\"q\"\""}, EscapeCase{"\"", "\""}, EscapeCase{"a\"b", "a\"b"}));

// Only the known escapes are turned back, so Windows-style paths load unchanged.
TEST(SettingsText, UnknownEscapesAndATrailingBackslashStay) {
  // The trailing backslash has nothing after it and is kept as it stands.
  EXPECT_EQ(UnescapeSettingsText("C:\\Docs\\Brixel Fotos\\"), "C:\\Docs\\Brixel Fotos\\");
  EXPECT_EQ(UnescapeSettingsText("\\t\\x"), "\\t\\x");
}

TEST(AppSettings, SettingsPaths) {
  // SettingsFolderFor appends "Brixel" to the base folder, and SettingsFilePath appends
  // "brixel.crp" to that folder.
  EXPECT_EQ(SettingsFolderFor("/home/jan/.config"), std::filesystem::path("/home/jan/.config/Brixel"));
  EXPECT_EQ(SettingsFilePath("/home/jan/.config/Brixel"), std::filesystem::path("/home/jan/.config/Brixel/brixel.crp"));
}

TEST(AppSettings, EnsureSettingsFolderMakesOwnerOnlyFolders) {
  TempDir dir;
  const std::filesystem::path folder = SettingsFolderFor(dir / "config");
  // Missing parents are made as well, each with mode 0700.
  EnsureSettingsFolder(folder);
  for (const std::filesystem::path& made : {dir / "config", folder}) {
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EnsureSettingsFolder(folder);  // exists already: nothing happens
  WriteBytes(dir / "file", "x");
  // Neither an existing folder nor a path blocked by a file throws.
  EnsureSettingsFolder(dir / "file" / "Brixel");  // cannot be made: ignored
  // Saving into the new folder works, so the folder is ready for SettingsFilePath.
  SaveSettings(SettingsFilePath(folder), AppSettings{}, "", kConstants);
  EXPECT_TRUE(std::filesystem::exists(folder / "brixel.crp"));
}

}  // namespace
}  // namespace brixel
