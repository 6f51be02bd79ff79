// Replacing a file in one step: through symbolic links, and nothing changed on failure.
#include <gtest/gtest.h>

#include <functional>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Lays out links in `dir` and returns the path to write; `real` is the file the write must
// end up in.
struct LinkCase {
  // Becomes the name of each test instance through the lambda at the end of
  // INSTANTIATE_TEST_SUITE_P, so it must be a valid test name with no spaces.
  const char* name;
  // Lays out the files inside a fresh temporary folder and returns the path to write. That path
  // must be a symbolic link, because the test calls read_symlink on it before writing.
  std::function<fs::path(const fs::path& dir)> make;
  const char* real;  // relative to dir
  // False only for the dangling link, where the write itself creates the real file, so there are
  // no earlier permission bits to compare.
  bool real_existed;
};

class AtomicFileLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(AtomicFileLinkTest, ReplacesTheFileTheLinkPointsTo) {
  TempDir dir;
  const fs::path written = GetParam().make(dir.Path());
  const fs::path real = dir / GetParam().real;
  // The link text is recorded before the write so that the check after it proves the same link
  // survived, not merely some link.
  const fs::path link_points_to = fs::read_symlink(written);

  WriteFileAtomically(written, std::string_view("nieuw"));

  // symlink_status does not follow the link. Plain status would report the target's regular file
  // and would miss a link that had been turned into a regular file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(written))) << "the link was replaced by a regular file";
  EXPECT_EQ(fs::read_symlink(written), link_points_to);
  EXPECT_EQ(ReadBytes(real), "nieuw");
  EXPECT_EQ(ReadBytes(written), "nieuw");
  // No temporary file is left in either folder.
  for (const fs::path& folder : {written.parent_path(), real.parent_path()}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Any name starting with '.' counts as a leftover temporary file, so none of the fixture
      // files in these cases may start with a dot.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
  // The permission check only makes sense when RealFile set the bits to owner read and write
  // before the write.
  if (GetParam().real_existed) {
    // The real file keeps its own permission bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

// Writes "oud" and sets the mode to owner read and write only, which are the bits the tests
// compare afterwards. It returns the full path so that the path can serve as the link text.
fs::path RealFile(const fs::path& dir, const char* name) {
  WriteBytes(dir / name, "oud");
  fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write);
  return dir / name;
}

INSTANTIATE_TEST_SUITE_P(
    Links, AtomicFileLinkTest,
    testing::Values(LinkCase{"AbsoluteLink",
                             [](const fs::path& dir) {
                               // The link text is the full path RealFile returned, so resolving it
                               // does not depend on the link's own folder.
                               fs::create_symlink(RealFile(dir, "brixel.crp"), dir / "link.crp");
                               return dir / "link.crp";
                             },
                             "brixel.crp", true},
                    LinkCase{"RelativeLinkIntoAnotherFolder",
                             [](const fs::path& dir) {
                               fs::create_directories(dir / "fotos");
                               fs::create_directories(dir / "echt");
                               RealFile(dir / "echt", "strand.jpg");
                               // The relative link text is resolved from the link's folder "fotos"
                               // and not from the working folder. The written file and the real
                               // file therefore sit in different folders, and both folders get the
                               // temporary-file check.
                               fs::create_symlink("../echt/strand.jpg", dir / "fotos" / "strand.jpg");
                               return dir / "fotos" / "strand.jpg";
                             },
                             "echt/strand.jpg", true},
                    LinkCase{"ChainOfLinks",
                             [](const fs::path& dir) {
                               RealFile(dir, "duin.jpg");
                               fs::create_symlink("duin.jpg", dir / "tussen.jpg");
                               // The chain is voor → tussen → duin. read_symlink only reads one
                               // hop, so the test checks that "tussen.jpg" is still voor's target,
                               // while the data must land two hops away in duin.jpg.
                               fs::create_symlink("tussen.jpg", dir / "voor.jpg");
                               return dir / "voor.jpg";
                             },
                             "duin.jpg", true},
                    LinkCase{"LinkToAFileNotYetMade",
                             [](const fs::path& dir) {
                               // The target does not exist yet, so the write has to create
                               // nog_niet.crp and keep link.crp as a link.
                               fs::create_symlink("nog_niet.crp", dir / "link.crp");
                               return dir / "link.crp";
                             },
                             "nog_niet.crp", false}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(AtomicFile, LinkLoopFailsNamingTheTargetAndChangesNothing) {
  TempDir dir;
  // The links a → b → a form a loop that no resolution can end.
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  try {
    WriteFileAtomically(dir / "a", std::string_view("nieuw"));
    // This is reached only if the write returned normally; an exception of a type other than Error
    // would propagate and also fail the test.
    FAIL() << "a link loop was written through";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    // The message must contain the path exactly as it was passed in, "a", not the other link of
    // the loop.
    EXPECT_NE(std::string(e.what()).find((dir / "a").string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "a")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "b")));
  // There must be exactly two entries, the two links, with no temporary file and no created target
  // left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(AtomicFile, ReplacesAPlainFileAndKeepsItsBits) {
  TempDir dir;
  const fs::path file = RealFile(dir.Path(), "foto.jpg");
  WriteFileAtomically(file, std::string_view("nieuw"));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(ReadBytes(file), "nieuw");
  // Without a link involved, the replacement must still keep the owner read and write mode that
  // RealFile set.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace brixel
