// brixel-batch end to end: the program is run as the shell would run it, on photos the
// tests write, and its files, report lines and exit status are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"
#include "support/PhotoMetadata.h"
#include "support/PictureEncoders.h"
#include "support/TestPaths.h"

// Passed to posix_spawn so that the child inherits the test's own environment.
extern char** environ;

namespace brixel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// status stays -1 when the program could not be started or did not end with a normal exit (for
// instance when a signal killed it).
struct RunResult {
  int status = -1;
  std::string out;
  std::vector<std::string> report;  // stderr, line by line
  std::string err;
};

// Runs `program` with `args` (standard input empty), in `folder` when one is given.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& folder = {}) {
  // The child writes stdout and stderr to files in a temporary folder, and these are read only
  // after it has ended.
  test::TempDir capture;
  const std::string out_path = (capture / "stdout").string(), err_path = (capture / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is /dev/null, so the program can never wait for typed input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // O_TRUNC with mode 0600 gives fresh files that only the test's user can read.
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Changes the working folder for the child only; the test process keeps its own.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // posix_spawn needs non-const char*. argv_text owns the strings and must outlive the spawn call.
  for (std::string& a : argv_text) argv.push_back(a.data());
  // argv must end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  // posix_spawn returns an error number instead of setting errno; nonzero means the child never
  // ran.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // ADD_FAILURE records the failure and lets the test go on. The result keeps status -1, so the
  // caller's status check fails too.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return result;
  }
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  // A child ended by a signal gives -1, so it can never pass as a 0, 1 or 2 exit.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.out = test::ReadBytes(out_path);
  result.err = test::ReadBytes(err_path);
  std::istringstream lines(result.err);
  // Splits stderr on '\n'. A final newline adds no empty line, and any '\r' stays part of its
  // line.
  for (std::string line; std::getline(lines, line);) result.report.push_back(line);
  return result;
}

// Runs brixel-batch with `args`, in `folder` when one is given.
RunResult RunBatch(const std::vector<std::string>& args, const fs::path& folder = {}) {
  // BRIXEL_BATCH_EXE is the program path that the build defines.
  return RunProgram(BRIXEL_BATCH_EXE, args, folder);
}

// mt19937 gives the same sequence for a given seed, so equal arguments give identical pixels;
// different seeds give different photos.
Raster Photo(int width, int height, std::uint32_t seed) {
  std::mt19937 random(seed);
  Raster picture(width, height);
  // Smooth colours with a little noise, like a photo rather than static.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // (x * 255) / width never reaches 255. For width 300, x = 299 gives 254.
      const auto r = static_cast<std::uint8_t>((x * 255) / width);
      const auto g = static_cast<std::uint8_t>((y * 255) / height);
      // Blue lies in 96..159 (the remainder 0..63 plus 96).
      const auto b = static_cast<std::uint8_t>(random() % 64 + 96);
      picture.At(x, y) = MakeArgb(255, r, g, b);
    }
  }
  return picture;
}

// A 1 x 1 GIF of one red pixel: two-colour global map, LZW codes clear, 0, end.
Bytes RedPixelGif() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0,
          1,   0,   0,   2,   2,   0x44, 0x01, 0, 0x3B};
}

// WriteBytes takes a string, so the bytes are copied into one.
void Write(const fs::path& path, const Bytes& bytes) {
  test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  // directory_iterator gives no set order, so the names are sorted before they are compared.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Photos of all four kinds, each a different shape so the outputs can be told apart.
std::vector<fs::path> MakeKinds(const fs::path& folder) {
  Write(folder / "beach.jpg", EncodeJpeg(Photo(300, 200, 1), 92));
  Write(folder / "logo.png", EncodePng(Photo(100, 100, 2), false));
  Write(folder / "dot.gif", RedPixelGif());
  Write(folder / "scan.bmp", EncodeBmp(Photo(200, 400, 3)));
  // Returned in input order. Tests index the report lines, and the expected targets, by this
  // order.
  return {folder / "beach.jpg", folder / "logo.png", folder / "dot.gif", folder / "scan.bmp"};
}

// The options come first and the photos follow, in the order given.
std::vector<std::string> Args(std::vector<std::string> options, const std::vector<fs::path>& files) {
  for (const fs::path& f : files) options.push_back(f.string());
  return options;
}

TEST(BatchCliTest, ConvertsAllFourKindsIntoANewFolder) {
  test::TempDir dir;
  const std::vector<fs::path> files = MakeKinds(dir / "in");
  // None of these three folder levels exists beforehand; the program has to create them all.
  const fs::path out = dir / "made" / "on" / "demand";
  const RunResult run = RunBatch(Args({"-o", out.string(), "-W", "150", "-q", "85"}, files));
  ASSERT_EQ(run.status, 0) << run.err;

  // Only the width is fixed at 150, so the height follows the shape. 300x200 gives 150x100, the
  // 100x100 and 1x1 photos are enlarged to 150x150, and 200x400 gives 150x300.
  const std::vector<std::pair<std::string, std::pair<int, int>>> expected = {
      {"beach.jpg", {150, 100}}, {"logo.jpg", {150, 150}}, {"dot.jpg", {150, 150}}, {"scan.jpg", {150, 300}}};
  // One report line per photo, in input order, plus the summary line.
  ASSERT_EQ(run.report.size(), 5u) << run.err;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const fs::path target = out / expected[i].first;
    EXPECT_EQ(run.report[i], "converted " + files[i].string() + " -> " + target.string());
    const Raster result = DecodeImageFile(target);
    EXPECT_EQ(result.width, expected[i].second.first) << target;
    EXPECT_EQ(result.height, expected[i].second.second) << target;
  }
  EXPECT_EQ(run.report[4], "4 photos: 4 converted, 0 skipped, 0 failed");
  EXPECT_EQ(FolderContents(out), (std::vector<std::string>{"beach.jpg", "dot.jpg", "logo.jpg", "scan.jpg"}));
  // The enlarged red pixel stays red.
  const Raster dot = DecodeImageFile(out / "dot.jpg");
  // (75, 75) is the middle of the 150x150 result.
  EXPECT_GT(RedOf(dot.At(75, 75)), 240);
  EXPECT_LT(GreenOf(dot.At(75, 75)), 15);
}

// Left half opaque blue, right half fully transparent.
Raster HalfTransparent(int width, int height) {
  Raster picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = x < width / 2 ? MakeArgb(255, 0, 0, 255) : MakeArgb(0, 0, 0, 0);
  }
  return picture;
}

TEST(BatchCliTest, ConvertsHeicWebpAndAvifPhotos) {
  test::TempDir dir;
  const fs::path in = dir / "in";
  Write(in / "phone.HEIC",
        test::EncodeWithTool({"heif-enc", "-q", "80", "{in0}", "-o", "{out}"}, {Photo(300, 200, 4)}));
  Write(in / "web.webp",
        test::EncodeWithTool({"cwebp", "-quiet", "{in0}", "-o", "{out}"}, {Photo(200, 400, 5)}));
  // Two frames make an animated WebP. It still gives one JPEG with the frames' 3:2 shape: 120x80
  // becomes 150x100.
  Write(in / "moving.webp", test::EncodeWithTool({"img2webp", "-lossy", "{in0}", "{in1}", "-o", "{out}"},
                                                 {Photo(120, 80, 6), Photo(120, 80, 7)}));
  Write(in / "sticker.avif",
        test::EncodeWithTool({"avifenc", "-s", "8", "{in0}", "{out}"}, {HalfTransparent(100, 100)}));
  const Bytes heic = test::EncodeWithTool({"heif-enc", "{in0}", "-o", "{out}"}, {Photo(64, 64, 8)});
  // Dropping the last 10 bytes leaves a HEIC that cannot be decoded, so that photo must fail.
  Write(in / "cut.heic", Bytes(heic.begin(), heic.end() - 10));
  const std::vector<fs::path> files = {in / "phone.HEIC", in / "web.webp", in / "moving.webp",
                                       in / "sticker.avif", in / "cut.heic"};
  const fs::path out = dir / "out";
  // Red background ($00BBGGRR).
  const RunResult run = RunBatch(Args({"-o", out.string(), "-W", "150", "-b", "$000000FF"}, files));
  // Exit status 1 because one photo failed while the others converted.
  EXPECT_EQ(run.status, 1) << run.err;

  // The upper-case ".HEIC" extension still gives the lower-case target name phone.jpg.
  const std::vector<std::pair<std::string, std::pair<int, int>>> expected = {{"phone.jpg", {150, 100}},
                                                                             {"web.jpg", {150, 300}},
                                                                             {"moving.jpg", {150, 100}},
                                                                             {"sticker.jpg", {150, 150}}};
  ASSERT_EQ(run.report.size(), 6u) << run.err;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const fs::path target = out / expected[i].first;
    EXPECT_EQ(run.report[i], "converted " + files[i].string() + " -> " + target.string());
    const Raster result = DecodeImageFile(target);
    EXPECT_EQ(result.width, expected[i].second.first) << target;
    EXPECT_EQ(result.height, expected[i].second.second) << target;
  }
  // rfind(prefix, 0) == 0 checks that the line starts with the prefix. The rest of the message
  // comes from the decoder and is not pinned.
  EXPECT_EQ(run.report[4].rfind("failed " + files[4].string() + ": HEIF data is damaged: ", 0), 0u)
      << run.report[4];
  EXPECT_EQ(run.report[5], "5 photos: 4 converted, 0 skipped, 1 failed");
  // A failed photo leaves no target behind.
  EXPECT_FALSE(fs::exists(out / "cut.jpg"));

  // The sticker's transparent half shows the red background, its opaque half stays blue.
  const Raster sticker = DecodeImageFile(out / "sticker.jpg");
  // In the 150x150 result, x = 120 lies in the formerly transparent right half and x = 30 in the
  // opaque blue left half.
  EXPECT_GT(RedOf(sticker.At(120, 75)), 230);
  EXPECT_LT(BlueOf(sticker.At(120, 75)), 25);
  EXPECT_GT(BlueOf(sticker.At(30, 75)), 230);
  EXPECT_LT(RedOf(sticker.At(30, 75)), 25);
}

TEST(BatchCliTest, BackgroundColourFillsBesideTheFittedPhoto) {
  test::TempDir dir;
  // A 50x200 photo fitted into a 200x100 box is 25 pixels wide. The result still has the box's
  // full size, with the background beside the photo.
  Write(dir / "tall.bmp", EncodeBmp(Photo(50, 200, 4)));
  const RunResult run = RunBatch({"-o", (dir / "out").string(), "-W", "200", "-H", "100", "-b", "clBlue",
                                  (dir / "tall.bmp").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const Raster result = DecodeImageFile(dir / "out" / "tall.jpg");
  ASSERT_EQ(result.width, 200);
  ASSERT_EQ(result.height, 100);
  // Pixel (10, 50) lies beside the fitted photo, so it must be the clBlue background.
  const std::uint32_t side = result.At(10, 50);
  EXPECT_LT(RedOf(side), 10);
  EXPECT_LT(GreenOf(side), 10);
  EXPECT_GT(BlueOf(side), 245);
}

TEST(BatchCliTest, ExistingTargetIsSkippedUnlessOverwriting) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(60, 40, 5)));
  fs::create_directories(dir / "out");
  test::WriteBytes(dir / "out" / "a.jpg", "keep me");

  const RunResult skipped = RunBatch({"-o", (dir / "out").string(), "-W", "30", (dir / "a.bmp").string()});
  // A skip alone already gives exit status 1, and the existing file keeps its bytes.
  EXPECT_EQ(skipped.status, 1);
  ASSERT_EQ(skipped.report.size(), 2u) << skipped.err;
  EXPECT_EQ(skipped.report[0], "skipped " + (dir / "a.bmp").string() + ": " + (dir / "out" / "a.jpg").string() +
                                   " already exists (--overwrite replaces it)");
  // With one photo the summary says "1 photo", in the singular.
  EXPECT_EQ(skipped.report[1], "1 photo: 0 converted, 1 skipped, 0 failed");
  EXPECT_EQ(test::ReadBytes(dir / "out" / "a.jpg"), "keep me");

  const RunResult replaced =
      RunBatch({"-o", (dir / "out").string(), "-W", "30", "--overwrite", (dir / "a.bmp").string()});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(DecodeImageFile(dir / "out" / "a.jpg").width, 30);
  // After the replacement only a.jpg remains, so no temporary file is left in the folder.
  EXPECT_EQ(FolderContents(dir / "out"), (std::vector<std::string>{"a.jpg"}));
}

TEST(BatchCliTest, SecondPhotoWithTheSameOutputNameCountsAsExisting) {
  test::TempDir dir;
  // Two sources with the same stem in different folders map to the same target, same.jpg.
  Write(dir / "one" / "same.bmp", EncodeBmp(Photo(60, 30, 6)));
  Write(dir / "two" / "same.png", EncodePng(Photo(30, 60, 7), false));
  const std::vector<fs::path> files = {dir / "one" / "same.bmp", dir / "two" / "same.png"};
  const fs::path out = dir / "out";

  const RunResult run = RunBatch(Args({"-o", out.string(), "-W", "30", "-j", "2"}, files));
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.report.size(), 3u) << run.err;
  EXPECT_EQ(run.report[0], "converted " + files[0].string() + " -> " + (out / "same.jpg").string());
  EXPECT_EQ(run.report[1], "skipped " + files[1].string() + ": " + (out / "same.jpg").string() +
                               " is the target of an earlier photo (--overwrite replaces it)");
  // Height 15 is the first photo's result (60x30 at width 30), so with two jobs the earlier photo
  // in input order still claims the name.
  EXPECT_EQ(DecodeImageFile(out / "same.jpg").height, 15);

  // With --overwrite the later photo replaces the earlier one's result, whatever the jobs.
  fs::remove_all(out);
  const RunResult both = RunBatch(Args({"-o", out.string(), "-W", "30", "-j", "2", "--overwrite"}, files));
  EXPECT_EQ(both.status, 0) << both.err;
  // Height 60 is the second photo's result (30x60 at width 30): with --overwrite the later photo's
  // result is the one that remains.
  EXPECT_EQ(DecodeImageFile(out / "same.jpg").height, 60);
}

TEST(BatchCliTest, FailedPhotosAreReportedInOrderAndLeaveNoFile) {
  test::TempDir dir;
  Write(dir / "good1.bmp", EncodeBmp(Photo(40, 40, 8)));
  test::WriteBytes(dir / "notes.jpg", "these are not pixels");
  Bytes truncated = EncodeJpeg(Photo(200, 200, 9), 90);
  // Keeps only the first third of the JPEG.
  truncated.resize(truncated.size() / 3);
  Write(dir / "cut.jpg", truncated);
  Write(dir / "good2.png", EncodePng(Photo(40, 20, 10), false));
  const std::vector<fs::path> files = {dir / "good1.bmp", dir / "notes.jpg", dir / "cut.jpg", dir / "good2.png",
                                       dir / "missing.jpg"};
  const fs::path out = dir / "out";

  // With three jobs the report must still follow input order.
  const RunResult run = RunBatch(Args({"-o", out.string(), "-H", "20", "-j", "3"}, files));
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.report.size(), 6u) << run.err;
  EXPECT_EQ(run.report[0], "converted " + files[0].string() + " -> " + (out / "good1.jpg").string());
  EXPECT_EQ(run.report[1], "failed " + files[1].string() +
                               ": not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)");
  EXPECT_EQ(run.report[2].rfind("failed " + files[2].string() + ": ", 0), 0u) << run.report[2];
  EXPECT_EQ(run.report[3], "converted " + files[3].string() + " -> " + (out / "good2.jpg").string());
  // The reason ends in the system's text for a missing file.
  EXPECT_EQ(run.report[4], "failed " + files[4].string() + ": Cannot open the file: No such file or directory");
  EXPECT_EQ(run.report[5], "5 photos: 2 converted, 0 skipped, 3 failed");
  // No target and no temporary file for the failures.
  EXPECT_EQ(FolderContents(out), (std::vector<std::string>{"good1.jpg", "good2.jpg"}));
}

// The output folder is the photo's own folder, so the target is the source itself. Even with
// --overwrite it is refused and the bytes stay as they were.
TEST(BatchCliTest, SourceItselfAsTargetIsRefusedAndKept) {
  test::TempDir dir;
  const Bytes original = EncodeJpeg(Photo(64, 48, 11), 90);
  Write(dir / "photo.jpg", original);
  const RunResult run =
      RunBatch({"-o", dir.Path().string(), "-W", "32", "--overwrite", (dir / "photo.jpg").string()});
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.report.empty());
  EXPECT_EQ(run.report[0], "failed " + (dir / "photo.jpg").string() + ": the target is the source photo itself");
  EXPECT_EQ(test::ReadBytes(dir / "photo.jpg"), std::string(original.begin(), original.end()));
  EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"photo.jpg"}));
}

TEST(BatchCliTest, TwoJobsWriteTheSameFilesAsOne) {
  test::TempDir dir;
  std::vector<fs::path> files = MakeKinds(dir / "in");
  for (int i = 0; i < 4; ++i) {
    const fs::path extra = dir / "in" / ("extra" + std::to_string(i) + ".jpg");
    // The four extra photos are 320, 360, 400 and 440 wide, so eight photos in all.
    Write(extra, EncodeJpeg(Photo(320 + 40 * i, 240, 20 + i), 90));
    files.push_back(extra);
  }
  const RunResult one = RunBatch(Args({"-o", (dir / "one").string(), "-W", "120", "-H", "90", "-j", "1"}, files));
  const RunResult two = RunBatch(Args({"-o", (dir / "two").string(), "-W", "120", "-H", "90", "-j", "2"}, files));
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(two.status, 0) << two.err;
  // One job and two jobs must give the same file names and, checked below, the same bytes.
  ASSERT_EQ(FolderContents(dir / "one"), FolderContents(dir / "two"));
  for (const std::string& name : FolderContents(dir / "one")) {
    EXPECT_EQ(test::ReadBytes(dir / "one" / name), test::ReadBytes(dir / "two" / name)) << name;
  }
}

TEST(BatchCliTest, TextOverlayIsStamped) {
  test::TempDir dir;
  Write(dir / "p.bmp", EncodeBmp(Photo(200, 100, 12)));
  ASSERT_EQ(RunBatch({"-o", (dir / "plain").string(), "-W", "200", (dir / "p.bmp").string()}).status, 0);
  const RunResult stamped =
      RunBatch({"-o", (dir / "text").string(), "-W", "200", "--text", "Hallo", (dir / "p.bmp").string()});
  ASSERT_EQ(stamped.status, 0) << stamped.err;
  // Same photo and same box, so any difference in the bytes can only come from --text.
  EXPECT_NE(test::ReadBytes(dir / "plain" / "p.jpg"), test::ReadBytes(dir / "text" / "p.jpg"));
}

// A phone photo stored landscape with orientation 6, its date taken and its GPS position.
TEST(BatchCliTest, PhonePhotoComesOutUprightWithItsMetadataAsAsked) {
  test::TempDir dir;
  // Stored as 80x40. Upright it is 40x80, so width 20 gives 20x40, while --ignore-orientation
  // keeps the stored shape and gives 20x10.
  Write(dir / "phone.jpg", test::EditMetadata(EncodeJpeg(Photo(80, 40, 4), 90), [](test::PhotoMetadata& m) {
          m.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(6);
          m.exif["Exif.Photo.DateTimeOriginal"] = "2026:05:01 12:34:56";
          m.exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        }));
  const std::string photo = (dir / "phone.jpg").string();
  struct Case {
    std::vector<std::string> options;
    int width, height;
    bool date, location;
  };
  // By default the date stays and the location goes, "all" keeps both, "none" keeps neither, and
  // --fast changes none of this.
  const Case cases[] = {{{}, 20, 40, true, false},
                        {{"--metadata", "all"}, 20, 40, true, true},
                        {{"--metadata=none"}, 20, 40, false, false},
                        {{"--ignore-orientation"}, 20, 10, true, false},
                        {{"--fast"}, 20, 40, true, false}};
  int n = 0;
  for (const Case& c : cases) {
    // Each case writes to its own folder, out0 to out4, so no case finds an earlier target.
    const fs::path out = dir / ("out" + std::to_string(n++));
    std::vector<std::string> args = {"-o", out.string(), "-W", "20"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(photo);
    ASSERT_EQ(RunBatch(args).status, 0);
    const Bytes written = test::FileBytes((out / "phone.jpg").string());
    const Raster picture = DecodeImage(written);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    const test::PhotoMetadata m = test::ReadMetadata(written);
    // Checks that the key is present exactly when the case expects it.
    EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal")) != m.exif.end(), c.date);
    EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")) != m.exif.end(), c.location);
  }
}

TEST(BatchCliTest, HelpAndVersion) {
  const RunResult help = RunBatch({"--help"});
  EXPECT_EQ(help.status, 0);
  // Help goes to standard output and must start with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: brixel-batch -o DIR", 0), 0u) << help.out;
  const RunResult version = RunBatch({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version line is exactly the program name, the build's BRIXEL_VERSION and a newline.
  EXPECT_EQ(version.out, std::string("brixel-batch ") + BRIXEL_VERSION + "\n");
}

// name becomes the instance's test name. "OUT" in args stands for a folder inside the test's
// temporary folder.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class BatchUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BatchUsageTest, IsRefusedWithTheUsageText) {
  const UsageCase& c = GetParam();
  test::TempDir dir;
  std::vector<std::string> args = c.args;
  for (std::string& a : args) {
    // The real path lets the last check prove that no output folder was created.
    if (a == "OUT") a = (dir / "out").string();
  }
  const RunResult run = RunBatch(args);
  // Exit 2 for a command line that cannot run, as opposed to 1 for photos that failed or were
  // skipped.
  EXPECT_EQ(run.status, 2);
  // The error message comes first on standard error, with the usage text after it.
  EXPECT_EQ(run.err.rfind(std::string("brixel-batch: ") + c.message + "\n", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Usage: brixel-batch"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out")) << "nothing is made for a command line that cannot run";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BatchUsageTest,
    ::testing::Values(
        UsageCase{"Nothing", {}, "no output folder given (-o DIR)"},
        UsageCase{"NoPhotos", {"-o", "OUT", "-W", "100"}, "no photos given"},
        UsageCase{"NoBox", {"-o", "OUT", "x.jpg"}, "no box size given: -W, -H or both must be more than 0"},
        UsageCase{"ZeroBox", {"-o", "OUT", "-W", "0", "-H", "0", "x.jpg"},
                  "no box size given: -W, -H or both must be more than 0"},
        UsageCase{"QualityNotANumber", {"-o", "OUT", "-W", "9", "-q", "abc", "x.jpg"},
                  "invalid quality \"abc\" (a whole number from 0 to 100)"},
        UsageCase{"QualityTooHigh", {"-o", "OUT", "-W", "9", "-q", "101", "x.jpg"},
                  "invalid quality \"101\" (a whole number from 0 to 100)"},
        UsageCase{"NegativeWidth", {"-o", "OUT", "-W", "-5", "x.jpg"},
                  "invalid width \"-5\" (a whole number from 0 to 65535)"},
        UsageCase{"NoJobs", {"-o", "OUT", "-W", "9", "-j", "0", "x.jpg"},
                  "invalid number of jobs \"0\" (a whole number from 1 to 1024)"},
        UsageCase{"OpacityTooHigh", {"-o", "OUT", "-W", "9", "--opacity", "300", "x.jpg"},
                  "invalid opacity \"300\" (a whole number from 0 to 255)"},
        UsageCase{"NotAColour", {"-o", "OUT", "-W", "9", "-b", "clPlaid", "x.jpg"},
                  "invalid background colour \"clPlaid\" (a name such as clWhite, or $00BBGGRR)"},
        UsageCase{"UnknownOption", {"-o", "OUT", "--bogus", "x.jpg"}, "unknown option --bogus"},
        UsageCase{"UnknownMetadataChoice", {"-o", "OUT", "-W", "9", "--metadata", "some", "x.jpg"},
                  "invalid metadata choice \"some\" (all, no-location or none)"},
        UsageCase{"MissingValue", {"x.jpg", "-W", "9", "-o"}, "option -o needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report gives the paths as they were typed ("-odd.bmp", "out/-odd.jpg") and does not make
// them absolute.
TEST(BatchCliTest, OptionSpellings) {
  // Long options with "=", short ones with the value attached, and "--" before a file
  // whose name starts with a dash; output folder and photo relative to the working folder.
  test::TempDir dir;
  Write(dir / "-odd.bmp", EncodeBmp(Photo(40, 20, 13)));
  // dir.Path() becomes the working folder, so "out" and "-odd.bmp" resolve inside it.
  const RunResult run = RunBatch({"--output=out", "-W20", "--quality=50", "--", "-odd.bmp"}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.report.at(0), "converted -odd.bmp -> out/-odd.jpg");
  EXPECT_EQ(DecodeImageFile(dir / "out" / "-odd.jpg").width, 20);
}

// One converted, one skipped and one failed photo, for the report options below.
struct MixedRun {
  test::TempDir dir;
  fs::path good, kept, broken, out;
  // out/kept.jpg exists beforehand, so kept.bmp is skipped, broken.jpg fails and good.bmp
  // converts.
  MixedRun() {
    good = dir / "good.bmp";
    kept = dir / "kept.bmp";
    broken = dir / "broken.jpg";
    out = dir / "out";
    Write(good, EncodeBmp(Photo(60, 40, 30)));
    Write(kept, EncodeBmp(Photo(60, 40, 31)));
    test::WriteBytes(broken, "not a photo");
    test::WriteBytes(out / "kept.jpg", "keep me");
  }
  std::vector<std::string> Args(std::vector<std::string> options) const {
    // The given options go before the fixed output, box and photos.
    options.insert(options.end(), {"-o", out.string(), "-W", "30", good.string(), kept.string(), broken.string()});
    return options;
  }
};

TEST(BatchCliTest, JsonGivesOneObjectPerPhotoOnStandardOutput) {
  const MixedRun mixed;
  // Two jobs, yet the JSON lines still come in input order.
  const RunResult run = RunBatch(mixed.Args({"--json", "-j", "2"}));
  EXPECT_EQ(run.status, 1);
  std::vector<nlohmann::json> lines;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << run.out;

  const fs::path good_target = mixed.out / "good.jpg";
  // The whole object is compared, so a missing or extra key fails. 60x40 at width 30 gives 30x20,
  // and quality 90 is the default.
  EXPECT_EQ(lines[0], nlohmann::json::parse(nlohmann::json{{"source", mixed.good.string()},
                                                           {"target", good_target.string()},
                                                           {"width", 30},
                                                           {"height", 20},
                                                           {"bytes", fs::file_size(good_target)},
                                                           {"status", "converted"},
                                                           {"error", nullptr},
                                                           {"format", "jpeg"},
                                                           {"quality", 90},
                                                           {"budget", nullptr}}
                                                .dump()));
  EXPECT_EQ(lines[1]["source"], mixed.kept.string());
  EXPECT_EQ(lines[1]["target"], (mixed.out / "kept.jpg").string());
  EXPECT_EQ(lines[1]["status"], "skipped");
  EXPECT_EQ(lines[1]["error"], (mixed.out / "kept.jpg").string() + " already exists (--overwrite replaces it)");
  // A skipped photo has no size, so bytes is null.
  EXPECT_TRUE(lines[1]["bytes"].is_null());
  EXPECT_EQ(lines[2]["source"], mixed.broken.string());
  EXPECT_EQ(lines[2]["status"], "failed");
  // The reason is the report line's, without the "failed <photo>: " before it.
  EXPECT_EQ("failed " + mixed.broken.string() + ": " + lines[2]["error"].get<std::string>(), run.report.at(2));
  EXPECT_TRUE(lines[2]["width"].is_null());

  // The report on standard error stays as it was, without a progress bar in a file.
  ASSERT_EQ(run.report.size(), 4u) << run.err;
  EXPECT_EQ(run.report[3], "3 photos: 1 converted, 1 skipped, 1 failed");
  // Standard error is a file here, so no carriage return (and so no progress bar) may appear.
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
}

TEST(BatchCliTest, QuietReportsOnlyTheFailures) {
  const MixedRun mixed;
  const RunResult run = RunBatch(mixed.Args({"--quiet"}));
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.report.size(), 1u) << run.err;
  // Only the failure is reported, and not even the summary line.
  EXPECT_EQ(run.report[0].rfind("failed " + mixed.broken.string() + ": ", 0), 0u) << run.err;
  EXPECT_EQ(run.out, "");
  // Quiet changes only the report: good.jpg is still converted and kept.jpg is still left alone.
  EXPECT_EQ(DecodeImageFile(mixed.out / "good.jpg").width, 30);
  EXPECT_EQ(test::ReadBytes(mixed.out / "kept.jpg"), "keep me");
}

// Quotes `text` for the shell that `script` starts.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

TEST(BatchCliTest, ProgressBarOnlyOnATerminal) {
  // Without script there is no pseudo-terminal to test on, so the test is skipped rather than
  // failed.
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "script (bsdutils) is not installed";
  const MixedRun mixed;
  // script runs the command on a pseudo-terminal and copies what it shows to its output.
  const auto on_terminal = [&mixed](std::vector<std::string> options) {
    std::string command = ShellQuoted(BRIXEL_BATCH_EXE);
    for (const std::string& a : mixed.Args(std::move(options))) {
      command += ' ';
      command += ShellQuoted(a);
    }
    // -q drops script's own messages, -e passes on the command's exit status, -c gives the
    // command, and /dev/null discards the session log.
    return RunProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
  };

  const RunResult shown = on_terminal({"-j", "1"});
  EXPECT_EQ(shown.status, 1) << shown.out;
  // Drawn before the first photo, after each one, and wiped before the next line.
  EXPECT_NE(shown.out.find("\r[>"), std::string::npos) << shown.out;
  // Before the first photo nothing is done yet, so rate and time left show dashes.
  EXPECT_NE(shown.out.find("]  0/3  -- photos/s  --:-- left"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("]  3/3  "), std::string::npos) << shown.out;
  // "\r\033[K" returns to the line start and erases the bar before a report line is written.
  EXPECT_NE(shown.out.find("\r\033[Kconverted " + mixed.good.string()), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\r\033[K3 photos: 1 converted, 1 skipped, 1 failed"), std::string::npos) << shown.out;

  // Removing good.jpg lets the second run convert good.bmp again instead of skipping it.
  fs::remove(mixed.out / "good.jpg");
  const RunResult quiet = on_terminal({"--quiet"});
  EXPECT_EQ(quiet.status, 1) << quiet.out;
  // Only the failure, as one line (the terminal turns "\n" into "\r\n"); no bar is drawn.
  EXPECT_EQ(quiet.out.rfind("failed " + mixed.broken.string() + ": ", 0), 0u) << quiet.out;
  // The first "\r\n" is at the very end, so the output is exactly one line.
  EXPECT_EQ(quiet.out.find("\r\n"), quiet.out.size() - 2) << quiet.out;
  // No '[' means no bar was drawn at all.
  EXPECT_EQ(quiet.out.find('['), std::string::npos) << quiet.out;
}

// Several boxes in one call, each into its own sub-folder, in the format asked for.
TEST(BatchCliTest, SeveralSizesGoIntoTheirOwnFoldersInTheFormatAskedFor) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(200, 100, 40)));
  Write(dir / "b.bmp", EncodeBmp(Photo(100, 200, 41)));
  const fs::path out = dir / "out";
  const RunResult run = RunBatch({"-o", out.string(), "--size", "160x0", "--size", "32x32", "--format", "webp",
                                  "--json", (dir / "a.bmp").string(), (dir / "b.bmp").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* folder : {"160x0", "32x32"}) {
    for (const char* name : {"a.webp", "b.webp"}) {
      const Bytes written = test::FileBytes((out / folder / name).string());
      EXPECT_EQ(ProbeImageBytes(written.data(), written.size()), ikWebp) << folder << "/" << name;
    }
  }
  // 200x100 in 160x0 gives 160x80. For 100x200 in 32x32 the result keeps the box's full width of
  // 32, as a box with both sides does.
  EXPECT_EQ(DecodeImageFile(out / "160x0" / "a.webp").height, 80);
  EXPECT_EQ(DecodeImageFile(out / "32x32" / "b.webp").width, 32);
  std::vector<nlohmann::json> lines;
  std::istringstream json(run.out);
  for (std::string line; std::getline(json, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u) << run.out;
  // Lines go per photo, and within a photo per box in command-line order, so lines[1] is a.bmp at
  // 32x32.
  EXPECT_EQ(lines[0]["target"], (out / "160x0" / "a.webp").string());
  EXPECT_EQ(lines[1]["target"], (out / "32x32" / "a.webp").string());
  EXPECT_EQ(lines[0]["format"], "webp");
  EXPECT_EQ(lines[0]["quality"], 90);
  EXPECT_TRUE(lines[0]["budget"].is_null());
  // The summary counts two photos but four conversions, one per photo and box.
  EXPECT_EQ(run.report.back(), "2 photos: 4 converted, 0 skipped, 0 failed");
}

TEST(BatchCliTest, MaxSizeKeepsEveryFileWithinAndSaysWhatItDid) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(400, 300, 50)));
  const fs::path out = dir / "out";
  const RunResult free_run = RunBatch({"-o", (dir / "free").string(), "-W", "400", "--json", (dir / "a.bmp").string()});
  const std::uint64_t unbudgeted = fs::file_size(dir / "free" / "a.jpg");
  // Three quarters of the size without a budget, in bytes: 40000 would give 30000.
  const std::string budget = std::to_string(unbudgeted * 3 / 4);
  const RunResult run = RunBatch({"-o", out.string(), "-W", "400", "--max-size", budget, "--json", (dir / "a.bmp").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LE(fs::file_size(out / "a.jpg"), unbudgeted * 3 / 4);
  const nlohmann::json line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["budget"], "met");
  EXPECT_LT(line["quality"].get<int>(), 90);
  // A budget that lowered the quality adds the quality actually used to the report line.
  EXPECT_EQ(run.report.at(0), "converted " + (dir / "a.bmp").string() + " -> " + (out / "a.jpg").string() +
                                  " (quality " + std::to_string(line["quality"].get<int>()) + ")");

  // 1 kB cannot hold this photo even at 16 pixels: written at the smallest step, but not a success.
  const RunResult missed = RunBatch({"-o", (dir / "tiny").string(), "-W", "400", "--max-size", "20", "--json",
                                     (dir / "a.bmp").string()});
  // The file is written and counted as converted, yet the exit status is 1, and the summary adds
  // an over-budget count.
  EXPECT_EQ(missed.status, 1);
  const nlohmann::json over = nlohmann::json::parse(missed.out);
  EXPECT_EQ(over["budget"], "missed");
  EXPECT_TRUE(missed.report.at(0).starts_with("over budget ")) << missed.err;
  EXPECT_EQ(missed.report.back(), "1 photo: 1 converted, 0 skipped, 0 failed, 1 over budget");
}

// One call: a WebP within a size limit and a JPEG thumbnail of every photo.
TEST(BatchCliTest, EachBoxMayHaveItsOwnFormatAndLimit) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(400, 300, 70)));
  const fs::path out = dir / "out";
  // "6k" is 6 × 1024 bytes, as the check below shows. The 64x64 box names no format, so it gets
  // JPEG and no budget.
  const RunResult run = RunBatch({"-o", out.string(), "--size", "400x0:webp:6k", "--size", "64x64", "--json",
                                  (dir / "a.bmp").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LE(fs::file_size(out / "400x0" / "a.webp"), 6u * 1024);
  EXPECT_TRUE(fs::exists(out / "64x64" / "a.jpg"));
  std::vector<nlohmann::json> lines;
  std::istringstream json(run.out);
  for (std::string line; std::getline(json, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0]["format"], "webp");
  EXPECT_EQ(lines[0]["budget"], "met");
  EXPECT_EQ(lines[1]["format"], "jpeg");
  EXPECT_TRUE(lines[1]["budget"].is_null());
}

TEST(BatchCliTest, NoEnlargeWritesASmallPhotoAtItsOwnSize) {
  test::TempDir dir;
  Write(dir / "a.bmp", EncodeBmp(Photo(50, 40, 60)));
  // With --no-enlarge a 50x40 photo keeps its own size, neither enlarged nor filled out to the
  // 400x300 box.
  const RunResult run = RunBatch({"-o", (dir / "out").string(), "-W", "400", "-H", "300", "--no-enlarge",
                                  (dir / "a.bmp").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const Raster written = DecodeImageFile(dir / "out" / "a.jpg");
  EXPECT_EQ(written.width, 50);
  EXPECT_EQ(written.height, 40);
}

struct BadOptionCase {
  const char* label;
  std::vector<std::string> args;
  const char* message;
};

class BatchBadOptionTest : public testing::TestWithParam<BadOptionCase> {};

TEST_P(BatchBadOptionTest, IsRefusedNamingTheValue) {
  const BadOptionCase& c = GetParam();
  std::vector<std::string> args = {"-o", "/tmp/x"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  args.push_back("photo.jpg");
  const RunResult run = RunBatch(args);
  EXPECT_EQ(run.status, 2);
  // Only the first line is pinned; it must be exactly the program name and the message.
  EXPECT_EQ(run.report.at(0), std::string("brixel-batch: ") + c.message);
}

// "2G" and "1.5" are refused: only k and M are units, and a fraction needs one of them.
INSTANTIATE_TEST_SUITE_P(
    NewOptions, BatchBadOptionTest,
    testing::Values(BadOptionCase{"Format", {"-W", "10", "--format", "gif"}, "invalid format \"gif\" (jpeg, webp or avif)"},
                    BadOptionCase{"MaxSize", {"-W", "10", "--max-size", "2G"},
                                  "invalid size limit \"2G\" (bytes, or a number with k or M: 200k, 1.5M)"},
                    BadOptionCase{"MaxSizeFraction", {"-W", "10", "--max-size", "1.5"},
                                  "invalid size limit \"1.5\" (bytes, or a number with k or M: 200k, 1.5M)"},
                    BadOptionCase{"Size", {"--size", "100"},
                                  "invalid size \"100\" (WIDTHxHEIGHT[:FORMAT[:MAX-SIZE]], such as 1600x0, 320x320 "
                                  "or 1600x0:webp:300k; 0 follows from the other side)"},
                    BadOptionCase{"SizeZero", {"--size", "0x0"},
                                  "invalid size \"0x0\" (WIDTHxHEIGHT[:FORMAT[:MAX-SIZE]], such as 1600x0, 320x320 "
                                  "or 1600x0:webp:300k; 0 follows from the other side)"}),
    [](const testing::TestParamInfo<BadOptionCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace brixel
