// A run with the new profile options: several profiles into their folders, formats, budgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "conversion/ConversionRun.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/ResizeImage.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

// Shading and grain, so that JPEG sizes react to quality as photos do.
void MakePhoto(const fs::path& path, int width, int height) {
  // Raster cells are filled through At(x, y), one ARGB value per pixel.
  Raster raster(width, height);
  // The fixed seed makes every run write the same source bytes, so size comparisons between runs
  // are repeatable.
  std::uint32_t noise = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // This is a 32-bit linear congruential step. The unsigned arithmetic wraps modulo 2^32, and
      // its top bits become the grain.
      noise = noise * 1664525u + 1013904223u;
      // x * 3 and y * 2 make a gradient that wraps at 256 through the uint8 cast, with a few grain
      // bits added. Blue is grain only.
      raster.At(x, y) = MakeArgb(255, static_cast<std::uint8_t>(x * 3 + (noise >> 28)),
                                 static_cast<std::uint8_t>(y * 2 + (noise >> 29)), static_cast<std::uint8_t>(noise >> 24));
    }
  }
  // Quality 95 keeps the source close to lossless, so later budgets act on the run's own encoding.
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(raster, 95);
  WriteBytes(path, std::string(jpeg.begin(), jpeg.end()));
}

// This helper builds a named profile at quality 90. The last test shows that a max_kb of 0 here
// leads to BudgetOutcome::NoBudget.
OutputProfile Profile(std::string name, std::string width, std::string height, OutputFormat format = OutputFormat::Jpeg,
                      int max_kb = 0) {
  OutputProfile output;
  output.name = std::move(name);
  output.profile.width = std::move(width);
  output.profile.height = std::move(height);
  output.profile.quality = 90;
  output.profile.format = format;
  output.profile.max_kb = max_kb;
  return output;
}

// RunAll drives a run in two phases: it plans and accepts every photo first, then pulls results
// from Next until Next returns nothing.
std::vector<PhotoResult> RunAll(const ConversionOptions& options, const std::vector<SourcePhoto>& sources,
                                std::vector<PhotoPlan>* plans = nullptr) {
  ConversionRun run(options, sources);
  for (std::size_t i = 0; i < run.Count(); ++i) {
    PhotoPlan plan = run.Plan(i);
    // Accept gets the plan before it is moved into plans, so Accept sees it intact.
    run.Accept(plan);
    if (plans) plans->push_back(std::move(plan));
  }
  std::vector<PhotoResult> results;
  while (auto r = run.Next()) results.push_back(std::move(*r));
  return results;
}

// Only the direct entries of the folder are collected. A set comparison therefore also proves that
// nothing else was written there.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::vector<std::uint8_t> FileData(const fs::path& path) { return ReadFileBytes(path); }

// In map mode each profile gets a sub-folder of the export folder named after the profile. The
// plan's own target_folder stays the export folder; each output carries its profile's sub-folder
// with a trailing '/'.
TEST(SeveralProfilesTest, MapModeWritesEachProfileIntoItsOwnFolderFromOneRun) {
  TempDir dir;
  MakePhoto(dir / "bron" / "strand.jpg", 400, 300);
  MakePhoto(dir / "bron" / "duin.jpg", 300, 400);
  ConversionOptions options;
  options.target_mode = TargetMode::Map;
  options.export_folder = (dir / "uit").string();
  options.worker_count = 1;
  options.profiles = {Profile("Web groot", "200", "0", OutputFormat::Webp), Profile("Duim", "64", "64")};
  fs::create_directories(dir / "uit");
  std::vector<PhotoPlan> plans;
  const std::vector<PhotoResult> results =
      RunAll(options, {{(dir / "bron").string(), "strand.jpg"}, {(dir / "bron").string(), "duin.jpg"}}, &plans);

  // The sub-folders are created by the run itself; only "uit" existed beforehand.
  EXPECT_EQ(Names(dir / "uit"), (std::set<std::string>{"Web groot", "Duim"}));
  EXPECT_EQ(Names(dir / "uit" / "Web groot"), (std::set<std::string>{"strand.webp", "duin.webp"}));
  EXPECT_EQ(Names(dir / "uit" / "Duim"), (std::set<std::string>{"strand.jpg", "duin.jpg"}));
  ASSERT_EQ(results.size(), 2u);
  for (const PhotoResult& r : results) {
    EXPECT_EQ(r.outcome, PhotoOutcome::Converted) << r.error_message;
    // The outputs follow the order of options.profiles.
    ASSERT_EQ(r.outputs.size(), 2u);
    EXPECT_EQ(r.outputs[0].profile_name, "Web groot");
    EXPECT_EQ(r.outputs[1].profile_name, "Duim");
    EXPECT_TRUE(r.outputs[0].written);
    EXPECT_EQ(r.outputs[0].encode.format, OutputFormat::Webp);
    EXPECT_EQ(r.outputs[0].encode.width, 200);
    EXPECT_EQ(r.outputs[1].encode.width, 64);
    EXPECT_EQ(r.outputs[1].target_folder, (dir / "uit" / "Duim").string() + "/");
    ASSERT_TRUE(r.outputs[1].result_row);
    const std::vector<std::uint8_t> webp = FileData(r.outputs[0].target_path);
    // The written bytes are probed, not just the extension, to show that the WebP profile really
    // encoded WebP.
    EXPECT_EQ(ProbeImageBytes(webp.data(), webp.size()), ikWebp);
  }
  EXPECT_EQ(plans[0].target_folder, (dir / "uit").string() + "/");

  // Each output is exactly what a run with that profile alone writes.
  ConversionOptions alone = options;
  alone.export_folder = (dir / "alleen").string();
  alone.profiles = {Profile("Duim", "64", "64")};
  fs::create_directories(dir / "alleen");
  const std::vector<PhotoResult> single = RunAll(alone, {{(dir / "bron").string(), "strand.jpg"}});
  ASSERT_EQ(single.size(), 1u);
  // One profile: no sub-folder, as a run always wrote.
  EXPECT_EQ(single[0].target_path, (dir / "alleen" / "strand.jpg").string());
  // Byte equality shows that a profile's output does not depend on the other profiles in the same
  // run.
  EXPECT_EQ(FileData(single[0].target_path), FileData(dir / "uit" / "Duim" / "strand.jpg"));
}

// In Submap mode the files go into sub_folder_name under the photo's own folder, with "_" and the
// profile name added to the stem. Each '/' becomes '_', and a name made only of dots becomes
// underscores: ".." gives "strand___.jpg".
TEST(SeveralProfilesTest, BesideThePhotoTheProfileNameIsASuffixThatCannotLeaveTheFolder) {
  TempDir dir;
  MakePhoto(dir / "bron" / "strand.jpg", 200, 150);
  ConversionOptions options;
  options.target_mode = TargetMode::Submap;
  options.sub_folder_name = "klein";
  options.worker_count = 1;
  options.profiles = {Profile("../../weg", "50", "0"), Profile("a/b", "40", "0"), Profile("..", "30", "0")};
  const std::vector<PhotoResult> results = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted) << results[0].error_message;
  EXPECT_EQ(Names(dir / "bron" / "klein"),
            (std::set<std::string>{"strand_.._.._weg.jpg", "strand_a_b.jpg", "strand___.jpg"}));
  // Only the source photo and the sub-folder are left in the source folder, and nothing appears
  // beside it at the temporary root.
  EXPECT_EQ(Names(dir / "bron"), (std::set<std::string>{"strand.jpg", "klein"}));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"bron"}));
}

// target_mode is not set here, yet the outputs land under export_folder. Folder names follow the
// same rules: ".." becomes "__", "../buiten" becomes ".._buiten" and a lone blank becomes "_".
TEST(SeveralProfilesTest, MapModeProfileFoldersStayInsideTheExportFolder) {
  TempDir dir;
  MakePhoto(dir / "bron" / "strand.jpg", 200, 150);
  fs::create_directories(dir / "uit");
  ConversionOptions options;
  options.export_folder = (dir / "uit").string();
  options.worker_count = 1;
  options.profiles = {Profile("..", "50", "0"), Profile("../buiten", "40", "0"), Profile(" ", "30", "0")};
  const std::vector<PhotoResult> results = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted) << results[0].error_message;
  EXPECT_EQ(Names(dir / "uit"), (std::set<std::string>{"__", ".._buiten", "_"}));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"bron", "uit"}));
}

// A first run without a budget measures the encoded size. The later budgets are set relative to
// that measured size.
TEST(SeveralProfilesTest, TheReportSaysWhatTheBudgetDid) {
  TempDir dir;
  MakePhoto(dir / "bron" / "strand.jpg", 600, 400);
  fs::create_directories(dir / "uit");
  ConversionOptions options;
  options.export_folder = (dir / "uit").string();
  options.width_text = "600";
  options.height_text = "0";
  options.quality = 95;
  options.worker_count = 1;
  const std::string source = (dir / "bron" / "strand.jpg").string();

  // The lambda runs at once, so unbudgeted holds the byte size of that first encoding.
  const std::uint64_t unbudgeted = [&] {
    const std::vector<PhotoResult> r = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
    return r.at(0).outputs.at(0).encode.bytes;
  }();
  // Budgets: just under the unbudgeted size (quality lowered), far under (smaller), 1 kB.
  options.max_kb = static_cast<int>(unbudgeted / 1024 - 1);
  std::vector<PhotoResult> r = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
  const EncodeReport& lowered = r.at(0).outputs.at(0).encode;
  EXPECT_EQ(lowered.budget, BudgetOutcome::Lowered);
  // The file size is compared with max_kb * 1024, so a kB here means 1024 bytes.
  EXPECT_LE(fs::file_size(r[0].target_path), static_cast<std::uintmax_t>(options.max_kb) * 1024);
  EXPECT_LE(lowered.quality, 95);
  // The run reports the numbers; the windows word them for the log.
  EXPECT_EQ(r[0].status_line, "Bezig met foto 1 van 1: " + source);

  // At 4 kB the budget forces the photo to be scaled down. The reported width and height must
  // match what actually decodes from the file.
  options.max_kb = 4;
  r = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
  const EncodeReport& shrunk = r.at(0).outputs.at(0).encode;
  EXPECT_EQ(shrunk.budget, BudgetOutcome::Shrunk);
  EXPECT_LE(fs::file_size(r[0].target_path), 4u * 1024);
  const Raster written = DecodeImageFile(r[0].target_path);
  EXPECT_EQ(shrunk.width, written.width);
  EXPECT_EQ(shrunk.height, written.height);
  EXPECT_LT(shrunk.width, 600);

  options.max_kb = 0;
  // Once a profile list is given, its per-profile max_kb of 0 decides, so the outcome is NoBudget
  // despite options.max_kb.
  options.profiles = {Profile("Klein", "600", "0", OutputFormat::Jpeg, 0)};
  options.profiles[0].profile.max_kb = 0;
  options.max_kb = 1;  // ignored: the profiles list decides
  r = RunAll(options, {{(dir / "bron").string(), "strand.jpg"}});
  EXPECT_EQ(r.at(0).outputs.at(0).encode.budget, BudgetOutcome::NoBudget);
  EXPECT_EQ(r[0].status_line, "Bezig met foto 1 van 1: " + source);
}

// With never_enlarge, a 120x90 photo stays 120x90 inside the 800x600 box. A 1200x900 photo shares
// the 4:3 ratio, so it meets both limits together at exactly 800x600.
TEST(SeveralProfilesTest, NoEnlargeKeepsASmallPhotoAtItsOwnSize) {
  TempDir dir;
  MakePhoto(dir / "bron" / "klein.jpg", 120, 90);
  MakePhoto(dir / "bron" / "groot.jpg", 1200, 900);
  fs::create_directories(dir / "uit");
  ConversionOptions options;
  options.export_folder = (dir / "uit").string();
  options.width_text = "800";
  options.height_text = "600";
  options.never_enlarge = true;
  options.worker_count = 1;
  const std::vector<PhotoResult> r =
      RunAll(options, {{(dir / "bron").string(), "klein.jpg"}, {(dir / "bron").string(), "groot.jpg"}});
  ASSERT_EQ(r.size(), 2u);
  const Raster small = DecodeImageFile(r[0].target_path);
  EXPECT_EQ(small.width, 120);
  EXPECT_EQ(small.height, 90);
  const Raster large = DecodeImageFile(r[1].target_path);
  EXPECT_EQ(large.width, 800);
  EXPECT_EQ(large.height, 600);
}

// The extension follows the format, with JPEG when no format is given, and inner dots of the stem
// are kept. WithProfileSuffix inserts "_" and the suffix before the last extension and keeps that
// extension's case. ProfileNamePart trims outer blanks, keeps inner blanks and apostrophes, and
// turns a lone dot or a line break into '_'.
TEST(SeveralProfilesTest, ExtensionFollowsTheFormat) {
  EXPECT_EQ(TargetPathFor("/uit", "IMG_1.JPG", OutputFormat::Webp).string(), "/uit/IMG_1.webp");
  EXPECT_EQ(TargetPathFor("/uit/", "scan.2009.bmp", OutputFormat::Avif).string(), "/uit/scan.2009.avif");
  EXPECT_EQ(TargetPathFor("/uit", "leesmij").string(), "/uit/leesmij.jpg");
  EXPECT_EQ(WithProfileSuffix("IMG_1.JPG", "web"), "IMG_1_web.JPG");
  EXPECT_EQ(WithProfileSuffix("leesmij", "web"), "leesmij_web");
  EXPECT_EQ(ProfileNamePart("  msn foto's "), "msn foto's");
  EXPECT_EQ(ProfileNamePart("."), "_");
  EXPECT_EQ(ProfileNamePart("a\nb"), "a_b");
}

}  // namespace
}  // namespace brixel
