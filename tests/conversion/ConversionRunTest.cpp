// Tests of the conversion run on real photo files: planning, overwrite bookkeeping, worker results in list order.
#include "conversion/ConversionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/BmpEncoder.h"
#include "support/PhotoMetadata.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Channels come from x*7 and y*5 cast to uint8_t, so they wrap. For example, x=40 gives 280, which
// wraps to 24. Pictures of different sizes therefore have different content.
Raster Picture(int width, int height) {
  Raster raster(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      raster.At(x, y) = MakeArgb(255, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90);
    }
  }
  return raster;
}

void WriteData(const fs::path& path, const std::vector<std::uint8_t>& data) {
  WriteBytes(path, std::string(data.begin(), data.end()));
}
void MakeBmp(const fs::path& path, int width, int height) { WriteData(path, EncodeBmp(Picture(width, height))); }
void MakeJpeg(const fs::path& path, int width, int height) { WriteData(path, EncodeJpeg(Picture(width, height), 90)); }

// Decodes whatever format the file holds, so it checks output dimensions without caring how the
// file was encoded.
std::pair<int, int> JpegSize(const fs::path& path) {
  const Raster r = DecodeImageFile(path);
  return {r.width, r.height};
}

std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The folder is given without a trailing slash. The Submap test also passes one with a slash, to
// show that both forms are accepted.
SourcePhoto Row(const fs::path& file) { return {file.parent_path().string(), file.filename().string()}; }

// An 80×60 source fits the 40×30 box exactly, which is why most tests expect 40×30 outputs. Two
// workers let photos finish out of order.
ConversionOptions MapOptions(const fs::path& export_folder) {
  ConversionOptions options;
  options.target_mode = TargetMode::Map;
  options.export_folder = export_folder.string();
  options.width_text = "40";
  options.height_text = "30";
  options.quality = 85;
  options.worker_count = 2;
  return options;
}

// The window's loop without questions: plan every row in list order and accept it.
std::vector<PhotoPlan> AcceptAll(ConversionRun& run) {
  std::vector<PhotoPlan> plans;
  // Each Plan comes after the previous Accept, because planning a later row takes into account the
  // targets already claimed by accepted rows.
  for (std::size_t i = 0; i < run.Count(); ++i) {
    plans.push_back(run.Plan(i));
    run.Accept(plans.back());
  }
  return plans;
}

std::vector<PhotoResult> Drain(ConversionRun& run) {
  std::vector<PhotoResult> results;
  while (auto r = run.Next()) results.push_back(std::move(*r));
  return results;
}

TEST(PrepareExportFolderTest, MakesTheFolderWithItsParentsOrReportsFailure) {
  TempDir dir;
  WriteBytes(dir / "bestand", "x");
  const std::string made = (dir / "Brixel Fotos" / "fotos_1").string();
  // The folder and its missing parents are created, and the path comes back with one trailing
  // slash.
  EXPECT_EQ(PrepareExportFolder(made), made + "/");
  EXPECT_TRUE(fs::is_directory(made));
  EXPECT_EQ(PrepareExportFolder(made + "/"), made + "/");  // existing, slash not doubled
  // A regular file in the way, or a path beneath one, gives nullopt instead of an exception.
  EXPECT_EQ(PrepareExportFolder((dir / "bestand").string()), std::nullopt);
  EXPECT_EQ(PrepareExportFolder((dir / "bestand" / "sub").string()), std::nullopt);
}

TEST(ConversionRunTest, MapModeWithSameNamesWritesOneJpegPerPhotoWithStatusLines) {
  TempDir dir;
  MakeBmp(dir / "bron" / "een.bmp", 80, 60);
  MakeJpeg(dir / "bron" / "twee.jpg", 80, 60);
  MakeBmp(dir / "bron" / "drie.BMP", 80, 60);
  const std::optional<std::string> export_folder = PrepareExportFolder((dir / "uit" / "fotos").string());
  ASSERT_TRUE(export_folder);

  ConversionRun run(MapOptions(*export_folder),
                    {Row(dir / "bron" / "een.bmp"), Row(dir / "bron" / "twee.jpg"), Row(dir / "bron" / "drie.BMP")});
  const std::vector<PhotoPlan> plans = AcceptAll(run);
  for (const PhotoPlan& plan : plans) {
    EXPECT_FALSE(plan.target_exists);
    EXPECT_FALSE(plan.folder_failed);
    EXPECT_EQ(plan.target_folder, *export_folder);
  }
  const std::vector<PhotoResult> results = Drain(run);

  const char* outputs[] = {"een.jpg", "twee.jpg", "drie.jpg"};
  const char* sources[] = {"een.bmp", "twee.jpg", "drie.BMP"};
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const PhotoResult& r = results[i];
    const std::string source = (dir / "bron").string() + "/" + sources[i];
    EXPECT_EQ(r.index, i);
    EXPECT_EQ(r.outcome, PhotoOutcome::Converted) << r.error_message;
    EXPECT_EQ(r.source_path, source);
    // The photo number in the status line is 1-based: row 0 reads "foto 1 van 3".
    EXPECT_EQ(r.status_line, "Bezig met foto " + std::to_string(i + 1) + " van 3: " + source);
    EXPECT_EQ(r.output_file_name, outputs[i]);
    EXPECT_EQ(r.target_path, *export_folder + outputs[i]);
    ASSERT_TRUE(r.result_row);
    EXPECT_EQ(r.result_row->file_name, outputs[i]);
    EXPECT_EQ(r.result_row->folder, *export_folder);
    // The reported size must match the finished file on disk.
    EXPECT_EQ(r.result_row->size_bytes, fs::file_size(r.target_path));
    EXPECT_EQ(JpegSize(r.target_path), std::make_pair(40, 30));
  }
  EXPECT_EQ(FolderNames(*export_folder), (std::set<std::string>{"een.jpg", "twee.jpg", "drie.jpg"}));
  EXPECT_EQ(run.Exportmap(), *export_folder);
  EXPECT_EQ(run.Pending(), 0u);
}

TEST(ConversionRunTest, TargetClaimedByAnEarlierPhotoCountsAsExistingAndTheLaterPhotoWins) {
  TempDir dir;
  // The first photo is big, so without ordering the second would be written first and
  // then be overwritten by the first.
  MakeBmp(dir / "a" / "foto.bmp", 1600, 1200);
  MakeBmp(dir / "b" / "foto.bmp", 60, 80);
  MakeBmp(dir / "c" / "oud.bmp", 60, 80);
  WriteBytes(dir / "uit" / "oud.jpg", "al aanwezig");
  ConversionOptions options = MapOptions(dir / "uit");
  options.height_text = "0";  // height follows from the width, so the two results differ

  ConversionRun run(options, {Row(dir / "a" / "foto.bmp"), Row(dir / "b" / "foto.bmp"), Row(dir / "c" / "oud.bmp")});
  const PhotoPlan first = run.Plan(0);
  EXPECT_FALSE(first.target_exists);
  run.Accept(first);
  const PhotoPlan second = run.Plan(1);
  EXPECT_TRUE(second.target_exists);
  // claimed separates a target taken by an earlier accepted photo in this run from a file that was
  // already on disk, as with the third photo.
  EXPECT_TRUE(second.claimed);
  EXPECT_EQ(second.target_path, first.target_path);
  run.Accept(second);
  const PhotoPlan third = run.Plan(2);
  EXPECT_TRUE(third.target_exists);  // on disk before the run
  EXPECT_FALSE(third.claimed);
  // Skipping leaves the existing oud.jpg untouched, as the last check confirms.
  run.Skip(third);

  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted);
  EXPECT_EQ(results[1].outcome, PhotoOutcome::Converted);
  EXPECT_EQ(results[2].outcome, PhotoOutcome::Skipped);
  EXPECT_EQ(JpegSize(dir / "uit" / "foto.jpg"), std::make_pair(40, 53));
  EXPECT_EQ(ReadBytes(dir / "uit" / "oud.jpg"), "al aanwezig");
}

TEST(ConversionRunTest, SkippedPhotoIsReportedInItsPlaceAndNotWritten) {
  TempDir dir;
  std::vector<SourcePhoto> rows;
  for (const char* name : {"p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp"}) {
    MakeBmp(dir / "bron" / name, 80, 60);
    rows.push_back(Row(dir / "bron" / name));
  }
  ConversionRun run(MapOptions(dir / "uit"), rows);
  // The export folder is created after the run is built, which is enough because folders are only
  // needed once photos are planned and written.
  fs::create_directory(dir / "uit");
  for (std::size_t i = 0; i < 4; ++i) {
    const PhotoPlan plan = run.Plan(i);
    if (i == 1) {
      run.Skip(plan);
    } else {
      run.Accept(plan);
    }
  }
  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 4u);  // one per decided photo, so a progress bar reaches 4
  const PhotoOutcome expected[] = {PhotoOutcome::Converted, PhotoOutcome::Skipped, PhotoOutcome::Converted,
                                   PhotoOutcome::Converted};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(results[i].index, i);
    EXPECT_EQ(results[i].outcome, expected[i]);
  }
  // A skipped photo still gets a result in its own place, but with no status line and no result
  // row.
  EXPECT_TRUE(results[1].status_line.empty());
  EXPECT_FALSE(results[1].result_row);
  EXPECT_EQ(FolderNames(dir / "uit"), (std::set<std::string>{"p1.jpg", "p3.jpg", "p4.jpg"}));
}

TEST(ConversionRunTest, SubmapModeMakesTheSubFolderBesideEachPhoto) {
  TempDir dir;
  MakeBmp(dir / "x" / "een.bmp", 80, 60);
  MakeBmp(dir / "y" / "twee.bmp", 80, 60);
  MakeBmp(dir / "z" / "drie.bmp", 80, 60);
  WriteBytes(dir / "z" / "klein", "een bestand staat in de weg");
  ConversionOptions options = MapOptions(dir / "ongebruikt");
  options.target_mode = TargetMode::Submap;
  // Each photo's target folder becomes its source folder plus this name and a slash; the export
  // folder option is not used.
  options.sub_folder_name = "klein";

  ConversionRun run(options, {Row(dir / "x" / "een.bmp"), {(dir / "y").string() + "/", "twee.bmp"},
                              Row(dir / "z" / "drie.bmp")});
  // Before any photo is planned in Submap mode there is no folder to report, so Exportmap is
  // empty.
  EXPECT_EQ(run.Exportmap(), "");
  const std::vector<PhotoPlan> plans = AcceptAll(run);
  EXPECT_EQ(plans[0].target_folder, (dir / "x").string() + "/klein/");
  EXPECT_EQ(plans[1].target_folder, (dir / "y").string() + "/klein/");
  EXPECT_FALSE(plans[0].folder_failed);
  // A regular file named "klein" blocks the sub folder. The plan flags this, but AcceptAll still
  // accepts the photo.
  EXPECT_TRUE(plans[2].folder_failed);

  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted);
  EXPECT_EQ(results[1].outcome, PhotoOutcome::Converted);
  EXPECT_TRUE(fs::is_regular_file(dir / "x" / "klein" / "een.jpg"));
  EXPECT_TRUE(fs::is_regular_file(dir / "y" / "klein" / "twee.jpg"));
  // The photo is still attempted and fails with an error line; the file in the way stays.
  EXPECT_EQ(results[2].outcome, PhotoOutcome::Failed);
  EXPECT_EQ(results[2].status_line, "Fout opgetreden met foto: " + (dir / "z").string() + "/drie.bmp (" +
                                        results[2].error_message + ")");
  EXPECT_EQ(ReadBytes(dir / "z" / "klein"), "een bestand staat in de weg");
  // The export folder from the options was never created, because Submap mode ignores it.
  EXPECT_EQ(fs::exists(dir / "ongebruikt"), false);
  // Exportmap follows the most recently planned photo, even though creating that photo's folder
  // failed.
  EXPECT_EQ(run.Exportmap(), (dir / "z").string() + "/klein/");  // the last planned photo's folder
}

TEST(ConversionRunTest, SameFolderModeWritesBesideTheSourceAndRefusesTheSourceItself) {
  TempDir dir;
  MakeBmp(dir / "strand.bmp", 80, 60);
  MakeJpeg(dir / "duin.jpg", 80, 60);
  const std::string duin_before = ReadBytes(dir / "duin.jpg");
  ConversionOptions options = MapOptions(dir / "ongebruikt");
  options.target_mode = TargetMode::Same;

  ConversionRun run(options, {Row(dir / "strand.bmp"), Row(dir / "duin.jpg")});
  const PhotoPlan strand = run.Plan(0);
  // Same mode writes into the source folder, with the extension replaced by ".jpg".
  EXPECT_EQ(strand.target_path, (dir / "strand.jpg").string());
  EXPECT_FALSE(strand.target_exists);
  run.Accept(strand);
  const PhotoPlan duin = run.Plan(1);
  // The target is the source photo itself. The plan reports it as existing so that the window can
  // ask, and accepting it makes the worker refuse the photo instead of overwriting it.
  EXPECT_EQ(duin.target_path, duin.source_path);
  EXPECT_TRUE(duin.target_exists);  // the window asks, the user says yes
  run.Accept(duin);

  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted);
  EXPECT_EQ(JpegSize(dir / "strand.jpg"), std::make_pair(40, 30));
  EXPECT_EQ(results[1].outcome, PhotoOutcome::Failed);
  // FailedStatusLine builds the same "Fout opgetreden met foto: path (message)" text that the
  // workers put in status lines.
  EXPECT_EQ(results[1].status_line, FailedStatusLine(duin.source_path, results[1].error_message));
  EXPECT_EQ(results[1].error_message, "the target is the source photo itself");
  EXPECT_EQ(ReadBytes(dir / "duin.jpg"), duin_before);
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"strand.bmp", "strand.jpg", "duin.jpg"}));
  EXPECT_EQ(run.Exportmap(), dir.Path().string() + "/");
}

TEST(ConversionRunTest, SourceDeletedBeforeTheRunIsReportedMissingNotAsItsOwnTarget) {
  TempDir dir;
  MakeJpeg(dir / "duin.jpg", 80, 60);
  ConversionOptions options = MapOptions(dir / "ongebruikt");
  options.target_mode = TargetMode::Same;
  ConversionRun run(options, {Row(dir / "duin.jpg")});
  // The source is removed after the run is built. Planning then finds no target on disk, and the
  // worker reports the open error instead of the self-target message.
  fs::remove(dir / "duin.jpg");
  const PhotoPlan plan = run.Plan(0);
  EXPECT_EQ(plan.target_path, plan.source_path);
  EXPECT_FALSE(plan.target_exists);
  run.Accept(plan);

  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Failed);
  EXPECT_EQ(results[0].status_line,
            "Fout opgetreden met foto: " + plan.source_path + " (Cannot open the file: No such file or directory)");
  EXPECT_TRUE(FolderNames(dir.Path()).empty());
}

TEST(ConversionRunTest, GeneratedNamesEndInJpgAndSkippedPhotosUseUpTheirNumber) {
  TempDir dir;
  MakeBmp(dir / "bron" / "strand.JPG.bmp", 80, 60);
  MakeBmp(dir / "bron" / "duin.bmp", 80, 60);
  MakeBmp(dir / "bron" / "zee.bmp", 80, 60);
  ConversionOptions options = MapOptions(dir / "uit");
  options.naming_mode = NamingMode::Generate;
  // The output name keeps the extension ".JPEG" as given, but the file on disk ends in lower-case
  // ".jpg", as the target_path check shows.
  options.name_rule = {"vak", false, "_nl", ".JPEG"};
  options.start_number = 7;
  fs::create_directory(dir / "uit");

  ConversionRun run(options,
                    {Row(dir / "bron" / "strand.JPG.bmp"), Row(dir / "bron" / "duin.bmp"), Row(dir / "bron" / "zee.bmp")});
  std::vector<PhotoPlan> plans;
  for (std::size_t i = 0; i < 3; ++i) {
    plans.push_back(run.Plan(i));
    if (i == 1) {
      run.Skip(plans.back());
    } else {
      run.Accept(plans.back());
    }
  }
  EXPECT_EQ(plans[0].output_name, "vak7_nl.JPEG");
  // The skipped row still uses up number 8, so the third photo becomes 9, not 8.
  EXPECT_EQ(plans[1].output_name, "vak8_nl.JPEG");
  EXPECT_EQ(plans[2].output_name, "vak9_nl.JPEG");
  EXPECT_EQ(plans[2].target_path, (dir / "uit").string() + "/vak9_nl.jpg");
  Drain(run);
  EXPECT_EQ(FolderNames(dir / "uit"), (std::set<std::string>{"vak7_nl.jpg", "vak9_nl.jpg"}));
}

TEST(ConversionRunTest, UniqueNamesCarryTheStampAndTheListPosition) {
  TempDir dir;
  MakeBmp(dir / "bron" / "a.bmp", 80, 60);
  MakeBmp(dir / "bron" / "b.bmp", 80, 60);
  ConversionOptions options = MapOptions(dir / "uit");
  options.naming_mode = NamingMode::Unique;
  fs::create_directory(dir / "uit");

  ConversionRun run(options, {Row(dir / "bron" / "a.bmp"), Row(dir / "bron" / "b.bmp")});
  const std::vector<PhotoPlan> plans = AcceptAll(run);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const std::string& name = plans[i].output_name;
    // The name must end in the row index followed by ".jpg", and have more than eight characters
    // before that tail. All characters before ".jpg" must be digits.
    const std::string tail = std::to_string(i) + ".jpg";
    ASSERT_GT(name.size(), tail.size() + 8);
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
    EXPECT_TRUE(std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; })) << name;
  }
  for (const PhotoResult& r : Drain(run)) {
    EXPECT_EQ(r.outcome, PhotoOutcome::Converted) << r.error_message;
    EXPECT_TRUE(fs::is_regular_file(r.target_path));
  }
}

TEST(ConversionRunTest, BadPhotosGiveErrorLinesAndLeaveNoTarget) {
  TempDir dir;
  MakeBmp(dir / "bron" / "goed.bmp", 80, 60);
  MakeBmp(dir / "bron" / "weg.bmp", 80, 60);
  WriteBytes(dir / "bron" / "kapot.jpg", "dit is geen foto, alleen tekst");
  // Only the first 100 bytes of a valid BMP are kept, so the header is readable but the pixel data
  // is cut off.
  WriteBytes(dir / "bron" / "half.bmp", ReadBytes(dir / "bron" / "goed.bmp").substr(0, 100));
  ConversionRun run(MapOptions(dir / "uit"), {Row(dir / "bron" / "weg.bmp"), Row(dir / "bron" / "kapot.jpg"),
                                              Row(dir / "bron" / "half.bmp"), Row(dir / "bron" / "goed.bmp")});
  fs::create_directory(dir / "uit");
  // The source is deleted after it was put in the list, so the failure happens when it is opened,
  // not when the list is built.
  fs::remove(dir / "bron" / "weg.bmp");  // deleted after it was selected
  AcceptAll(run);
  const std::vector<PhotoResult> results = Drain(run);

  ASSERT_EQ(results.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(results[i].outcome, PhotoOutcome::Failed) << results[i].source_path;
    EXPECT_FALSE(results[i].error_message.empty());
    EXPECT_EQ(results[i].status_line, "Fout opgetreden met foto: " + results[i].source_path + " (" +
                                          results[i].error_message + ")");
    // The line names the photo once: the message in parentheses does not repeat it.
    EXPECT_EQ(results[i].error_message.find(results[i].source_path), std::string::npos) << results[i].status_line;
    EXPECT_FALSE(results[i].result_row);
  }
  EXPECT_EQ(results[0].error_message, "Cannot open the file: No such file or directory");
  // Text content is refused by recognising the format, not by a decode error partway through.
  EXPECT_EQ(results[1].error_message, "not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)");
  EXPECT_EQ(results[3].outcome, PhotoOutcome::Converted);
  // Nothing of the failed photos was left behind, not even an empty or temporary file.
  EXPECT_EQ(FolderNames(dir / "uit"), (std::set<std::string>{"goed.jpg"}));
}

TEST(ConversionRunTest, ColourTextThatIsNoColourFailsEachPhoto) {
  TempDir dir;
  MakeBmp(dir / "a.bmp", 80, 60);
  ConversionOptions options = MapOptions(dir / "uit");
  // An unknown colour name fails every photo. The error message names the bad text, and nothing is
  // written.
  options.color_text = "clNietBestaand";
  fs::create_directory(dir / "uit");
  ConversionRun run(options, {Row(dir / "a.bmp")});
  AcceptAll(run);
  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Failed);
  EXPECT_NE(results[0].error_message.find("clNietBestaand"), std::string::npos) << results[0].error_message;
  EXPECT_TRUE(FolderNames(dir / "uit").empty());
}

TEST(ConversionRunTest, OverlayPipelineRunsWhenALogoIsWanted) {
  TempDir dir;
  MakeBmp(dir / "a.bmp", 80, 60);
  ConversionOptions options = MapOptions(dir / "uit");
  options.overlay.add_logo = true;
  // The logo file does not exist, so the failure shows that the overlay pipeline ran.
  options.overlay.logo_path = dir / "ontbreekt.png";
  fs::create_directory(dir / "uit");
  ConversionRun run(options, {Row(dir / "a.bmp")});
  AcceptAll(run);
  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Failed);  // the logo is missing
  EXPECT_TRUE(FolderNames(dir / "uit").empty());
}

// The run follows the options' metadata policy, in both pipelines, and turns photos upright.
TEST(ConversionRunTest, MetadataPolicyOfTheOptionsReachesEveryOutput) {
  TempDir dir;
  // The pixels are stored as 60×80. Only after being turned upright to 80×60 does a width of 40
  // give the expected 40×30.
  WriteData(dir / "telefoon.jpg", test::EditMetadata(EncodeJpeg(Picture(60, 80), 90), [](test::PhotoMetadata& m) {
              m.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(8);
              m.exif["Exif.Image.Artist"] = "Fotograaf";
            }));
  // Each tuple holds a policy, whether the overlay pipeline is used, and whether the Artist tag
  // should survive. The tag is kept only under All, whichever pipeline is used.
  for (const auto& [policy, overlay, kept] : {std::tuple{MetadataPolicy::All, false, true},
                                              std::tuple{MetadataPolicy::None, false, false},
                                              std::tuple{MetadataPolicy::All, true, true},
                                              std::tuple{MetadataPolicy::None, true, false}}) {
    ConversionOptions options = MapOptions(dir / "uit");
    options.width_text = "40";
    options.height_text = "0";
    options.metadata = policy;
    options.overlay.add_text = overlay;
    options.overlay.text = "Hallo";
    fs::create_directories(dir / "uit");
    ConversionRun run(options, {Row(dir / "telefoon.jpg")});
    AcceptAll(run);
    ASSERT_EQ(Drain(run).at(0).outcome, PhotoOutcome::Converted);
    const test::Bytes out = test::FileBytes((dir / "uit" / "telefoon.jpg").string());
    EXPECT_EQ(JpegSize(dir / "uit" / "telefoon.jpg"), std::make_pair(40, 30)) << "upright: 80 x 60 shown";
    const test::PhotoMetadata m = test::ReadMetadata(out);
    EXPECT_EQ(m.exif.findKey(Exiv2::ExifKey("Exif.Image.Artist")) != m.exif.end(), kept);
    // Each round starts without an output folder, so no target from the previous round exists.
    fs::remove_all(dir / "uit");
  }
}

// The fast mode reaches both pipelines: their outputs differ from the exact ones.
TEST(ConversionRunTest, FastResizeOfTheOptionsReachesBothPipelines) {
  TempDir dir;
  WriteData(dir / "foto.jpg", EncodeJpeg(Picture(320, 240), 90));
  for (const bool overlay : {false, true}) {
    test::Bytes outputs[2];
    for (const bool fast : {false, true}) {
      ConversionOptions options = MapOptions(dir / "uit");
      options.width_text = "40";
      options.height_text = "0";
      options.fast_resize = fast;
      options.overlay.add_text = overlay;
      options.overlay.text = "Hallo";
      fs::create_directories(dir / "uit");
      ConversionRun run(options, {Row(dir / "foto.jpg")});
      AcceptAll(run);
      ASSERT_EQ(Drain(run).at(0).outcome, PhotoOutcome::Converted);
      EXPECT_EQ(JpegSize(dir / "uit" / "foto.jpg"), std::make_pair(40, 30));
      // The bool fast indexes the array, with false as 0 and true as 1, to hold the exact and fast
      // outputs side by side.
      outputs[fast] = test::FileBytes((dir / "uit" / "foto.jpg").string());
      fs::remove_all(dir / "uit");
    }
    EXPECT_NE(outputs[0], outputs[1]) << (overlay ? "overlay" : "plain") << " pipeline ignored the fast mode";
  }
}

TEST(ConversionRunTest, ResultsComeInListOrderWhenAnEarlierPhotoIsSlow) {
  TempDir dir;
  // The first photo is much larger than the three small ones, so with two workers the small ones
  // usually finish first. Their results must still wait for it.
  MakeBmp(dir / "bron" / "groot.bmp", 2000, 1500);
  std::vector<SourcePhoto> rows{Row(dir / "bron" / "groot.bmp")};
  for (const char* name : {"k1.bmp", "k2.bmp", "k3.bmp"}) {
    MakeBmp(dir / "bron" / name, 80, 60);
    rows.push_back(Row(dir / "bron" / name));
  }
  fs::create_directory(dir / "uit");
  ConversionRun run(MapOptions(dir / "uit"), rows);

  // The window's way: a ready callback from the workers, TryNext on its own thread.
  std::mutex mutex;
  std::condition_variable ready;
  int signals = 0;
  // The callback runs on a worker thread. It only counts signals under the mutex, and the test
  // thread wakes up and collects the results.
  run.SetOnReady([&] {
    std::lock_guard lock(mutex);
    ++signals;
    ready.notify_one();
  });
  AcceptAll(run);
  std::vector<std::size_t> order;
  while (order.size() < 4) {
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return signals > 0; });
      // The counter is reset before TryNext drains, so a signal that arrives during the drain
      // wakes the next wait. One signal may cover several results.
      signals = 0;
    }
    while (auto r = run.TryNext()) {
      EXPECT_EQ(r->outcome, PhotoOutcome::Converted) << r->error_message;
      order.push_back(r->index);
    }
  }
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
  // Once all four results are taken, both the non-blocking and the blocking call return empty.
  EXPECT_FALSE(run.TryNext());
  EXPECT_FALSE(run.Next());
}

TEST(ConversionRunTest, PhotoWhoseSourceIsAnEarlierTargetReadsTheFinishedFile) {
  TempDir dir;
  MakeBmp(dir / "bron" / "groot.bmp", 1600, 1200);
  ConversionOptions options = MapOptions(dir / "uit");
  options.naming_mode = NamingMode::Generate;
  options.name_rule = {"x", false, "", ".jpg"};
  fs::create_directory(dir / "uit");
  // The second row is the file the first one writes (x1.jpg); it is converted to x2.jpg.
  ConversionRun run(options, {Row(dir / "bron" / "groot.bmp"), Row(dir / "uit" / "x1.jpg")});
  AcceptAll(run);
  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted) << results[0].error_message;
  EXPECT_EQ(results[1].outcome, PhotoOutcome::Converted) << results[1].error_message;
  EXPECT_EQ(JpegSize(dir / "uit" / "x2.jpg"), std::make_pair(40, 30));
}

TEST(ConversionRunTest, StopLetsTheRunningPhotoFinishAndTouchesNoUnstartedPhoto) {
  TempDir dir;
  std::vector<SourcePhoto> rows;
  for (const char* name : {"p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp"}) {
    MakeBmp(dir / "bron" / name, 80, 60);
    rows.push_back(Row(dir / "bron" / name));
  }
  fs::create_directory(dir / "uit");
  ConversionOptions options = MapOptions(dir / "uit");
  // With a single worker the photos run one at a time, so the stop requested from the first ready
  // callback comes before any other photo starts.
  options.worker_count = 1;
  ConversionRun run(options, rows);
  // With one worker the stop arrives after the first photo and before the second starts.
  run.SetOnReady([&run] { run.RequestStop(); });
  AcceptAll(run);
  const std::vector<PhotoResult> results = Drain(run);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].outcome, PhotoOutcome::Converted);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(results[i].outcome, PhotoOutcome::Stopped);
    // Stopped photos are reported in their places, like skipped ones, without a status line.
    EXPECT_TRUE(results[i].status_line.empty());
  }
  EXPECT_EQ(FolderNames(dir / "uit"), (std::set<std::string>{"p1.jpg"}));
}

TEST(ConversionRunTest, DestroyingARunWithQueuedPhotosLeavesOnlyCompleteFiles) {
  TempDir dir;
  std::vector<SourcePhoto> rows;
  for (int i = 0; i < 6; ++i) {
    std::string name = "p";
    name += std::to_string(i);
    name += ".bmp";
    MakeBmp(dir / "bron" / name, 400, 300);
    rows.push_back(Row(dir / "bron" / name));
  }
  fs::create_directory(dir / "uit");
  {
    ConversionOptions options = MapOptions(dir / "uit");
    options.worker_count = 1;
    ConversionRun run(options, rows);
    AcceptAll(run);
  }
  // Whatever files exist must decode at the full 40×30, so a half-written file fails the test. An
  // empty folder passes.
  for (const std::string& name : FolderNames(dir / "uit")) {
    EXPECT_EQ(JpegSize(dir / "uit" / name), std::make_pair(40, 30)) << name;
  }
}

TEST(ConversionRunTest, MisuseIsRefused) {
  TempDir dir;
  MakeBmp(dir / "a.bmp", 8, 6);
  ConversionRun run(MapOptions(dir / "uit"), {Row(dir / "a.bmp")});
  // Index 1 is past the one row, so Plan throws.
  EXPECT_THROW(run.Plan(1), Error);
  const PhotoPlan plan = run.Plan(0);
  run.Skip(plan);
  // A photo already decided by Skip cannot also be accepted. The refusal still leaves exactly one
  // result, the skip.
  EXPECT_THROW(run.Accept(plan), Error);
  EXPECT_EQ(Drain(run).size(), 1u);
}

TEST(ConversionRunTest, BoxSizeTextsThatAreNoNumbersCountAsZero) {
  ConversionOptions options;
  options.width_text = "800";
  // "breed" is not a number and counts as 0. A run with no rows can still report the box size.
  options.height_text = "breed";
  ConversionRun run(options, {});
  EXPECT_EQ(run.Width(), 800);
  EXPECT_EQ(run.Height(), 0);
}

}  // namespace
}  // namespace brixel
