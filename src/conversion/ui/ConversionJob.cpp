// The conversion run of the desktop program with its progress window: walks the selection on
// the UI thread (output names, overwrite questions), converts on worker threads, and reports
// each photo in list order to the progress window and, through the window's services, to
// the result list.
#include "conversion/ui/ConversionJob.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/QtText.h"
#include "conversion/ConversionRun.h"
#include "conversion/ui/BudgetText.h"
#include "common/ui/TFormProgress.h"
#include "settings/AppSettings.h"

namespace brixel {

namespace {

// Shown in the log and in a box; translated where shown.
const char* const kCancelledText = QT_TRANSLATE_NOOP("brixel::ConversionJob", "Converteren is geannuleerd!");
const char* const kCompletedText = QT_TRANSLATE_NOOP("brixel::ConversionJob", "Converteren is voltooid!");

// The run's summary when photos failed: how many of the run's photos were not converted.
QString NotConvertedText(std::size_t failed, std::size_t count) {
  if (count == 1) return QCoreApplication::translate("brixel::ConversionJob", "1 foto is niet geconverteerd");
  const int not_converted = static_cast<int>(failed);
  return QCoreApplication::translate("brixel::ConversionJob", "%n van %1 foto's zijn niet geconverteerd", nullptr,
                                     not_converted)
      .arg(count);
}

// The log line of a photo that was converted or failed, from what the run reported of it.
QString StatusLineText(const PhotoResult& result, std::size_t count) {
  if (result.outcome == PhotoOutcome::Failed) {
    return QCoreApplication::translate("brixel::ConversionJob", "Fout opgetreden met foto: %1 (%2)")
        .arg(FromUtf8(result.source_path), UserText(result.error_words));
  }
  const QString line = QCoreApplication::translate("brixel::ConversionJob", "Bezig met foto %1 van %2: %3")
                     .arg(QString::number(result.index + 1), QString::number(count), FromUtf8(result.source_path));
  return ConvertedLogLine(line, result);
}

std::size_t WorkerCount(int wanted) {
  if (wanted > 0) return static_cast<std::size_t>(wanted);
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// The state of the run under way. The walk hands at most `max_ahead` photos to the
// workers beyond the ones already shown: one per worker and one waiting, so no worker
// idles while this thread shows a result, and a stop leaves few photos to finish.
struct ConversionJob::ConversionWalk {
  std::optional<BusyGuard> busy;  // the window is busy from the start of the run to its end
  QPointer<TFormProgress> progress;
  std::size_t count = 0;
  std::size_t next_index = 0;  // the next row of the selection to plan
  std::size_t in_flight = 0;   // decided photos whose results have not been shown yet
  std::size_t failed = 0;      // photos reported with an error line
  std::size_t max_ahead = 1;
  bool walking = false;    // the walk is under way, possibly waiting at a question
  bool walk_done = false;  // every row planned, or the walk left at a stop or Cancel
  bool finishing = false;
  // `Exportmap` before the first photo, and the target folder of the last photo shown
  // (converted, failed or skipped): after a stop, photos planned ahead but never
  // started must not decide where `Exportmap` points.
  std::string exportmap_before;
  std::optional<std::string> last_shown_folder;
  // Last: destroyed first, so running photos finish while the rest still exists.
  std::unique_ptr<ConversionRun> run;
};


ConversionJob::ConversionJob(ConversionJobServices services, QWidget* window)
    : services_(std::move(services)), window_(window) {}

ConversionJob::~ConversionJob() {
  // A run still going ends with this job: it no longer counts as running.
  if (conversion_) services_.busy.SetJobRunning(this, false);
}

void ConversionJob::Start(ConversionOptions options, std::vector<SourcePhoto> sources) {
  if (conversion_) return;  // one run at a time
  const std::size_t workers = WorkerCount(workers_);
  options.worker_count = static_cast<int>(workers);
  services_.stop_requested = false;
  overwrite_all_ = false;
  auto walk = std::make_shared<ConversionWalk>();
  walk->busy.emplace(services_.busy, BusyGuard::End::Off);

  auto* progress = new TFormProgress(services_.dialogs, services_.stop_requested, window_);
  services_.progress_opened(progress);
  walk->progress = progress;
  const std::weak_ptr<ConversionWalk> weak_walk = walk;
  // A confirmed stop also reaches the photos already handed to the workers: those not
  // started yet come back untouched. (Cancel at the overwrite question does not do this:
  // the photos before it still finish.)
  connect(progress, &TFormProgress::StopConfirmed, this, [weak_walk] {
    if (const auto stopping = weak_walk.lock()) stopping->run->RequestStop();
  });
  // The walk holds back new photos while the question is open; it goes on (or ends)
  // once the question has been answered.
  connect(progress, &TFormProgress::StopQuestionClosed, this, [this, weak_walk] {
    if (weak_walk.lock() == conversion_) WalkSelection();
  }, Qt::QueuedConnection);
  progress->StartProgress(static_cast<int>(sources.size()));
  progress->show();
  services_.clear_results();
  progress->ClearLog();
  result_quality_.clear();
  profile_quality_.clear();
  for (const OutputProfile& output : OutputProfilesOf(options)) profile_quality_[output.name] = output.profile.quality;

  walk->count = sources.size();
  walk->exportmap_before = services_.settings.Exportmap;
  walk->max_ahead = workers + 1;
  walk->run = std::make_unique<ConversionRun>(std::move(options), std::move(sources));
  // Called on a worker thread: the results are taken here, on this window's thread.
  walk->run->SetOnReady(
      [this] { QMetaObject::invokeMethod(this, [this] { TakeConversionResults(); }, Qt::QueuedConnection); });
  conversion_ = walk;
  services_.busy.SetJobRunning(this, true);
  WalkSelection();
}

void ConversionJob::WalkSelection() {
  // Held here: a box of the walk lets events run, and the run must outlive them.
  const std::shared_ptr<ConversionWalk> walk = conversion_;
  if (!walk || walk->finishing || walk->walking) return;
  // No new photo (and no overwrite question) while the stop question waits for its answer.
  if (walk->progress && walk->progress->StopQuestionOpen()) return;
  if (!walk->walk_done) {
    walk->walking = true;
    ScopeExit left([&walk] { walk->walking = false; });
    try {
      while (walk->in_flight < walk->max_ahead) {
        if (services_.stop_requested || walk->next_index >= walk->count) {
          walk->walk_done = true;
          break;
        }
        const PhotoPlan plan = walk->run->Plan(walk->next_index++);
        services_.settings.Exportmap = plan.target_folder;
        // The photo is still attempted: it then fails with its own error line.
        if (plan.folder_failed) services_.dialogs.Error(QString::fromUtf8(kTargetFolderFailedText));
        if (plan.target_exists && !overwrite_all_) {
          const MessageResult answer = services_.dialogs.ShowMessage(
              MessageKind::Information,
              tr("Foto bestaat al! ( %1 ) Wilt u alles overschrijven?").arg(FromUtf8(plan.target_path)),
              MessageButtons::YesNoCancel);
          if (answer == MessageResult::No) {
            walk->run->Skip(plan);
            ++walk->in_flight;
            continue;
          }
          if (answer != MessageResult::Yes) {
            services_.stop_requested = true;
            walk->walk_done = true;
            break;
          }
          overwrite_all_ = true;
        }
        walk->run->Accept(plan);
        ++walk->in_flight;
      }
    } catch (...) {
      // The walk cannot go on; the photos already handed over still report.
      services_.stop_requested = true;
      walk->walk_done = true;
      ReportCurrentException(services_.dialogs);
    }
  }
  if (walk->walk_done && walk->in_flight == 0 && !walk->finishing) FinishConversion();
}

void ConversionJob::TakeConversionResults() {
  const std::shared_ptr<ConversionWalk> walk = conversion_;
  if (!walk || walk->finishing) return;
  while (!walk->finishing) {
    std::optional<PhotoResult> result = walk->run->TryNext();
    if (!result) break;
    --walk->in_flight;
    RunGuarded(services_.dialogs, [this, &result] { ShowConversionResult(*result); });
    // Keep the workers fed; when a question of the walk is open this returns at once.
    WalkSelection();
  }
}

std::optional<int> ConversionJob::ResultQuality(const QString& path) const {
  const auto found = result_quality_.find(ToUtf8(path));
  if (found == result_quality_.end()) return std::nullopt;
  return found->second;
}

void ConversionJob::ShowConversionResult(const PhotoResult& result) {
  TFormProgress* progress = conversion_ ? conversion_->progress.data() : nullptr;
  for (const OutputResult& output : result.outputs) {
    const auto quality = profile_quality_.find(output.profile_name);
    if (output.written && quality != profile_quality_.end()) result_quality_[output.target_path] = quality->second;
  }
  // A result row, with what its budget did beside it.
  const auto add_result = [this](const PhotoFile& row, const OutputResult& output) {
    services_.add_result(row);
    const QString budget = BudgetNote(output.encode);
    if (!budget.isEmpty() && services_.note_result) services_.note_result(row, budget);
  };
  switch (result.outcome) {
    case PhotoOutcome::Converted:
      // The written file itself, looked up by its exact name (never as a name pattern).
      if (result.outputs.size() > 1) {
        // Every profile's file is a result of its own.
        for (const OutputResult& output : result.outputs) {
          if (output.result_row) add_result(*output.result_row, output);
        }
      } else if (result.result_row) {
        add_result(*result.result_row, result.outputs.front());
      }
      if (progress != nullptr) progress->ShowStatus(StatusLineText(result, conversion_ ? conversion_->count : 0));
      break;
    case PhotoOutcome::Failed:
      // The outputs that were written stay written: they are results too.
      for (const OutputResult& output : result.outputs) {
        if (result.outputs.size() > 1 && output.result_row) add_result(*output.result_row, output);
      }
      if (progress != nullptr) progress->ShowStatus(StatusLineText(result, conversion_ ? conversion_->count : 0));
      if (conversion_) ++conversion_->failed;
      break;
    case PhotoOutcome::Skipped:
      break;
    case PhotoOutcome::Stopped:
      return;  // never touched: no step, as for a photo after the stop
  }
  if (conversion_) conversion_->last_shown_folder = result.target_folder;
  if (progress != nullptr) progress->StepProgress();
  emit PhotoReported(static_cast<int>(result.index));
}

void ConversionJob::FinishConversion() {
  const std::shared_ptr<ConversionWalk> walk = conversion_;
  walk->finishing = true;
  ScopeExit ended([this, &walk] {
    walk->busy.reset();  // not busy, also when an error escapes below
    conversion_.reset();
    services_.busy.SetJobRunning(this, false);
    emit Finished();
  });
  if (walk->run->StopRequested()) {
    services_.settings.Exportmap = walk->last_shown_folder.value_or(walk->exportmap_before);
  } else if (!walk->run->Exportmap().empty()) {
    services_.settings.Exportmap = walk->run->Exportmap();
  }
  TFormProgress* progress = walk->progress.data();

  // Failed photos are never passed over in silence: the last line of the log and the
  // status say how many, and a box says so once the run has ended.
  const QString not_converted = walk->failed > 0 ? NotConvertedText(walk->failed, walk->count) : QString();
  if (services_.stop_requested) {
    if (progress != nullptr) progress->ShowStatus(tr(kCancelledText));
    if (progress != nullptr && !not_converted.isEmpty()) progress->ShowStatus(not_converted);
    services_.dialogs.Information(tr(kCancelledText));
    if (progress != nullptr) progress->SetButtonCaption(tr("OK"));
    return;
  }

  if (progress != nullptr) progress->ShowStatus(tr(kCompletedText));
  if (progress != nullptr && !not_converted.isEmpty()) progress->ShowStatus(not_converted);
  services_.show_results();
  if (progress != nullptr) progress->SetButtonCaption(tr("OK"));
  services_.busy.LockReviewButtons(false);
  if (!not_converted.isEmpty()) {
    services_.dialogs.Warning(tr("%1.\n\rIn het logboek staat per foto waarom.").arg(not_converted));
  }
}

}  // namespace brixel
