// The conversion run of the main window: the selection is walked on this thread (names,
// target folders, overwrite questions) and converted on a worker pool; the results enter
// the result list and the progress window in list order, without the window ever waiting.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "conversion/ConversionRun.h"
#include "conversion/ui/TFormProgress.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "review/ui/ResultsPage.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/FindPhotos.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

namespace {

const QString kCancelledText = QStringLiteral("Converteren is geannuleerd!");
const QString kCompletedText = QStringLiteral("Converteren is voltooid!");

std::size_t WorkerCount(int wanted) {
  if (wanted > 0) return static_cast<std::size_t>(wanted);
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// The state of the run under way. The walk hands at most `max_ahead` photos to the
// workers beyond the ones already shown: one per worker and one waiting, so no worker
// idles while this thread shows a result, and a stop leaves few photos to finish.
struct TFormMain::ConversionWalk {
  std::optional<BusyGuard> busy;  // the window is busy from the start of the run to its end
  QPointer<TFormProgress> progress;
  std::size_t count = 0;
  std::size_t next_index = 0;  // the next row of the selection to plan
  std::size_t in_flight = 0;   // decided photos whose results have not been shown yet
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

void TFormMain::ConvertSelection() {
  if (conversion_) return;  // one run at a time (btnNext is disabled while one runs)

  // The target folder of mode "Doelmap" exists before anything else happens.
  if (options_page_->Target() == TargetChoice::Folder) {
    const std::optional<std::string> folder = PrepareExportFolder(ToUtf8(options_page_->TargetFolderText()));
    if (!folder) {
      ScopeExit not_busy([this] { SetBusy(false); });
      dialogs_.Error(QString::fromUtf8(kTargetFolderFailedText));
      step_stack_->setCurrentIndex(0);
      options_page_->FocusField(OptionField::TargetFolder);
      return;
    }
    options_page_->SetTargetFolderText(FromUtf8(*folder));
    settings_.Exportmap = *folder;
  }

  ConversionOptions options;
  options_page_->FillTargetSizeAndNaming(options);
  settings_.BGColor = options.color_text;
  options.overlay.add_logo = settings_.Addlogo;
  options.overlay.logo_path = ToPath(FromUtf8(settings_.Logo));
  options.overlay.add_text = settings_.Addtext;
  options.overlay.font_size = settings_.Fontsize;
  options.overlay.text = settings_.FontText;
  options.overlay.master_alpha = static_cast<std::uint32_t>(std::clamp(settings_.Transparancy, 0, 255));
  const std::size_t workers = WorkerCount(conversion_workers_);
  options.worker_count = static_cast<int>(workers);

  std::vector<SourcePhoto> sources;
  const QList<SelectedPhoto> photos = selection_page_->Photos();
  sources.reserve(static_cast<std::size_t>(photos.size()));
  for (const SelectedPhoto& photo : photos) sources.push_back({ToUtf8(photo.folder), ToUtf8(photo.name)});

  SetNextCaption(QStringLiteral("Opnieuw beginnen"));
  stop_requested_ = false;
  overwrite_all_ = false;
  auto walk = std::make_shared<ConversionWalk>();
  walk->busy.emplace([this](bool busy) { SetBusy(busy); });

  progress_window_ = new TFormProgress(dialogs_, stop_requested_, this);
  walk->progress = progress_window_;
  const std::weak_ptr<ConversionWalk> weak_walk = walk;
  // A confirmed stop also reaches the photos already handed to the workers: those not
  // started yet come back untouched. (Cancel at the overwrite question does not do this:
  // the photos before it still finish.)
  connect(progress_window_, &TFormProgress::StopConfirmed, this, [weak_walk] {
    if (const auto stopping = weak_walk.lock()) stopping->run->RequestStop();
  });
  // The walk holds back new photos while the question is open; it goes on (or ends)
  // once the question has been answered.
  connect(progress_window_, &TFormProgress::StopQuestionClosed, this, [this, weak_walk] {
    if (weak_walk.lock() == conversion_) WalkSelection();
  }, Qt::QueuedConnection);
  progress_window_->StartProgress(static_cast<int>(sources.size()));
  progress_window_->show();
  results_page_->ClearResults();
  progress_window_->memoLog->clear();

  walk->count = sources.size();
  walk->exportmap_before = settings_.Exportmap;
  walk->max_ahead = workers + 1;
  walk->run = std::make_unique<ConversionRun>(std::move(options), std::move(sources));
  // Called on a worker thread: the results are taken here, on this window's thread.
  walk->run->SetOnReady(
      [this] { QMetaObject::invokeMethod(this, [this] { TakeConversionResults(); }, Qt::QueuedConnection); });
  conversion_ = walk;
  WalkSelection();
}

void TFormMain::WalkSelection() {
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
        if (stop_requested_ || walk->next_index >= walk->count) {
          walk->walk_done = true;
          break;
        }
        const PhotoPlan plan = walk->run->Plan(walk->next_index++);
        settings_.Exportmap = plan.target_folder;
        // The photo is still attempted: it then fails with its own error line.
        if (plan.folder_failed) dialogs_.Error(QString::fromUtf8(kTargetFolderFailedText));
        if (plan.target_exists && !overwrite_all_) {
          const MessageResult answer = dialogs_.ShowMessage(
              MessageKind::Information,
              QStringLiteral("Foto bestaat al! ( %1 ) Wilt u alles overschrijven?").arg(FromUtf8(plan.target_path)),
              MessageButtons::YesNoCancel);
          if (answer == MessageResult::No) {
            walk->run->Skip(plan);
            ++walk->in_flight;
            continue;
          }
          if (answer != MessageResult::Yes) {
            stop_requested_ = true;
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
      stop_requested_ = true;
      walk->walk_done = true;
      ReportCurrentException(dialogs_);
    }
  }
  if (walk->walk_done && walk->in_flight == 0 && !walk->finishing) FinishConversion();
}

void TFormMain::TakeConversionResults() {
  const std::shared_ptr<ConversionWalk> walk = conversion_;
  if (!walk || walk->finishing) return;
  while (!walk->finishing) {
    std::optional<PhotoResult> result = walk->run->TryNext();
    if (!result) break;
    --walk->in_flight;
    RunHandler([this, &result] { ShowConversionResult(*result); });
    // Keep the workers fed; when a question of the walk is open this returns at once.
    WalkSelection();
  }
}

void TFormMain::ShowConversionResult(const PhotoResult& result) {
  TFormProgress* progress = conversion_ ? conversion_->progress.data() : nullptr;
  switch (result.outcome) {
    case PhotoOutcome::Converted:
      // The written file itself, looked up by its exact name (never as a name pattern).
      if (result.result_row) results_page_->AddResult(*result.result_row);
      if (progress != nullptr) progress->ShowStatus(FromUtf8(result.status_line));
      break;
    case PhotoOutcome::Failed:
      if (progress != nullptr) progress->ShowStatus(FromUtf8(result.status_line));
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

void TFormMain::FinishConversion() {
  const std::shared_ptr<ConversionWalk> walk = conversion_;
  walk->finishing = true;
  ScopeExit ended([this, &walk] {
    walk->busy.reset();  // SetBusy(false), also when an error escapes below
    conversion_.reset();
    emit ConversionFinished();
  });
  if (walk->run->StopRequested()) {
    settings_.Exportmap = walk->last_shown_folder.value_or(walk->exportmap_before);
  } else if (!walk->run->Exportmap().empty()) {
    settings_.Exportmap = walk->run->Exportmap();
  }
  TFormProgress* progress = walk->progress.data();

  if (stop_requested_) {
    if (progress != nullptr) progress->ShowStatus(kCancelledText);
    dialogs_.Information(kCancelledText);
    if (progress != nullptr) progress->SetButtonCaption(QStringLiteral("OK"));
    return;
  }

  const QString first_path = results_page_->SelectFirstResult();
  // Previews never report: a file that cannot be shown keeps the old picture.
  if (!first_path.isEmpty() && QFileInfo(first_path).isFile()) selection_page_->PreviewPhoto(first_path);
  if (progress != nullptr) progress->ShowStatus(kCompletedText);
  results_page_->PreviewAndTickAll();
  if (progress != nullptr) progress->SetButtonCaption(QStringLiteral("OK"));
  LockReviewButtons(false);
}

}  // namespace brixel
