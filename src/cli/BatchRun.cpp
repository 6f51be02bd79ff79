// Converting the photos of one brixel-batch call and reporting on each, in input order.
#include "cli/BatchRun.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <system_error>
#include <vector>

#include "cli/JsonLine.h"
#include "cli/ProgressBar.h"
#include "common/Error.h"
#include "common/OrderedPool.h"
#include "conversion/OutputNaming.h"
#include "imaging/ResizeImage.h"
#include "imaging/overlay/ApplyOverlay.h"

namespace brixel::cli {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Converted, Skipped, Failed };

struct PhotoReport {
  Outcome outcome = Outcome::Failed;
  std::string line;
  PhotoRecord record;  // the same, for --json
};

PhotoReport Failed(const fs::path& source, std::optional<std::string> target, const std::string& reason) {
  return {Outcome::Failed, "failed " + source.string() + ": " + reason,
          PhotoRecord{source.string(), std::move(target), {}, {}, {}, "failed", reason}};
}

PhotoReport Skipped(const fs::path& source, const fs::path& target, const std::string& reason) {
  return {Outcome::Skipped, "skipped " + source.string() + ": " + reason,
          PhotoRecord{source.string(), target.string(), {}, {}, {}, "skipped", reason}};
}

// Two spellings of one target ("out/a.jpg", "out/../out/a.jpg") must be seen as one claim.
std::string ClaimKey(const fs::path& target) {
  std::error_code error;
  fs::path key = fs::weakly_canonical(target, error);
  if (error) key = fs::absolute(target, error).lexically_normal();
  return key.string();
}

// At most `jobs` photos are decoded and resampled at a time; reading a source and writing
// (and syncing) a finished JPEG happen outside this limit, on one extra worker, so the disk
// waits overlap the next photo's computing instead of adding to it.
using ComputeSlots = std::counting_semaphore<1024>;

class ComputeSlot {
 public:
  explicit ComputeSlot(ComputeSlots& slots) : slots_(slots) { slots_.acquire(); }
  ~ComputeSlot() { slots_.release(); }
  ComputeSlot(const ComputeSlot&) = delete;
  ComputeSlot& operator=(const ComputeSlot&) = delete;

 private:
  ComputeSlots& slots_;
};

PhotoReport Convert(const BatchOptions& options, ComputeSlots& slots, const fs::path& source, const fs::path& target) {
  try {
    int width = 0, height = 0;
    std::size_t bytes = 0;
    // The plain or the overlay pipeline (ResizeImageFile, ResizeImageFileWithOverlay), with
    // only its computing part inside a slot.
    ConvertFile(source, target, [&](std::span<const std::uint8_t> original) {
      const ComputeSlot slot(slots);
      Raster canvas = RenderFittedCanvas(original, options.width, options.height, options.background,
                                         {options.handling.apply_orientation}, options.handling.fast_resize);
      if (options.UsesOverlay()) ApplyOverlay(canvas, options.overlay);
      width = canvas.width;
      height = canvas.height;
      std::vector<std::uint8_t> jpeg =
          EncodeOutput(canvas, options.quality, original, options.handling.metadata);
      bytes = jpeg.size();
      return jpeg;
    });
    return {Outcome::Converted, "converted " + source.string() + " -> " + target.string(),
            PhotoRecord{source.string(), target.string(), width, height, bytes, "converted", {}}};
  } catch (const std::exception& e) {
    // The report line names the source already.
    return Failed(source, target.string(), ErrorTextBeside(e, source));
  }
}

}  // namespace

int RunBatch(const BatchOptions& options, const BatchOutput& output) {
  std::ostream& report = output.report;
  std::error_code error;
  fs::create_directories(options.output_folder, error);
  if (error || !fs::is_directory(options.output_folder)) {
    report << "brixel-batch: cannot make the output folder " << options.output_folder.string() << " ("
           << (error ? error.message() : "not a folder") << ")\n";
    return 1;
  }

  const int photos = static_cast<int>(options.files.size());
  const int jobs = std::max(1, std::min(options.jobs, photos));
  ComputeSlots slots(jobs);
  OrderedPool<PhotoReport> pool(std::min(jobs + 1, std::max(1, photos)));
  // Targets claimed by earlier photos of this run. A later photo with the same output name
  // counts as existing; with --overwrite it replaces the earlier result, so it waits for that
  // conversion to finish: the last one listed wins whatever the number of jobs.
  std::map<std::string, std::shared_future<void>> claimed;

  for (const fs::path& source : options.files) {
    if (source.filename().empty()) {
      pool.Submit([source] { return Failed(source, std::nullopt, "not a file"); });
      continue;
    }
    const fs::path target = TargetPathFor(options.output_folder, source.filename().string());
    const std::string key = ClaimKey(target);
    const auto earlier = claimed.find(key);
    const bool claimed_earlier = earlier != claimed.end();
    if (!options.overwrite && (claimed_earlier || fs::exists(fs::symlink_status(target, error)))) {
      const std::string why = claimed_earlier ? " is the target of an earlier photo" : " already exists";
      pool.Submit([source, target, reason = target.string() + why + " (--overwrite replaces it)"] {
        return Skipped(source, target, reason);
      });
      continue;
    }
    std::shared_future<void> before = claimed_earlier ? earlier->second : std::shared_future<void>();
    auto done = std::make_shared<std::promise<void>>();
    claimed[key] = done->get_future().share();
    // Tasks start in submission order, so the earlier conversion is already running when
    // this one waits for it.
    pool.Submit([&options, &slots, source, target, before, done] {
      if (before.valid()) before.wait();
      PhotoReport result = Convert(options, slots, source, target);
      done->set_value();
      return result;
    });
  }

  std::optional<TerminalProgress> progress;
  if (output.report_is_terminal && !options.quiet) {
    progress.emplace(report, photos, output.columns);
    progress->Draw(0);
  }
  int converted = 0, skipped = 0, failed = 0;
  while (std::optional<PhotoReport> result = pool.Next()) {
    if (progress) progress->Clear();
    if (!options.quiet || result->outcome == Outcome::Failed) report << result->line << '\n' << std::flush;
    if (options.json) output.json << PhotoJsonLine(result->record) << '\n' << std::flush;
    switch (result->outcome) {
      case Outcome::Converted: ++converted; break;
      case Outcome::Skipped: ++skipped; break;
      case Outcome::Failed: ++failed; break;
    }
    if (progress) progress->Draw(converted + skipped + failed);
  }
  if (progress) progress->Clear();
  if (!options.quiet) {
    report << options.files.size() << (options.files.size() == 1 ? " photo: " : " photos: ") << converted
           << " converted, " << skipped << " skipped, " << failed << " failed\n";
  }
  return skipped == 0 && failed == 0 ? 0 : 1;
}

}  // namespace brixel::cli
