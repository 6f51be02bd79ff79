// One conversion run: plans each photo's name and target on the caller's thread and
// converts the accepted ones on worker threads, reporting them back in list order.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/OrderedPool.h"
#include "conversion/ConversionOptions.h"
#include "imaging/ConvertPhoto.h"
#include "selection/PhotoFiles.h"

namespace brixel {

// The error box text for a target folder that cannot be made (the export folder at the
// start, or a sub-folder beside a photo).
inline constexpr const char* kTargetFolderFailedText =
    "Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!";

// The export folder of mode Map, prepared before a run starts: the text with a trailing
// "/" added, made together with its missing parents. The folder text to show and keep
// as `Exportmap`, or nullopt when it does not exist and cannot be made.
std::optional<std::string> PrepareExportFolder(const std::string& export_folder_text);

// One row of the selection list: its folder (with or without a trailing "/") and file name.
struct SourcePhoto {
  std::string folder;
  std::string file_name;
};

// One output file of a planned photo (one per profile of the run).
struct OutputPlan {
  std::string profile_name;   // the profile's name ("" for a run's single unnamed profile)
  std::string target_folder;  // ends in "/"
  std::string target_path;
  bool folder_failed = false; // its folder could not be made
  bool target_exists = false; // a file is there, or an earlier accepted photo of this run claimed it
  bool claimed = false;
};

// What the run will do with one photo, decided before the overwrite question.
struct PhotoPlan {
  std::size_t index = 0;
  std::string source_path;    // folder + "/" + file name
  std::string output_name;    // as the naming rule made it, before ".jpg" replaces its extension
  std::string target_folder;  // ends in "/"; the run's Exportmap after this plan
  std::string target_path;    // target folder + output name with ".jpg"
  bool folder_failed = false; // the sub-folder could not be made: show kTargetFolderFailedText
  bool target_exists = false; // a file is there, or an earlier accepted photo of this run claimed it
  bool claimed = false;       // the target was claimed by an earlier accepted photo of this run
  // Every output of the photo, in profile order. With one profile it repeats the fields
  // above. With several, target_folder above is the run's folder (the export folder, the
  // photo's folder or its sub-folder); target_path, target_exists and claimed speak of the
  // first output whose target exists (the one the overwrite question names), else the
  // first output; folder_failed of any output.
  std::vector<OutputPlan> outputs;
};

enum class PhotoOutcome {
  Converted,  // the target was written
  Failed,     // the photo failed; error_message says why, nothing was left at the target
  Skipped,    // Skip was called for it
  Stopped,    // accepted, but RequestStop came before it started: nothing was touched
};

// The report of one output file of a converted (or failed) photo.
struct OutputResult {
  std::string profile_name;
  std::string target_path;
  std::string target_folder;     // ends in "/"
  std::string output_file_name;  // file name of the target path
  bool written = false;          // false: error_message says why; nothing was left at the target
  std::string error_message;
  UserValue error_words;  // error_message for a person, worded by the windows
  // Written only: what the encoding did (format, quality used, size, what the budget did).
  EncodeReport encode;
  // Written only: the file as a result-list row (absent if it vanished meanwhile).
  std::optional<PhotoFile> result_row;
};

// The report of one decided photo; one per Accept or Skip, handed out in list order.
struct PhotoResult {
  std::size_t index = 0;
  std::string source_path;
  std::string target_path;
  std::string target_folder;     // ends in "/"
  std::string output_file_name;  // file name of the target path
  PhotoOutcome outcome = PhotoOutcome::Skipped;
  // Failed only: the error's own text, without the source path when it names the source
  // (the status line gives that path already).
  std::string error_message;
  UserValue error_words;  // error_message for a person, worded by the windows
  // The progress line to show and log: "Bezig met foto ..." when Converted, "Fout
  // opgetreden met foto: ..." when Failed, empty when Skipped or Stopped.
  std::string status_line;
  // Converted only: the written file as a result-list row (absent if it vanished meanwhile);
  // with several profiles, the first written output's.
  std::optional<PhotoFile> result_row;
  // Converted or Failed: one report per output, in profile order. A photo is Converted
  // when every output was written; when any failed it is Failed, error_message is that
  // output's error, and the outputs that were written stay written. What each size
  // budget did is in its output's `encode` (the windows word it for the log).
  std::vector<OutputResult> outputs;
};

// "Bezig met foto " + (index + 1) + " van " + count + ": " + source path.
std::string ConvertingStatusLine(std::size_t index, std::size_t count, const std::string& source_path);
// "Fout opgetreden met foto: " + source path + " (" + message + ")".
std::string FailedStatusLine(const std::string& source_path, const std::string& message);

// Use from one thread (the UI thread): walk the rows in list order, Plan each, decide
// (Accept or Skip), and take the results with TryNext/Next. Every decided photo yields
// exactly one PhotoResult, in list order, so a progress bar can step for converted,
// failed and skipped photos alike. A photo that is planned but neither accepted nor
// skipped (Cancel at the question) yields nothing.
//
// Stopping: RequestStop (any thread) makes every accepted photo that has not started yet
// come back as Stopped without touching a file; running photos finish. Draining with
// Next until it returns nullopt therefore waits only for the running ones. Destroying
// the run drops accepted photos that have not started (they yield no result and touch
// nothing) and waits for the running ones.
//
// The run never deletes a file: it only creates or replaces targets, each atomically.
class ConversionRun {
 public:
  // Reads the box sizes at the start (a text that is not a whole number counts as 0).
  ConversionRun(ConversionOptions options, std::vector<SourcePhoto> sources);
  ~ConversionRun();
  ConversionRun(const ConversionRun&) = delete;
  ConversionRun& operator=(const ConversionRun&) = delete;

  std::size_t Count() const { return sources_.size(); }
  // The box of the first profile.
  int Width() const { return outputs_.front().spec.width; }
  int Height() const { return outputs_.front().spec.height; }

  // Builds name, target folder (making a Submap sub-folder when needed) and target path
  // of row `index`, once per row in list order: each call in NamingMode::Generate uses
  // up one sequence number, whatever is decided afterwards. Throws
  // Error(InvalidArgument) for an index out of range.
  PhotoPlan Plan(std::size_t index);

  // Queues the planned photo for conversion and claims its target for the rest of the
  // run. Throws Error(InvalidArgument) when this photo was already decided.
  void Accept(const PhotoPlan& plan);
  // Reports the photo as skipped (in its place in list order).
  void Skip(const PhotoPlan& plan);

  // The next result in list order: TryNext when it is ready (nullopt otherwise), Next
  // waiting for it (nullopt only when every decided photo has been reported).
  std::optional<PhotoResult> TryNext() { return pool_->TryNext(); }
  std::optional<PhotoResult> Next() { return pool_->Next(); }
  // Decided photos whose results have not been taken yet.
  std::size_t Pending() const { return pool_->Pending(); }
  // Called on a worker thread whenever a result may have become ready (possibly out of
  // order); a window posts itself a queued event and calls TryNext there.
  void SetOnReady(std::function<void()> on_ready) { pool_->SetOnReady(std::move(on_ready)); }

  void RequestStop() { stop_requested_.store(true); }
  bool StopRequested() const { return stop_requested_.load(); }

  // The target folder of the last planned photo (ends in "/"). In mode Map it is the
  // export folder from the start; in the other modes it is empty until a photo is
  // planned, and the caller keeps its previous value.
  const std::string& Exportmap() const { return exportmap_; }

 private:
  PhotoResult Convert(const PhotoPlan& plan, const std::vector<std::shared_future<void>>& earlier) const;
  void MarkDecided(std::size_t index);

  // One output of every photo: its profile and the output values the engine takes.
  struct RunOutput {
    std::string name;
    std::string color_text;  // converted per photo, so a bad text fails each photo as before
    OutputSpec spec;
  };

  const ConversionOptions options_;
  const std::vector<SourcePhoto> sources_;
  std::vector<RunOutput> outputs_;
  long long sequence_ = 0;
  std::string exportmap_;
  std::vector<bool> decided_;
  // Per file (source or target of an accepted photo, by its resolved path): the
  // completion of the last accepted photo that reads or writes it. A photo waits for
  // these before it starts, so photos sharing a file behave as if run one after another
  // in list order: a later photo overwrites an earlier one's target, and a photo whose
  // source is an earlier target reads the finished file.
  std::map<std::string, std::shared_future<void>> last_use_;
  std::set<std::string> claimed_targets_;
  std::atomic<bool> stop_requested_{false};
  // Last member: destroyed first, so running photos finish while the rest still exists.
  std::unique_ptr<OrderedPool<PhotoResult>> pool_;
};

}  // namespace brixel
