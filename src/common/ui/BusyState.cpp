// The window's busy state and the lock of step 3's buttons.
#include "common/ui/BusyState.h"

namespace brixel {

void BusyState::SetBusy(bool busy) {
  busy_ = busy;
  emit BusySet(busy);
}

void BusyState::SetBusyUnlessRunning(bool busy) { SetBusy(busy || AnyJobRunning()); }

void BusyState::LockReviewButtons(bool locked) {
  review_locked_ = locked;
  emit ReviewLockSet(locked);
}

void BusyState::SetJobRunning(const QObject* job, bool running) {
  if (running) {
    running_jobs_.insert(job);
  } else {
    running_jobs_.remove(job);
  }
}

}  // namespace brixel
