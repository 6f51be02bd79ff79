// Tests of the folder scan and the exact-name photo finder on real folders.
#include "selection/PhotoFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

std::vector<PhotoFile> Scan(const fs::path& folder, bool with_sub_folders) {
  std::vector<PhotoFile> photos;
  ScanFolderPhotos(folder, with_sub_folders, [&](const PhotoFile& p) {
    photos.push_back(p);
    return true;
  });
  return photos;
}

std::set<std::string> Paths(const std::vector<PhotoFile>& photos) {
  std::set<std::string> paths;
  for (const auto& p : photos) paths.insert(p.folder + p.file_name);
  return paths;
}

// A folder tree with photos, non-photos, hidden entries, a special file and a link loop.
class ScanFolderPhotosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "a.jpg", "12345");
    WriteBytes(dir_ / "b.JPEG", "x");
    WriteBytes(dir_ / "c.gif", "x");
    WriteBytes(dir_ / ".verborgen.bmp", "x");  // hidden files are photos like any other
    WriteBytes(dir_ / "note.txt", "x");
    WriteBytes(dir_ / "a.jpg.bak", "x");
    WriteBytes(dir_ / "plaatje.png", "x");
    WriteBytes(dir_ / "scan.tif", "x");
    fs::create_directory(dir_ / "map.jpg");  // a folder with a photo's name is no photo
    ASSERT_EQ(mkfifo((dir_ / "pijp.jpg").c_str(), 0600), 0);
    WriteBytes(dir_ / "sub" / "d.bmp", "x");
    WriteBytes(dir_ / "sub" / "deeper" / "e.jpgx", "x");
    WriteBytes(dir_ / "sub2" / "f.jpg", "x");
    WriteBytes(dir_ / ".hidden" / "g.jpg", "x");
    fs::create_directory_symlink(dir_.Path(), dir_ / "lus");  // would loop if followed
    root_ = dir_.Path().string() + "/";
  }

  TempDir dir_;
  std::string root_;
};

TEST_F(ScanFolderPhotosTest, WithoutSubFoldersTakesTheFolderOwnPhotosOnly) {
  const std::vector<PhotoFile> photos = Scan(dir_.Path(), false);
  EXPECT_EQ(Paths(photos), (std::set<std::string>{root_ + "a.jpg", root_ + "b.JPEG", root_ + "c.gif",
                                                   root_ + ".verborgen.bmp", root_ + "plaatje.png"}));
  const auto a = std::find_if(photos.begin(), photos.end(), [](const PhotoFile& p) { return p.file_name == "a.jpg"; });
  ASSERT_NE(a, photos.end());
  EXPECT_EQ(a->size_bytes, 5u);
}

TEST_F(ScanFolderPhotosTest, WithSubFoldersGoesDepthFirstAfterTheFolderOwnPhotos) {
  const std::vector<PhotoFile> photos = Scan(dir_.Path(), true);
  EXPECT_EQ(Paths(photos),
            (std::set<std::string>{root_ + "a.jpg", root_ + "b.JPEG", root_ + "c.gif", root_ + ".verborgen.bmp",
                                   root_ + "plaatje.png", root_ + "sub/d.bmp", root_ + "sub/deeper/e.jpgx", root_ + "sub2/f.jpg"}));

  // The folders in the order they were met, each listed once per uninterrupted run. The
  // file system decides whether "sub" or "sub2" comes first, but a sub-tree is always
  // finished before the next one begins, and the folder's own photos come first.
  std::vector<std::string> folders;
  for (const auto& p : photos) {
    if (folders.empty() || folders.back() != p.folder) folders.push_back(p.folder);
  }
  const std::vector<std::string> sub_first{root_, root_ + "sub/", root_ + "sub/deeper/", root_ + "sub2/"};
  const std::vector<std::string> sub2_first{root_, root_ + "sub2/", root_ + "sub/", root_ + "sub/deeper/"};
  EXPECT_TRUE(folders == sub_first || folders == sub2_first) << ::testing::PrintToString(folders);
}

TEST_F(ScanFolderPhotosTest, FolderGivenWithTrailingSlashIsNotDoubled) {
  for (const auto& p : Scan(root_, false)) EXPECT_EQ(p.folder, root_);
}

TEST_F(ScanFolderPhotosTest, CallbackStopsTheWholeScan) {
  int calls = 0;
  ScanFolderPhotos(dir_.Path(), true, [&](const PhotoFile&) { return ++calls < 1; });
  EXPECT_EQ(calls, 1);

  // Stopping inside a sub-folder also ends the walk of the folders after it.
  std::vector<std::string> seen;
  ScanFolderPhotos(dir_.Path(), true, [&](const PhotoFile& p) {
    seen.push_back(p.folder + p.file_name);
    return p.folder == root_;
  });
  ASSERT_EQ(seen.size(), 6u);  // the five own photos, then the first sub-folder photo
  EXPECT_NE(seen.back().rfind(root_ + "sub", 0), std::string::npos);
}

// A stop asked from outside (the window closing) ends the walk at the next folder entry,
// whatever the callback answers and however few photos are left to find.
TEST_F(ScanFolderPhotosTest, StopFlagEndsTheScanAtTheNextEntry) {
  std::atomic<bool> stop{true};
  int calls = 0;
  ScanFolderPhotos(dir_.Path(), true, [&](const PhotoFile&) { return ++calls > 0; }, &stop);
  EXPECT_EQ(calls, 0);

  stop = false;
  ScanFolderPhotos(dir_.Path(), true, [&](const PhotoFile&) {
    stop = true;
    return ++calls > 0;  // the callback would go on
  }, &stop);
  EXPECT_EQ(calls, 1);
}

TEST_F(ScanFolderPhotosTest, MissingOrUnreadableFoldersArePassedOverSilently) {
  EXPECT_TRUE(Scan(dir_ / "bestaat-niet", true).empty());
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::permissions(dir_ / "sub", fs::perms::none);
  const std::set<std::string> paths = Paths(Scan(dir_.Path(), true));
  EXPECT_EQ(paths.count(root_ + "sub2/f.jpg"), 1u);
  EXPECT_EQ(paths.count(root_ + "sub/d.bmp"), 0u);
  fs::permissions(dir_ / "sub", fs::perms::owner_all);
}

TEST(FindPhotoFilesTest, MasksMatchFilesOfTheFolderWithExactPhotoExtensions) {
  TempDir dir;
  for (const char* name : {"a.jpg", "b.jpeg", "c.GIF", "d.bmp", "e.jpg2", "f.png", "[a].jpg", "g.txt"}) {
    WriteBytes(dir / name, "123");
  }
  WriteBytes(dir / "sub" / "h.jpg", "x");
  fs::create_directory(dir / "map.jpg");
  const std::string folder = dir.Path().string() + "/";

  const struct {
    const char* mask;
    std::set<std::string> names;
  } cases[] = {
      {"a.jpg", {"a.jpg"}},
      {"A.JPG", {}},  // file names are case-sensitive here
      {"c.GIF", {"c.GIF"}},
      {"e.jpg2", {}},  // the finder takes exact photo extensions only
      {"f.png", {"f.png"}},
      {"g.txt", {}},
      {"ontbreekt.jpg", {}},
      {"map.jpg", {}},  // folders are never rows
      {"sub/h.jpg", {}},  // sub-folders are not searched
      {"[a].jpg", {"[a].jpg"}},  // brackets are plain characters
      {"*.jpg", {"a.jpg", "[a].jpg"}},
      {"?.*", {"a.jpg", "b.jpeg", "c.GIF", "d.bmp", "f.png"}},
      {"*", {"a.jpg", "b.jpeg", "c.GIF", "d.bmp", "f.png", "[a].jpg"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> names;
    for (const PhotoFile& p : FindPhotoFiles(dir.Path(), c.mask)) {
      names.insert(p.file_name);
      EXPECT_EQ(p.folder, folder);
      EXPECT_EQ(p.size_bytes, 3u);
    }
    EXPECT_EQ(names, c.names) << "mask " << c.mask;
  }
}

TEST(FindPhotoFilesTest, EveryCallListsTheFileAgain) {
  TempDir dir;
  WriteBytes(dir / "a.jpg", "x");
  // No duplicate test: a caller that asks twice gets the row twice.
  EXPECT_EQ(FindPhotoFiles(dir.Path(), "a.jpg").size() + FindPhotoFiles(dir.Path(), "a.jpg").size(), 2u);
  EXPECT_TRUE(FindPhotoFiles(dir / "ontbreekt", "*.jpg").empty());
}

}  // namespace
}  // namespace brixel
