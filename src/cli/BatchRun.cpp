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
#include "common/AtomicFile.h"
#include "imaging/ConvertPhoto.h"
#include "imaging/ResizeImage.h"
#include "imaging/overlay/ApplyOverlay.h"

namespace brixel::cli {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Converted, Skipped, Failed, OverBudget };

struct PhotoReport {
  Outcome outcome = Outcome::Failed;
  std::string line;
  PhotoRecord record;  // the same, for --json
};

// "jpeg", "webp", "avif": the names --format takes.
std::string FormatName(OutputFormat format) {
  return format == OutputFormat::Jpeg ? std::string("jpeg") : std::string(OutputFormatName(format));
}

PhotoReport Failed(OutputFormat format, const fs::path& source, std::optional<std::string> target,
                   const std::string& reason) {
  return {Outcome::Failed, "failed " + source.string() + ": " + reason,
          PhotoRecord{source.string(), std::move(target), {}, {}, {}, "failed", reason, FormatName(format), {}, {}}};
}

PhotoReport Skipped(OutputFormat format, const fs::path& source, const fs::path& target, const std::string& reason) {
  return {Outcome::Skipped, "skipped " + source.string() + ": " + reason,
          PhotoRecord{source.string(), target.string(), {}, {}, {}, "skipped", reason, FormatName(format), {}, {}}};
}

PhotoReport Written(std::uint64_t max_bytes, const fs::path& source, const fs::path& target,
                    const EncodeReport& encode) {
  PhotoRecord record{source.string(), target.string(), encode.width, encode.height, encode.bytes, "converted", {},
                     FormatName(encode.format), encode.quality, {}};
  std::string line = "converted " + source.string() + " -> " + target.string();
  Outcome outcome = Outcome::Converted;
  if (max_bytes > 0) {
    record.budget = encode.BudgetMet() ? "met" : "missed";
    switch (encode.budget) {
      case BudgetOutcome::Lowered:
        line += " (quality " + std::to_string(encode.quality) + ")";
        break;
      case BudgetOutcome::Shrunk:
        line += " (made smaller: " + std::to_string(encode.width) + " x " + std::to_string(encode.height) + ")";
        break;
      case BudgetOutcome::Missed:
        // Written, so a person can see what the smallest step gives, but not a success.
        outcome = Outcome::OverBudget;
        line = "over budget " + source.string() + " -> " + target.string() + ": " + std::to_string(encode.bytes) +
               " bytes at " + std::to_string(encode.width) + " x " + std::to_string(encode.height) +
               ", the smallest step, is more than " + std::to_string(max_bytes);
        break;
      case BudgetOutcome::NoBudget:
      case BudgetOutcome::Fits:
        break;
    }
  }
  return {outcome, std::move(line), std::move(record)};
}

// Two spellings of one target ("out/a.jpg", "out/../out/a.jpg") must be seen as one claim.
std::string ClaimKey(const fs::path& target) {
  std::error_code error;
  fs::path key = fs::weakly_canonical(target, error);
  if (error) key = fs::absolute(target, error).lexically_normal();
  return key.string();
}

// At most `jobs` photos are decoded and resampled at a time; reading a source and writing
// (and syncing) a finished file happen outside this limit, on one extra worker, so the disk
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

// One output of one photo: its box and target, and whether it is to be written.
struct PlannedOutput {
  std::size_t box = 0;
  fs::path target;
  std::optional<PhotoReport> skipped;  // set: reported as is, nothing is written
};

// Every output of one photo, reported in box order. The photo is read once and decoded
// once for all its boxes (ConvertPhotoBytes).
std::vector<PhotoReport> Convert(const BatchOptions& options, ComputeSlots& slots, const fs::path& source,
                                 const std::vector<PlannedOutput>& planned) {
  std::vector<std::optional<PhotoReport>> reports(planned.size());
  std::vector<OutputSpec> specs;
  std::vector<std::size_t> converting;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    if (planned[i].skipped) {
      reports[i] = planned[i].skipped;
      continue;
    }
    const BatchBox& box = options.boxes[planned[i].box];
    specs.push_back(OutputSpec{box.width, box.height, options.background, options.never_enlarge,
                               OutputEncoding{options.FormatOf(box), options.quality, options.MaxBytesOf(box)}});
    converting.push_back(i);
  }
  const auto format_of = [&](std::size_t i) { return options.FormatOf(options.boxes[planned[i].box]); };
  const auto fail_all = [&](const std::string& reason) {
    for (const std::size_t i : converting) reports[i] = Failed(format_of(i), source, planned[i].target.string(), reason);
  };
  try {
    if (!converting.empty()) {
      // Read first, so that a missing source is reported as such, also when its path is a target's.
      const std::vector<std::uint8_t> original = ReadFileBytes(source);
      std::vector<std::size_t> kept_specs;
      for (std::size_t k = 0; k < converting.size(); ++k) {
        const fs::path& target = planned[converting[k]].target;
        if (IsSourcePhotoItself(source, target)) {
          const Error same(ErrorCode::SameFile, target.string() + " is the source photo itself", target,
                           "the target is the source photo itself");
          reports[converting[k]] = Failed(format_of(converting[k]), source, target.string(), ErrorTextBeside(same, source));
        } else {
          kept_specs.push_back(k);
        }
      }
      std::vector<OutputSpec> to_make;
      for (const std::size_t k : kept_specs) to_make.push_back(specs[k]);
      std::vector<EncodedOutput> encoded;
      {
        const ComputeSlot slot(slots);
        encoded = ConvertPhotoBytes(original, to_make, options.UsesOverlay() ? &options.overlay : nullptr,
                                    options.handling);
      }
      for (std::size_t m = 0; m < kept_specs.size(); ++m) {
        const std::size_t i = converting[kept_specs[m]];
        try {
          WriteFileAtomically(planned[i].target, encoded[m].bytes);
          reports[i] = Written(options.MaxBytesOf(options.boxes[planned[i].box]), source, planned[i].target,
                               encoded[m].report);
        } catch (const std::exception& e) {
          reports[i] = Failed(format_of(i), source, planned[i].target.string(), ErrorTextBeside(e, source));
        }
        encoded[m].bytes = {};
      }
    }
  } catch (const std::exception& e) {
    // The report line names the source already.
    fail_all(ErrorTextBeside(e, source));
  }
  std::vector<PhotoReport> out;
  for (std::optional<PhotoReport>& report : reports) {
    out.push_back(report ? std::move(*report) : Failed(options.format, source, std::nullopt, "not converted"));
  }
  return out;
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

  // With several boxes each writes into a sub-folder of its own, named after it.
  const bool several = options.boxes.size() > 1;
  std::vector<fs::path> box_folders;
  for (const BatchBox& box : options.boxes) {
    fs::path folder = several ? options.output_folder / box.Name() : options.output_folder;
    if (several) {
      fs::create_directories(folder, error);
      if (error || !fs::is_directory(folder)) {
        report << "brixel-batch: cannot make the output folder " << folder.string() << " ("
               << (error ? error.message() : "not a folder") << ")\n";
        return 1;
      }
    }
    box_folders.push_back(std::move(folder));
  }

  const int photos = static_cast<int>(options.files.size());
  const int results = photos * static_cast<int>(options.boxes.size());
  const int jobs = std::max(1, std::min(options.jobs, photos));
  ComputeSlots slots(jobs);
  OrderedPool<std::vector<PhotoReport>> pool(std::min(jobs + 1, std::max(1, photos)));
  // Targets claimed by earlier photos of this run. A later photo with the same output name
  // counts as existing; with --overwrite it replaces the earlier result, so it waits for that
  // conversion to finish: the last one listed wins whatever the number of jobs.
  std::map<std::string, std::shared_future<void>> claimed;

  for (const fs::path& source : options.files) {
    if (source.filename().empty()) {
      pool.Submit([&options, source] {
        std::vector<PhotoReport> reports;
        for (const BatchBox& box : options.boxes) {
          reports.push_back(Failed(options.FormatOf(box), source, std::nullopt, "not a file"));
        }
        return reports;
      });
      continue;
    }
    std::vector<PlannedOutput> planned;
    std::vector<std::shared_future<void>> before;
    auto done = std::make_shared<std::promise<void>>();
    const std::shared_future<void> finished = done->get_future().share();
    bool any = false;
    for (std::size_t b = 0; b < options.boxes.size(); ++b) {
      PlannedOutput output;
      output.box = b;
      output.target = TargetPathFor(box_folders[b], source.filename().string(), options.FormatOf(options.boxes[b]));
      const std::string key = ClaimKey(output.target);
      const auto earlier = claimed.find(key);
      const bool claimed_earlier = earlier != claimed.end();
      if (!options.overwrite && (claimed_earlier || fs::exists(fs::symlink_status(output.target, error)))) {
        const std::string why = claimed_earlier ? " is the target of an earlier photo" : " already exists";
        output.skipped = Skipped(options.FormatOf(options.boxes[b]), source, output.target,
                                 output.target.string() + why + " (--overwrite replaces it)");
      } else {
        if (claimed_earlier) before.push_back(earlier->second);
        claimed[key] = finished;
        any = true;
      }
      planned.push_back(std::move(output));
    }
    if (!any) {
      done->set_value();
      pool.Submit([planned = std::move(planned)] {
        std::vector<PhotoReport> reports;
        for (const PlannedOutput& output : planned) reports.push_back(*output.skipped);
        return reports;
      });
      continue;
    }
    // Tasks start in submission order, so the earlier conversions are already running when
    // this one waits for them.
    pool.Submit([&options, &slots, source, planned = std::move(planned), before = std::move(before), done] {
      for (const auto& earlier : before) earlier.wait();
      std::vector<PhotoReport> reports = Convert(options, slots, source, planned);
      done->set_value();
      return reports;
    });
  }

  std::optional<TerminalProgress> progress;
  if (output.report_is_terminal && !options.quiet) {
    progress.emplace(report, results, output.columns);
    progress->Draw(0);
  }
  int converted = 0, skipped = 0, failed = 0, over_budget = 0;
  while (std::optional<std::vector<PhotoReport>> photo = pool.Next()) {
    for (const PhotoReport& result : *photo) {
      if (progress) progress->Clear();
      const bool problem = result.outcome == Outcome::Failed || result.outcome == Outcome::OverBudget;
      if (!options.quiet || problem) report << result.line << '\n' << std::flush;
      if (options.json) output.json << PhotoJsonLine(result.record) << '\n' << std::flush;
      switch (result.outcome) {
        case Outcome::Converted: ++converted; break;
        case Outcome::OverBudget: ++converted; ++over_budget; break;
        case Outcome::Skipped: ++skipped; break;
        case Outcome::Failed: ++failed; break;
      }
      if (progress) progress->Draw(converted + skipped + failed);
    }
  }
  if (progress) progress->Clear();
  if (!options.quiet) {
    report << options.files.size() << (options.files.size() == 1 ? " photo: " : " photos: ") << converted
           << " converted, " << skipped << " skipped, " << failed << " failed";
    if (over_budget > 0) report << ", " << over_budget << " over budget";
    report << '\n';
  }
  return skipped == 0 && failed == 0 && over_budget == 0 ? 0 : 1;
}

}  // namespace brixel::cli
