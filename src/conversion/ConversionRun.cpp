// One conversion run: naming and target planning on the caller's thread, conversion on a worker pool.
#include "conversion/ConversionRun.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "common/AtomicFile.h"
#include "common/Color.h"
#include "common/Error.h"
#include "selection/PhotoRules.h"

namespace brixel {

namespace fs = std::filesystem;

namespace {

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A box side from its text: anything that is not a whole number counts as 0.
int BoxSide(const std::string& text) {
  return ParseWholeNumber(NormalizeNumberText(text)).value_or(0);
}

int WorkerCount(int wanted) {
  if (wanted > 0) return wanted;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The file a path names, resolved as far as it exists, so that "a/./b.jpg", "a//b.jpg"
// and a path through a linked folder all compare equal.
std::string PathKey(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) {
    resolved = fs::absolute(path, ec);
    if (ec) resolved = path;
    resolved = resolved.lexically_normal();
  }
  return resolved.string();
}

// The written file as a result-list row, as the photo finder would list it: only a
// regular file whose extension is exactly a photo extension. The name is looked up as
// is, never as a mask, so "*" or "?" in it cannot bring in other files.
std::optional<PhotoFile> ResultRow(const fs::path& target) {
  std::error_code ec;
  const fs::directory_entry entry(target, ec);
  if (ec || !entry.is_regular_file(ec) || ec) return std::nullopt;
  const std::string name = target.filename().string();
  if (!IsPhotoExact(name)) return std::nullopt;
  const std::uintmax_t size = entry.file_size(ec);
  return PhotoFile{name, WithTrailingSlash(target.parent_path().string()), ec ? 0 : static_cast<std::uint64_t>(size)};
}

PhotoResult ResultFor(const PhotoPlan& plan, PhotoOutcome outcome) {
  PhotoResult result;
  result.index = plan.index;
  result.source_path = plan.source_path;
  result.target_path = plan.target_path;
  result.target_folder = plan.target_folder;
  result.output_file_name = fs::path(plan.target_path).filename().string();
  result.outcome = outcome;
  return result;
}

}  // namespace

std::vector<OutputProfile> OutputProfilesOf(const ConversionOptions& options) {
  if (!options.profiles.empty()) return options.profiles;
  OutputProfile single;
  single.profile.width = options.width_text;
  single.profile.height = options.height_text;
  single.profile.quality = options.quality;
  single.profile.background_color = options.color_text;
  single.profile.format = options.format;
  single.profile.max_kb = options.max_kb;
  single.profile.never_enlarge = options.never_enlarge;
  return {single};
}

std::optional<std::string> PrepareExportFolder(const std::string& export_folder_text) {
  const std::string folder = WithTrailingSlash(export_folder_text);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories reports nothing when the path exists, also when it is a file.
  if (!fs::is_directory(folder, ec) || ec) return std::nullopt;
  return folder;
}

std::string ConvertingStatusLine(std::size_t index, std::size_t count, const std::string& source_path) {
  return "Bezig met foto " + std::to_string(index + 1) + " van " + std::to_string(count) + ": " + source_path;
}

std::string FailedStatusLine(const std::string& source_path, const std::string& message) {
  return "Fout opgetreden met foto: " + source_path + " (" + message + ")";
}

ConversionRun::ConversionRun(ConversionOptions options, std::vector<SourcePhoto> sources)
    : options_(std::move(options)),
      sources_(std::move(sources)),
      sequence_(options_.start_number),
      decided_(sources_.size(), false),
      pool_(std::make_unique<OrderedPool<PhotoResult>>(WorkerCount(options_.worker_count))) {
  if (options_.target_mode == TargetMode::Map) exportmap_ = WithTrailingSlash(options_.export_folder);
  for (const OutputProfile& output : OutputProfilesOf(options_)) {
    RunOutput run_output;
    run_output.name = output.name;
    run_output.color_text = output.profile.background_color;
    run_output.spec.width = BoxSide(output.profile.width);
    run_output.spec.height = BoxSide(output.profile.height);
    run_output.spec.never_enlarge = output.profile.never_enlarge;
    run_output.spec.encoding = {output.profile.format, output.profile.quality, output.profile.MaxBytes()};
    outputs_.push_back(std::move(run_output));
  }
}

ConversionRun::~ConversionRun() = default;

PhotoPlan ConversionRun::Plan(std::size_t index) {
  if (index >= sources_.size()) {
    throw Error(ErrorCode::InvalidArgument, "Photo " + std::to_string(index) + " is not in the selection");
  }
  const SourcePhoto& source = sources_[index];
  const std::string source_folder = WithTrailingSlash(source.folder);

  PhotoPlan plan;
  plan.index = index;
  plan.source_path = source_folder + source.file_name;

  switch (options_.naming_mode) {
    case NamingMode::Generate:
      // The number is used up here, before the overwrite question or the conversion,
      // so skipped and failed photos keep their place in the sequence.
      plan.output_name = MakeGeneratedName(options_.name_rule, source.file_name, sequence_++);
      break;
    case NamingMode::Unique:
      plan.output_name = MakeUniqueName(static_cast<int>(index));
      break;
    case NamingMode::Same:
    case NamingMode::None:
      plan.output_name = source.file_name;
      break;
  }

  switch (options_.target_mode) {
    case TargetMode::Map:
      plan.target_folder = WithTrailingSlash(options_.export_folder);
      break;
    case TargetMode::Same:
      plan.target_folder = source_folder;
      break;
    case TargetMode::Submap: {
      plan.target_folder = WithTrailingSlash(source_folder + options_.sub_folder_name);
      std::error_code ec;
      fs::create_directories(plan.target_folder, ec);
      plan.folder_failed = !fs::is_directory(plan.target_folder, ec) || ec;
      break;
    }
  }
  exportmap_ = plan.target_folder;

  // One profile writes as a run always has; several each get their own folder (mode Map)
  // or their name in the file name (the modes that write beside the photo).
  const bool several = outputs_.size() > 1;
  std::optional<std::size_t> shown;  // the output the overwrite question names
  for (const RunOutput& output : outputs_) {
    OutputPlan out;
    out.profile_name = output.name;
    out.target_folder = plan.target_folder;
    std::string name = plan.output_name;
    if (several && options_.target_mode == TargetMode::Map) {
      out.target_folder = WithTrailingSlash(plan.target_folder + ProfileNamePart(output.name));
      std::error_code ec;
      fs::create_directories(out.target_folder, ec);
      out.folder_failed = !fs::is_directory(out.target_folder, ec) || ec;
    } else {
      out.folder_failed = plan.folder_failed;
      if (several) name = WithProfileSuffix(name, output.name);
    }
    const fs::path target = TargetPathFor(out.target_folder, name, output.spec.encoding.format);
    out.target_path = target.string();
    out.claimed = claimed_targets_.count(PathKey(target)) != 0;
    // A dangling link counts as existing too: writing the target would replace it.
    std::error_code ec;
    out.target_exists = out.claimed || fs::exists(fs::symlink_status(target, ec));
    if (out.target_exists && !shown) shown = plan.outputs.size();
    plan.folder_failed = plan.folder_failed || out.folder_failed;
    plan.outputs.push_back(std::move(out));
  }
  const OutputPlan& named = plan.outputs[shown.value_or(0)];
  plan.target_path = named.target_path;
  plan.target_exists = named.target_exists;
  plan.claimed = named.claimed;
  return plan;
}

void ConversionRun::MarkDecided(std::size_t index) {
  if (index >= decided_.size() || decided_[index]) {
    throw Error(ErrorCode::InvalidArgument, "Photo " + std::to_string(index) + " cannot be decided twice");
  }
  decided_[index] = true;
}

void ConversionRun::Accept(const PhotoPlan& plan) {
  MarkDecided(plan.index);
  auto done = std::make_shared<std::promise<void>>();
  const std::shared_future<void> finished = done->get_future().share();

  std::vector<std::shared_future<void>> earlier;
  std::vector<std::string> keys{PathKey(plan.source_path)};
  for (const OutputPlan& output : plan.outputs) {
    const std::string target_key = PathKey(output.target_path);
    // A target that is its own source is one file; listing it twice would make the photo
    // wait for itself.
    if (std::find(keys.begin(), keys.end(), target_key) == keys.end()) keys.push_back(target_key);
    claimed_targets_.insert(target_key);
  }
  for (const std::string& key : keys) {
    auto [it, inserted] = last_use_.try_emplace(key, finished);
    if (!inserted) {
      earlier.push_back(it->second);
      it->second = finished;
    }
  }

  // An unstarted task dropped by the pool destroys its promise, which readies the
  // future as well, so nothing can wait for it forever.
  pool_->Submit([this, plan, earlier = std::move(earlier), done] {
    PhotoResult result = Convert(plan, earlier);
    done->set_value();
    return result;
  });
}

void ConversionRun::Skip(const PhotoPlan& plan) {
  MarkDecided(plan.index);
  // Goes through the pool like a converted photo so that it is reported in its place.
  pool_->Submit([result = ResultFor(plan, PhotoOutcome::Skipped)] { return result; });
}

PhotoResult ConversionRun::Convert(const PhotoPlan& plan,
                                   const std::vector<std::shared_future<void>>& earlier) const {
  // Earlier photos reading or writing the same files started before this one (the pool
  // starts tasks in order), so waiting for them cannot deadlock.
  for (const auto& photo : earlier) photo.wait();
  if (stop_requested_.load()) return ResultFor(plan, PhotoOutcome::Stopped);

  PhotoResult result = ResultFor(plan, PhotoOutcome::Converted);
  for (const OutputPlan& output : plan.outputs) {
    OutputResult out;
    out.profile_name = output.profile_name;
    out.target_path = output.target_path;
    out.target_folder = output.target_folder;
    out.output_file_name = fs::path(output.target_path).filename().string();
    result.outputs.push_back(std::move(out));
  }
  try {
    // Read first, so that a missing or unreadable source is reported as such, also when
    // its path is a target's.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(plan.source_path);
    std::vector<OutputSpec> specs;
    std::vector<std::size_t> converting;  // which outputs the specs are for
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
      OutputSpec spec = outputs_[i].spec;
      spec.color = ColorFromText(outputs_[i].color_text);
      // Refused before anything is written: replacing the photo with its own conversion
      // would lose the original.
      const std::string& target = plan.outputs[i].target_path;
      if (IsSourcePhotoItself(plan.source_path, target)) {
        const Error same = SameFileError(target);
        result.outputs[i].error_message = ErrorTextBeside(same, plan.source_path);
        result.outputs[i].error_words = ErrorWordsBeside(same, plan.source_path);
        continue;
      }
      specs.push_back(spec);
      converting.push_back(i);
    }
    const SourceHandling handling{
        .apply_orientation = true, .metadata = options_.metadata, .fast_resize = options_.fast_resize};
    const bool stamps = options_.overlay.add_logo || options_.overlay.add_text;
    std::vector<EncodedOutput> encoded;
    try {
      encoded = ConvertPhotoBytes(bytes, specs, stamps ? &options_.overlay : nullptr, handling);
    } catch (const Error& error) {
      // Decoder and encoder messages speak of "the picture"; say which.
      throw error.AboutFile(plan.source_path);
    }
    for (std::size_t k = 0; k < converting.size(); ++k) {
      OutputResult& out = result.outputs[converting[k]];
      try {
        WriteFileAtomically(out.target_path, encoded[k].bytes);
        out.written = true;
        out.encode = encoded[k].report;
        out.result_row = ResultRow(out.target_path);
      } catch (const std::exception& e) {
        out.error_message = ErrorTextBeside(e, plan.source_path);
        out.error_words = ErrorWordsBeside(e, plan.source_path);
      }
      encoded[k].bytes = {};
    }
  } catch (const std::exception& e) {
    result.outcome = PhotoOutcome::Failed;
    // The status line names the source already.
    result.error_message = ErrorTextBeside(e, plan.source_path);
    result.error_words = ErrorWordsBeside(e, plan.source_path);
  } catch (...) {
    result.outcome = PhotoOutcome::Failed;
    result.error_message = "unknown error";
    result.error_words = UserMessage{"brixel::ConversionRun", BRIXEL_TR_NOOP("brixel::ConversionRun", "onbekende fout")};
  }
  for (OutputResult& out : result.outputs) {
    if (!out.written && out.error_message.empty()) {
      out.error_message = result.error_message;
      out.error_words = result.error_words;
    }
    if (result.outcome == PhotoOutcome::Converted && !out.written) {
      result.outcome = PhotoOutcome::Failed;
      result.error_message = out.error_message;
      result.error_words = out.error_words;
    }
    if (out.written && !result.result_row) result.result_row = out.result_row;
  }
  if (result.outcome == PhotoOutcome::Converted) {
    result.status_line = ConvertingStatusLine(plan.index, sources_.size(), plan.source_path);
  }
  if (result.outcome == PhotoOutcome::Failed) {
    result.status_line = FailedStatusLine(plan.source_path, result.error_message);
  }
  return result;
}

}  // namespace brixel
