// The rename decision and renames on disk that never replace or leave the folder.
#include "tools/ResultRename.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// `with_kept_extension` is an alternative name carrying the old extension; it stays empty when the
// answer has its own extension or the old name has none.
struct DecisionCase {
  const char* label;
  std::string_view old_name;
  std::string_view answer;
  RenameAction action;
  std::string_view new_name;
  std::string_view with_kept_extension = "";
};

class DecideRenameTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(DecideRenameTest, Decides) {
  const DecisionCase& c = GetParam();
  const RenameDecision d = DecideRename(c.old_name, c.answer);
  EXPECT_EQ(d.action, c.action);
  EXPECT_EQ(d.new_name, c.new_name);
  EXPECT_EQ(d.with_kept_extension, c.with_kept_extension);
}

using std::string_view_literals::operator""sv;

// Blanks around the answer are trimmed before comparing, so a name equal after trimming is no
// rename, but a change of case alone is one. A trailing dot or a leading dot counts as no
// extension, and the kept extension keeps its case ("JPG"). Any separator, "." or "..", or a NUL
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideRenameTest,
    testing::Values(
        DecisionCase{"Empty", "foto.jpg", "", RenameAction::None, ""},
        DecisionCase{"OnlyBlanks", "foto.jpg", "  \t ", RenameAction::None, ""},
        DecisionCase{"SameName", "foto.jpg", "foto.jpg", RenameAction::None, ""},
        DecisionCase{"SameNameWithBlanks", "foto.jpg", "  foto.jpg ", RenameAction::None, ""},
        DecisionCase{"CaseOnly", "foto.jpg", "Foto.jpg", RenameAction::Rename, "Foto.jpg"},
        DecisionCase{"Trimmed", "foto.jpg", "  vakantie 1.jpg\t", RenameAction::Rename, "vakantie 1.jpg"},
        DecisionCase{"NewExtension", "foto.jpg", "foto.jpeg", RenameAction::Rename, "foto.jpeg"},
        DecisionCase{"NoExtension", "foto.jpg", "strand", RenameAction::Rename, "strand", "strand.jpg"},
        DecisionCase{"TrailingDot", "foto.JPG", "strand.", RenameAction::Rename, "strand.", "strand.JPG"},
        DecisionCase{"OnlyADotName", "foto.jpg", ".strand", RenameAction::Rename, ".strand", ".strand.jpg"},
        DecisionCase{"OldNameWithoutExtension", "foto", "strand", RenameAction::Rename, "strand", ""},
        DecisionCase{"ParentPath", "foto.jpg", "../x", RenameAction::Refused, ""},
        DecisionCase{"SubFolder", "foto.jpg", "a/b", RenameAction::Refused, ""},
        DecisionCase{"AbsolutePath", "foto.jpg", "/etc/passwd", RenameAction::Refused, ""},
        DecisionCase{"Backslash", "foto.jpg", "a\\b.jpg", RenameAction::Refused, ""},
        DecisionCase{"Dot", "foto.jpg", ".", RenameAction::Refused, ""},
        DecisionCase{"DotDot", "foto.jpg", " .. ", RenameAction::Refused, ""},
        DecisionCase{"Nul", "foto.jpg", "a\0b.jpg"sv, RenameAction::Refused, ""}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.label); });

// Each test gets a fresh temporary folder holding foto.jpg; the folder and everything in it go
// away when the fixture does.
class RenameInFolderTest : public testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir_ / "foto.jpg", "photo bytes"); }
  TempDir dir_;
};

TEST_F(RenameInFolderTest, RenamesAndKeepsTheContent) {
  EXPECT_TRUE(RenameInFolder(dir_.Path(), "foto.jpg", "vakantie.jpg"));
  EXPECT_FALSE(fs::exists(dir_ / "foto.jpg"));
  EXPECT_EQ(ReadBytes(dir_ / "vakantie.jpg"), "photo bytes");
}

// Checked through the folder listing rather than `exists`, since on a case-insensitive file system
// both spellings would exist.
TEST_F(RenameInFolderTest, CaseOnlyRenameIsCarriedOut) {
  ASSERT_TRUE(RenameInFolder(dir_.Path(), "foto.jpg", "Foto.jpg"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Foto.jpg"});
}

// On a file system with neither the no-replace rename nor hard links (exFAT through FUSE,
// some network shares) the rename looks for an existing name and then renames plainly; the
// same existing-name refusal holds there. None of the file systems these tests run on lacks
// both, so that path is not exercised here.
TEST_F(RenameInFolderTest, ExistingNameFailsAndBothFilesStay) {
  WriteBytes(dir_ / "ander.jpg", "other bytes");
  EXPECT_FALSE(RenameInFolder(dir_.Path(), "foto.jpg", "ander.jpg"));
  EXPECT_EQ(ReadBytes(dir_ / "foto.jpg"), "photo bytes");
  EXPECT_EQ(ReadBytes(dir_ / "ander.jpg"), "other bytes");
}

// The second rename starts from the first one's result name, and the content is carried through
// both.
TEST_F(RenameInFolderTest, TwiceInARowStartsFromTheFirstResult) {
  ASSERT_TRUE(RenameInFolder(dir_.Path(), "foto.jpg", "een.jpg"));
  ASSERT_TRUE(RenameInFolder(dir_.Path(), "een.jpg", "twee.png"));
  EXPECT_EQ(ReadBytes(dir_ / "twee.png"), "photo bytes");
  EXPECT_FALSE(fs::exists(dir_ / "een.jpg"));
}

// `NameTaken` is kept apart from `Failed`, which covers both a missing source and a refused name;
// after all three failures both files are untouched, and a valid rename still succeeds.
TEST_F(RenameInFolderTest, OutcomeSaysWhyNothingWasRenamed) {
  WriteBytes(dir_ / "ander.jpg", "other bytes");
  EXPECT_EQ(RenameFileInFolder(dir_.Path(), "foto.jpg", "ander.jpg"), RenameOutcome::NameTaken);
  EXPECT_EQ(RenameFileInFolder(dir_.Path(), "weg.jpg", "nieuw.jpg"), RenameOutcome::Failed);
  EXPECT_EQ(RenameFileInFolder(dir_.Path(), "foto.jpg", "../x.jpg"), RenameOutcome::Failed);
  EXPECT_EQ(ReadBytes(dir_ / "foto.jpg"), "photo bytes");
  EXPECT_EQ(ReadBytes(dir_ / "ander.jpg"), "other bytes");
  EXPECT_EQ(RenameFileInFolder(dir_.Path(), "foto.jpg", "nieuw.jpg"), RenameOutcome::Renamed);
}

TEST_F(RenameInFolderTest, MissingFileFails) {
  EXPECT_FALSE(RenameInFolder(dir_.Path(), "weg.jpg", "nieuw.jpg"));
  EXPECT_FALSE(fs::exists(dir_ / "nieuw.jpg"));
}

// Each bad name is tried as the new name from the folder; from `sub`, an old name reaching up with
// "../" is refused as well.
TEST_F(RenameInFolderTest, NamesLeavingTheFolderAreRefused) {
  fs::create_directory(dir_ / "sub");
  for (const std::string bad : {"../x.jpg", "sub/x.jpg", ".", "..", "", "a\\b"}) {
    EXPECT_FALSE(RenameInFolder(dir_ / "sub", "../foto.jpg", "x.jpg")) << bad;
    EXPECT_FALSE(RenameInFolder(dir_.Path(), "foto.jpg", bad)) << bad;
  }
  EXPECT_EQ(ReadBytes(dir_ / "foto.jpg"), "photo bytes");
  // Nothing may appear above the temporary folder or inside `sub`.
  EXPECT_FALSE(fs::exists(dir_.Path().parent_path() / "x.jpg"));
  EXPECT_FALSE(fs::exists(dir_ / "sub" / "x.jpg"));
}

// Same old and new name counts as no rename: false, and the file is left as it was.
TEST_F(RenameInFolderTest, SameNameIsNoRename) {
  EXPECT_FALSE(RenameInFolder(dir_.Path(), "foto.jpg", "foto.jpg"));
  EXPECT_EQ(ReadBytes(dir_ / "foto.jpg"), "photo bytes");
}

}  // namespace
}  // namespace brixel
