// The window's busy state and the lock of step 3's buttons: one service that the pages and
// the long jobs switch, and whose signals the windows' buttons follow.
#pragma once

#include <QObject>
#include <QSet>

namespace brixel {

// Busy: a long job or a window over the main window is under way, so the wizard button and
// step 3's folder, options, e-mail and upload buttons are unavailable. Review lock: there
// are no results to work on yet, so step 3's buttons and its picture buttons are
// unavailable. Both switches share buttons, and each order is passed on as it comes (also
// one that changes nothing): a shared button follows the last order. After a run without
// copies, for example, "not busy" makes the delivery buttons available while the picture
// buttons stay locked.
class BusyState : public QObject {
  Q_OBJECT

 public:
  explicit BusyState(QObject* parent = nullptr) : QObject(parent) {}

  void SetBusy(bool busy);
  // For what opens over the main window (the editor, the export and settings windows, an
  // e-mail, a rotation): on, and off again only when no long job runs, so that leaving
  // such a window during a conversion run, an upload or an SMTP send keeps the window busy.
  void SetBusyUnlessRunning(bool busy);
  void LockReviewButtons(bool locked);
  // A long job (conversion run, upload, SMTP send) has started or ended; the job is only
  // used to tell the jobs apart.
  void SetJobRunning(const QObject* job, bool running);

  bool IsBusy() const { return busy_; }
  bool ReviewButtonsLocked() const { return review_locked_; }
  bool AnyJobRunning() const { return !running_jobs_.isEmpty(); }

 signals:
  // Every SetBusy and SetBusyUnlessRunning, with the state it decided.
  void BusySet(bool busy);
  // Every LockReviewButtons.
  void ReviewLockSet(bool locked);

 private:
  bool busy_ = false;
  bool review_locked_ = false;
  QSet<const QObject*> running_jobs_;
};

}  // namespace brixel
