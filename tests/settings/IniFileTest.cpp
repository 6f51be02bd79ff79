// The INI file rules: matching, trimming, quotes, limits, integers, in-place writes and failures.
#include "settings/IniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "common/Error.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Returns only the permission and special bits of the file, masking off the file-type bits with
// 07777, so the result compares directly with 0600; a failed stat records a test failure and
// returns 0 from the zeroed struct.
unsigned ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// The sample has a comment line, two sections whose names differ only by case, and one header
// padded with blanks. The cases below use it to check that the first matching section wins
// (Photodelay reads 0x10, never 5) and that blanks around a header name are ignored.
constexpr char kSample[] =
    "; written by hand\n"
    "[Settings]\n"
    "  Photodelay = 0x10  \n"
    "Quoted=\"  spaced  \"\n"
    "Lone=\"\n"
    "Empty=\n"
    "Inner=a \"b\" c\n"
    "Equals=x=y\n"
    "[settings]\n"
    "Photodelay=5\n"
    "[ Profile A ]\n"
    "FOTO_breedte=800\n";

// One lookup: the section and key passed to ReadString and the text expected back, where
// "<default>" means the default was returned.
struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

// Each case writes kSample into its own temporary directory, so no case can see a file that
// another case changed.
TEST_P(IniReadTest, ReadsByTheProfileRules) {
  TempDir dir;
  WriteBytes(dir / "a.ini", kSample);
  const IniFile ini(dir / "a.ini");
  EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, "<default>"), GetParam().expected);
}

// The last case asks for a section spelled like the comment line and must get the default, so a
// line starting with ';' never counts as a section header.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    testing::Values(ReadCase{"Settings", "Photodelay", "0x10"},   // trimmed; first section wins
                    ReadCase{"SETTINGS", "PHOTODELAY", "0x10"},   // names in any case
                    ReadCase{"Settings", "Quoted", "  spaced  "}, // one pair of quotes removed
                    ReadCase{"Settings", "Lone", "\""},           // a single quote is no pair
                    ReadCase{"Settings", "Empty", ""},            // present but empty: not the default
                    ReadCase{"Settings", "Inner", "a \"b\" c"},
                    ReadCase{"Settings", "Equals", "x=y"},
                    ReadCase{"Settings", "Missing", "<default>"},
                    ReadCase{"Nowhere", "Photodelay", "<default>"},
                    ReadCase{"profile a", "Foto_Breedte", "800"}, // section name without its blanks
                    ReadCase{"; written by hand", "x", "<default>"}));

// A missing file reads as empty: each read gives its default, the section list is empty, and
// reading does not create the file.
TEST(IniFile, MissingFileGivesDefaults) {
  TempDir dir;
  const IniFile ini(dir / "none.ini");
  EXPECT_EQ(ini.ReadString("Settings", "Host", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("Settings", "Photodelay", 100), 100);
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

// Each case is read with default 100, so an expected 100 marks text that ReadInteger rejected.
struct IntegerCase {
  const char* stored;
  int expected;  // with default 100
};

class IniIntegerTest : public testing::TestWithParam<IntegerCase> {};

// Each text becomes the whole value of key N in section S, and the failure message repeats the
// text so a failing case is easy to find.
TEST_P(IniIntegerTest, ReadsDecimalOrHexElseDefault) {
  TempDir dir;
  WriteBytes(dir / "a.ini", std::string("[S]\nN=") + GetParam().stored + "\n");
  EXPECT_EQ(IniFile(dir / "a.ini").ReadInteger("S", "N", 100), GetParam().expected) << GetParam().stored;
}

// Outer blanks and one pair of quotes are removed before parsing. Hex is taken as 32 bits, so
// 0xFFFFFFFF reads as -1, while 2147483648 and 0x100000000 are out of range and give the default.
// Trailing junk, a bare prefix or sign, an inner blank, a '$' prefix or empty text also give the
// default.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniIntegerTest,
    testing::Values(IntegerCase{"16", 16}, IntegerCase{"0x10", 16}, IntegerCase{"0X1f", 31}, IntegerCase{"-5", -5},
                    IntegerCase{"+7", 7}, IntegerCase{" 42 ", 42}, IntegerCase{"\"8\"", 8},
                    IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"2147483648", 100},
                    IntegerCase{"0x100000000", 100}, IntegerCase{"abc", 100}, IntegerCase{"12abc", 100},
                    IntegerCase{"0x", 100}, IntegerCase{"0xg", 100}, IntegerCase{"", 100}, IntegerCase{"-", 100},
                    IntegerCase{"$10", 100}, IntegerCase{"1 2", 100}));

// ReadBool follows the integer rules: any nonzero integer is true and zero is false. Text that is
// not an integer, such as "yes", returns the default unchanged, as the two Yes checks with
// opposite defaults show.
TEST(IniFile, BooleansAreIntegers) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "[S]\nTwo=2\nYes=yes\nZero=0\nMinus=-1\n");
  const IniFile ini(dir / "a.ini");
  EXPECT_TRUE(ini.ReadBool("S", "Two", false));
  EXPECT_FALSE(ini.ReadBool("S", "Yes", false));
  EXPECT_TRUE(ini.ReadBool("S", "Yes", true));
  EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "Minus", false));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

// Values are cut to at most 2047 bytes. In the UTF-8 value the character starting at byte 2046
// would end at byte 2048, so the whole character is dropped and only the 2046 leading bytes
// remain.
TEST(IniFile, LongValuesAreCutAt2047BytesNeverInsideACharacter) {
  TempDir dir;
  const std::string ascii(3000, 'x');
  // 2046 ASCII bytes, then a two-byte "é" that straddles the limit.
  const std::string utf8 = std::string(2046, 'a') + "\xC3\xA9" + "tail";
  WriteBytes(dir / "a.ini", "[S]\nAscii=" + ascii + "\nUtf8=" + utf8 + "\n");
  const IniFile ini(dir / "a.ini");
  EXPECT_EQ(ini.ReadString("S", "Ascii", ""), std::string(2047, 'x'));
  EXPECT_EQ(ini.ReadString("S", "Utf8", ""), std::string(2046, 'a'));
}

// A write to a file that does not exist creates it with mode 0600. Each write adds its key to the
// one section in call order, and booleans are stored as 1 and 0.
TEST(IniFile, WritingCreatesTheFileOwnerOnly) {
  TempDir dir;
  IniFile ini(dir / "new.ini");
  ini.WriteString("Settings", "Host", "x");
  ini.WriteInteger("Settings", "Photodelay", -3);
  ini.WriteBool("Settings", "Addlogo", true);
  ini.WriteBool("Settings", "Addtext", false);
  EXPECT_EQ(ReadBytes(dir / "new.ini"), "[Settings]\nHost=x\nPhotodelay=-3\nAddlogo=1\nAddtext=0\n");
  EXPECT_EQ(ModeOf(dir / "new.ini"), 0600u);
}

// Rewriting an existing 0644 file also leaves it at 0600.
TEST(IniFile, AnExistingFileBecomesOwnerOnlyAtItsNextWrite) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "[S]\nA=1\n");
  chmod((dir / "a.ini").c_str(), 0644);
  IniFile(dir / "a.ini").WriteString("S", "A", "2");
  EXPECT_EQ(ModeOf(dir / "a.ini"), 0600u);
}

// The before and after fields hold the whole file around one WriteString call; label names the
// test instance.
struct WriteCase {
  const char* label;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

// The file must match byte for byte, and the same object must read back the value it has just
// written.
TEST_P(IniWriteTest, ChangesOnlyWhatItMust) {
  TempDir dir;
  WriteBytes(dir / "a.ini", GetParam().before);
  IniFile ini(dir / "a.ini");
  ini.WriteString(GetParam().section, GetParam().key, GetParam().value);
  EXPECT_EQ(ReadBytes(dir / "a.ini"), GetParam().after);
  EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, "<default>"), GetParam().value);
}

// A replaced line loses its blanks and takes the caller's spelling of the key. A new key goes
// right after the section's last key, before any blank or comment lines that lead to the next
// header. A missing section is appended, with a newline added first if the file lacks one. Line
// ends and the byte order mark are kept, only the first of two same-named sections changes, and
// lines without '=' or starting with '#' stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniWriteTest,
    testing::Values(
        WriteCase{"ReplacesInPlace", "; top\n[Settings]\n  photodelay = 1 \nHost=h\n", "SETTINGS", "Photodelay", "16",
                  "; top\n[Settings]\nPhotodelay=16\nHost=h\n"},
        WriteCase{"AddsAfterTheSectionsLastKey", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "a", "z", "3",
                  "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        WriteCase{"AddsRightAfterAnEmptySectionsHeader", "[A]\n\n[B]\n", "A", "k", "v", "[A]\nk=v\n\n[B]\n"},
        WriteCase{"AddsAMissingSectionAtTheEnd", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        WriteCase{"KeepsWindowsLineEnds", "[A]\r\nx=1\r\n; note\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n; note\r\n"},
        WriteCase{"KeepsTheByteOrderMark", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        WriteCase{"OnlyTheFirstOfTwoSameSections", "[A]\nx=1\n[a]\nx=9\n", "A", "x", "2", "[A]\nx=2\n[a]\nx=9\n"},
        WriteCase{"UnknownLinesStay", "[A]\nnot a key\nx=1\n#x=5\n", "A", "x", "2", "[A]\nnot a key\nx=2\n#x=5\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

// WriteStrings must give, byte for byte, what one WriteString per entry gives. Keys are trimmed
// and matched in any case, and each write takes the new spelling. A later entry for the same key
// overwrites an earlier one, so Photodelay is added and then becomes photodelay=17. New keys
// follow the section's last key, and CRLF line ends are kept.
TEST(IniFile, SeveralKeysAtOnceGiveTheFileThatKeyByKeyWritesGive) {
  const std::string before = "; top\r\n[Settings]\r\nHost=h\r\n\r\n; next\r\n[Other]\r\nx=1\r\n";
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"Photodelay", "16"}, {" host ", "new"}, {"Logo", ""}, {"photodelay", "17"}};
  TempDir dir;
  WriteBytes(dir / "one.ini", before);
  WriteBytes(dir / "each.ini", before);
  IniFile one(dir / "one.ini");
  IniFile each(dir / "each.ini");
  one.WriteStrings("settings", entries);
  for (const auto& [key, value] : entries) each.WriteString("settings", key, value);
  EXPECT_EQ(ReadBytes(dir / "one.ini"), ReadBytes(dir / "each.ini"));
  EXPECT_EQ(ReadBytes(dir / "one.ini"),
            "; top\r\n[Settings]\r\nhost=new\r\nphotodelay=17\r\nLogo=\r\n\r\n; next\r\n[Other]\r\nx=1\r\n");

  // A new section, and a file that does not exist yet.
  IniFile fresh(dir / "fresh.ini");
  // Without a file, the section is created and its entries are written in the order given.
  fresh.WriteStrings("Settings", {{"A", "1"}, {"B", "2"}});
  EXPECT_EQ(ReadBytes(dir / "fresh.ini"), "[Settings]\nA=1\nB=2\n");
}

// Each call has one bad item after a good one: a key with '=', a value with a line break, or a
// section name with ']'. The file stays unchanged, so the valid first entry is never written
// either.
TEST(IniFile, SeveralKeysAtOnceWriteNothingWhenOneWouldBreakTheFile) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "[S]\nk=v\n");
  IniFile ini(dir / "a.ini");
  EXPECT_THROW(ini.WriteStrings("S", {{"k", "w"}, {"a=b", "v"}}), Error);
  EXPECT_THROW(ini.WriteStrings("S", {{"k", "w"}, {"j", "line\n[Settings]"}}), Error);
  EXPECT_THROW(ini.WriteStrings("a]b", {{"k", "w"}}), Error);
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[S]\nk=v\n");
}

// Each object reads what the other wrote, and a case-insensitive erase through one is seen by the
// other.
TEST(IniFile, TwoObjectsOnOneFileNeverDisagree) {
  TempDir dir;
  IniFile first(dir / "a.ini");
  IniFile second(dir / "a.ini");
  first.WriteString("Profiel", "Foto_breedte", "800");
  EXPECT_EQ(second.ReadString("Profiel", "Foto_breedte", ""), "800");
  second.WriteString("Profiel", "Foto_breedte", "1024");
  EXPECT_EQ(first.ReadString("Profiel", "Foto_breedte", ""), "1024");
  second.EraseSection("profiel");
  EXPECT_FALSE(first.SectionExists("Profiel"));
}

// EraseSection removes the matching header and every line up to the next header, including comment
// lines inside the section. Erasing a section that is not in the file leaves the file unchanged.
TEST(IniFile, EraseSectionRemovesItsLinesOnly) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "; top\n[Settings]\nA=1\n[Klein]\nFoto_breedte=320\n; inside\n[Groot]\nB=2\n");
  IniFile ini(dir / "a.ini");
  ini.EraseSection("KLEIN");
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "; top\n[Settings]\nA=1\n[Groot]\nB=2\n");
  ini.EraseSection("Missing");
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "; top\n[Settings]\nA=1\n[Groot]\nB=2\n");
}

// ReadSections trims header names, keeps file order, and lists names that differ only by case as
// separate entries.
TEST(IniFile, SectionNamesInFileOrder) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "[Settings]\n[ Klein ]\nx=1\n[Groot]\n[klein]\n");
  EXPECT_EQ(IniFile(dir / "a.ini").ReadSections(), (std::vector<std::string>{"Settings", "Klein", "Groot", "klein"}));
}

TEST(IniFile, SectionListStopsAt16384Bytes) {
  TempDir dir;
  std::string content;
  std::vector<std::string> expected;
  // Each name costs its length plus one zero, the list one final zero: 15 names of 1023
  // bytes and one of 1022 fill the 16384 bytes exactly; nothing after them fits.
  for (int i = 0; i < 15; ++i) {
    // The trailing letter 'A' + i keeps the fifteen long names distinct, so a dropped or repeated
    // name shows up in the comparison.
    expected.push_back(std::string(1022, 'a') + static_cast<char>('A' + i));
  }
  expected.push_back(std::string(1022, 'z'));
  for (const std::string& name : expected) content += "[" + name + "]\n";
  content += "[y]\n[w]\n";
  WriteBytes(dir / "a.ini", content);
  EXPECT_EQ(IniFile(dir / "a.ini").ReadSections(), expected);
}

// Neither path can be written: one is in a folder that does not exist, the other lies under a
// regular file. Each write must throw an Error with the Settings code and a message that names the
// path exactly.
TEST(IniFile, FailedWriteNamesTheFullPath) {
  TempDir dir;
  WriteBytes(dir / "plain-file", "x");
  for (const std::filesystem::path& path : {dir / "missing-folder" / "brixel.crp", dir / "plain-file" / "brixel.crp"}) {
    IniFile ini(path);
    try {
      ini.WriteString("Settings", "Host", "x");
      ADD_FAILURE() << "no error for " << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Settings);
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
    }
  }
}

// A relative path must be reported resolved against the working directory at the time of the
// write, which here is the temporary directory.
TEST(IniFile, RelativePathIsReportedInFull) {
  TempDir dir;
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  try {
    IniFile("missing/brixel.crp").EraseSection("x");  // nothing to erase: no write, no error
    IniFile("missing/brixel.crp").WriteString("S", "k", "v");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + (dir.Path() / "missing/brixel.crp").string());
  }
  // The working directory is restored so that later tests resolve relative paths as before.
  std::filesystem::current_path(old_cwd);
}

// Limits the size of files this process may write, so a write fails even for root.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending the
  // process through the signal's default action. Only the soft limit is lowered, and whether
  // setrlimit accepted it is kept for Active.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  // Restores the limit and then the handler; the test scopes this object so the limit is lifted
  // before the file is read back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  bool Active() const { return active_; }

 private:
  rlimit old_{};
  sighandler_t old_handler_ = nullptr;
  // False when setrlimit refused the new limit; the test then skips instead of reporting a
  // failure.
  bool active_ = false;
};

// Under a 64 KiB file size limit, writing a 256 KiB value must throw. The old content must survive
// byte for byte, and no other file may be left in the directory.
TEST(IniFile, FailedWriteLeavesTheOldFileIntact) {
  TempDir dir;
  const std::string before = "; mine\n[Settings]\nHost=abc\n";
  WriteBytes(dir / "a.ini", before);
  IniFile ini(dir / "a.ini");
  {
    FileSizeLimit limit(64 * 1024);
    // GTEST_SKIP leaves the test body at once, and the limit's destructor still runs on the way
    // out.
    if (!limit.Active()) GTEST_SKIP() << "cannot limit the file size";
    EXPECT_THROW(ini.WriteString("Settings", "EmailBody", std::string(256 * 1024, 'x')), Error);
  }
  EXPECT_EQ(ReadBytes(dir / "a.ini"), before);
  std::vector<std::string> left_over;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left_over.push_back(entry.path().filename());
  EXPECT_EQ(left_over, std::vector<std::string>{"a.ini"});
}

// The write is refused for values with LF, CR or NUL, keys with '=' or only blanks, and section
// names that contain ']' or are empty. Each refusal leaves the file unchanged.
TEST(IniFile, RefusesTextThatWouldBreakTheFile) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "[S]\nk=v\n");
  IniFile ini(dir / "a.ini");
  EXPECT_THROW(ini.WriteString("S", "k", "line\n[Settings]\nHost=evil"), Error);
  EXPECT_THROW(ini.WriteString("S", "k", "cr\r"), Error);
  EXPECT_THROW(ini.WriteString("S", "k", std::string("nul\0", 4)), Error);
  EXPECT_THROW(ini.WriteString("S", "a=b", "v"), Error);
  EXPECT_THROW(ini.WriteString("S", " ", "v"), Error);
  EXPECT_THROW(ini.WriteString("a]b", "k", "v"), Error);
  EXPECT_THROW(ini.WriteString("", "k", "v"), Error);
  // The check runs only if the call throws; the error must then carry InvalidArgument, not
  // Settings.
  try {
    ini.WriteString("S", "k", "x\ny");
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
  }
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[S]\nk=v\n");
}

}  // namespace
}  // namespace brixel
