// The conversion run of the desktop program with its progress window, one run at a time:
// the selection is walked on the UI thread (output names, overwrite questions) and converted
// on worker threads; each photo is reported in list order to the progress window and,
// through the window's services, to the result list.
#pragma once

#include <QObject>
#include <atomic>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace brixel {

class BusyState;
class Dialogs;
class TFormProgress;
struct AppSettings;
struct ConversionOptions;
struct PhotoFile;
struct PhotoResult;
struct SourcePhoto;

// What the conversion run asks of the window that starts it.
struct ConversionJobServices {
  Dialogs& dialogs;
  AppSettings& settings;              // "Exportmap" follows the photos the run writes
  std::atomic<bool>& stop_requested;  // StopRequested: the stop buttons of every long job
  // Busy from the start of the run to its end; step 3's buttons unlocked after a completed run.
  BusyState& busy;
  std::function<void(TFormProgress* window)> progress_opened;  // a new progress window is shown
  std::function<void()> clear_results;
  std::function<void(const PhotoFile& photo)> add_result;  // a photo the run wrote
  // After a completed run (not after a stop): the results shown, before step 3's buttons
  // are unlocked.
  std::function<void()> show_results;
  // What the size budget did to a written file (BudgetNote), after its add_result;
  // only for files whose budget acted.
  std::function<void(const PhotoFile& photo, const QString& budget_text)> note_result = {};
};

class ConversionJob : public QObject {
  Q_OBJECT

 public:
  // Progress windows open over `window`, which owns them.
  ConversionJob(ConversionJobServices services, QWidget* window);
  ~ConversionJob() override;

  // Starts the run and returns while photos still convert; Finished marks the end.
  void Start(ConversionOptions options, std::vector<SourcePhoto> sources);
  bool IsRunning() const { return conversion_ != nullptr; }
  // Photos converted at once; 0 (the default): one per processor core.
  void SetWorkers(int workers) { workers_ = workers; }
  // The quality of the profile that wrote `path` in the last run (a WebP or AVIF result is
  // turned or saved again at it); nullopt for a file the last run did not write.
  std::optional<int> ResultQuality(const QString& path) const;

 signals:
  // One photo of the run has been reported (row, status line, progress step), in list order.
  void PhotoReported(int index);
  // The run has ended, completed or stopped, and the window is no longer busy.
  void Finished();

 private:
  struct ConversionWalk;
  void WalkSelection();
  void TakeConversionResults();
  void ShowConversionResult(const PhotoResult& result);
  void FinishConversion();

  ConversionJobServices services_;
  QWidget* window_;
  int workers_ = 0;
  bool overwrite_all_ = false;  // "&Ja" to the overwrite question: no more questions this run
  std::shared_ptr<ConversionWalk> conversion_;  // the run under way, if any
  std::map<std::string, int> profile_quality_;  // the run's profiles by name
  std::map<std::string, int> result_quality_;   // written files by path: their profile's quality
};

}  // namespace brixel
