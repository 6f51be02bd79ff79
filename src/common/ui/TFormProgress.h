// The progress window of every long job (the conversion run, the upload): status line, progress bar, log and a stop button.
#pragma once

#include <QDialog>
#include <atomic>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brixel {

class Dialogs;

// Created anew for every conversion run or upload, owned by the main window, shown
// without being modal and left open at the end. The window holds no logic beyond its
// button: "Stoppen" asks, then sets the operation's stop flag; "OK" hides the window.
// An operation that hands out work ahead (the conversion run) holds back new items
// while the question is open and listens to the signals below. A dialog, not a plain
// widget: assistive technology announces it as a dialog with its caption.
class TFormProgress : public QDialog {
  Q_OBJECT

 public:
  // `stop_requested` is the main window's StopRequested; it must outlive this window.
  TFormProgress(Dialogs& dialogs, std::atomic<bool>& stop_requested, QWidget* owner);

  void FormCreate();
  void btnCloseClick();

  // Sets the status line and appends the same text to the log.
  void ShowStatus(const QString& line);
  // Range 0..count, position 0, step 1.
  void StartProgress(int count);
  void StepProgress();
  // "Stoppen" while the operation runs, "OK" once it has ended; either given in Dutch (or
  // already translated), shown in the installed language.
  void SetButtonCaption(const QString& caption);
  // Appends a line to the log only; the status line stays as it is.
  void AppendLog(const QString& line);
  // Empties the log, for a run that starts over in the same window.
  void ClearLog();
  // Empties the status line (the log keeps its lines).
  void ClearStatus();

  // True while "Weet u zeker ...?" waits for its answer.
  bool StopQuestionOpen() const { return stop_question_open_; }

  // Escape and the window manager's close: ignored while the operation runs (the window
  // closes through its own button), otherwise the window hides as "OK" does.
  void reject() override;

 signals:
  // The stop was confirmed; emitted after the stop flag has been set.
  void StopConfirmed();
  // The stop question has been answered (either way) and is closed again.
  void StopQuestionClosed();

 private:
  void BuildLayout();

  // Each control keeps the object name automation and the tests find it by.
  QFrame* header_band_ = nullptr;         // panelHeader
  QLabel* title_label_ = nullptr;         // lblTitle
  QLabel* description_label_ = nullptr;   // lblDescription
  QLabel* logo_label_ = nullptr;          // Image1
  QLabel* status_label_ = nullptr;        // lblStatus
  QProgressBar* progress_bar_ = nullptr;  // ProgressBar1
  QPlainTextEdit* log_edit_ = nullptr;    // memoLog
  QPushButton* close_button_ = nullptr;   // btnClose

  Dialogs& dialogs_;
  std::atomic<bool>& stop_requested_;
  bool stop_question_open_ = false;
  bool stop_shown_ = true;  // the button says "Stoppen": the operation runs
};

}  // namespace brixel
