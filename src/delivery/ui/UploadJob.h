// The FTP upload of the result list ("Foto's uploaden"): the questions before it, the website
// data of the custom mode, the transfer on a worker thread with its progress window, the
// finish address and the final message. One upload at a time; while it runs the button is a
// second stop button.
#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace brixel {

class BusyState;
class CommandPause;
class Dialogs;
class TFormProgress;
struct AppSettings;

// One file of the result list as the upload sends it.
struct UploadRow {
  QString path;  // the file
  QString name;  // its caption, handed to the website's script (the file keeps its own name)
};

// What the upload asks of the window that starts it.
struct UploadJobServices {
  Dialogs& dialogs;
  AppSettings& settings;              // the FTP account, start folder and script addresses
  std::function<void()> save_settings;  // after the user trusts a server's key
  std::atomic<bool>& stop_requested;  // StopRequested: the stop buttons of every long job
  std::function<QString()> customer_mode;  // "MERIDOX" in custom mode
  BusyState& busy;  // busy while the upload runs
  std::function<void(TFormProgress* window)> progress_opened;  // a new progress window is shown
  std::function<void()> open_ftp_settings;  // "FTP gegevens instellen"
  // The result list: its rows, whether any is ticked, and its upload button's caption.
  std::function<int()> result_count;
  std::function<bool()> any_result_ticked;
  std::function<QList<UploadRow>()> result_rows;
  std::function<QString()> upload_caption;
  std::function<void(const QString& caption)> set_upload_caption;
  // Rotation and the photo editor of both steps, paused while the photos are sent.
  std::function<std::vector<std::unique_ptr<CommandPause>>()> pause_photo_commands;
};

class UploadJob : public QObject {
  Q_OBJECT

 public:
  // Its windows open over `window`, which owns the progress windows.
  UploadJob(UploadJobServices services, QWidget* window);
  ~UploadJob() override;

  // "Foto's uploaden": uploads every row of the result list; returns while the transfer runs
  // on a worker thread, Finished marks the end. Captioned "Stoppen" it asks to stop.
  void btnUploadenClick();
  // True while an upload walks the result list.
  bool IsRunning() const { return running_; }
  // Tests stand in for an upload on its worker thread with this.
  void SetRunning(bool running);

  // Website data of the custom upload mode, kept until the program ends.
  const QString& WebsiteTitle() const { return website_title_; }
  const QString& WebsiteDescription() const { return website_description_; }
  bool AddToGroup() const { return add_to_group_; }
  const QString& GroupFolder() const { return group_folder_; }  // the new group folder on the server
  const QString& GroupText() const { return group_text_; }      // third value of the finish address
  const QDate& GroupDate() const { return group_date_; }        // fourth value of the finish address

 signals:
  // A status or log line of the upload has been shown in its progress window.
  void LineShown(const QString& line);
  // The upload has ended, however, and the window is no longer busy.
  void Finished();

 private:
  struct UploadRun;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // True while a modal window or a stop question is open: the worker's reports wait.
  bool ModalOpen() const;
  // Hands on the reports kept back while a modal window was open, once none is.
  void ReleaseHeldReports();
  void ShowUploadLine(const QString& line, bool status);
  void ShowUploadFailure(const QString& text);
  void UploadFinishedStep();
  void EndUpload();

  UploadJobServices services_;
  QWidget* window_;
  bool running_ = false;
  bool stop_question_open_ = false;  // "Wilt u het uploaden nu stoppen?" waits for its answer
  std::shared_ptr<UploadRun> upload_;  // the upload under way, if any
  QString website_title_;
  QString website_description_;
  bool add_to_group_ = false;
  QString group_folder_;
  QString group_text_;
  QDate group_date_;
};

}  // namespace brixel
